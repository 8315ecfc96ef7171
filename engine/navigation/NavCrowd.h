#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vexa {

class NavMesh;

/// How one agent moves.
struct NavAgentSettings {
    float speed = 3.5f;             ///< m/s at most
    float acceleration = 8.0f;      ///< m/s²; low values overshoot corners
    float angularSpeed = 120.0f;    ///< degrees/s the pose turns toward the way it moves
    float radius = 0.5f;            ///< m kept from other agents
    float height = 2.0f;            ///< m
    float stoppingDistance = 0.0f;  ///< m short of the destination where the agent halts
    float baseOffset = 0.0f;        ///< m from the mesh up to the pose's origin
};

/// A box that agents cannot enter while it is enabled. It only blocks where it stands: paths still
/// lead through it, so an agent waits against a closed door rather than walking round.
struct NavObstacleShape {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    float yaw = 0.0f;  ///< degrees about the vertical axis
};

class NavCrowd;

/// A handle on one agent of a crowd. The agent leaves the crowd when the handle is destroyed.
class NavAgent {
public:
    NavAgent() = default;
    ~NavAgent();
    NavAgent(NavAgent&& other) noexcept;
    NavAgent& operator=(NavAgent&& other) noexcept;

    explicit operator bool() const { return crowd_ != nullptr; }

    /// A disabled agent stands still, reads zero velocity and ignores every call below.
    void setEnabled(bool enabled);
    bool enabled() const;
    void setSettings(const NavAgentSettings& settings);
    const NavAgentSettings& settings() const;

    /// Heads for a point. Calls may come every frame: the path is replanned a few times a second at
    /// most. Returns false when the point is not near the mesh. A stopped agent plans but waits.
    bool setDestination(glm::vec3 destination);
    glm::vec3 destination() const;
    bool hasDestination() const;
    /// Stops at once, keeping the destination, until resume().
    void stop();
    void resume();
    bool isStopped() const;
    /// Moves the agent to a point without walking, snapped to the mesh.
    void warp(glm::vec3 position);

    glm::vec3 position() const;  ///< the pose's origin: on the mesh plus baseOffset
    glm::quat rotation() const;
    void setRotation(glm::quat rotation);
    glm::vec3 velocity() const;
    /// Metres still to walk along the known path, 0 when it has none.
    float remainingDistance() const;
    bool isOnNavMesh() const;
    /// Whether the current path ends short of the destination.
    bool pathPartial() const;
    /// The name of the surface under the agent: "wall", or "" for none.
    const std::string& surfaceName() const;

private:
    friend class NavCrowd;
    NavAgent(std::shared_ptr<struct NavCrowdState> crowd, int id) : crowd_(std::move(crowd)), id_(id) {}
    std::shared_ptr<struct NavCrowdState> crowd_;
    int id_ = -1;
};

/// A handle on one obstacle of a crowd; it leaves the crowd when destroyed.
class NavObstacle {
public:
    NavObstacle() = default;
    ~NavObstacle();
    NavObstacle(NavObstacle&& other) noexcept;
    NavObstacle& operator=(NavObstacle&& other) noexcept;

    explicit operator bool() const { return crowd_ != nullptr; }
    void setEnabled(bool enabled);
    bool enabled() const;
    void setShape(const NavObstacleShape& shape);
    const NavObstacleShape& shape() const;

private:
    friend class NavCrowd;
    NavObstacle(std::shared_ptr<struct NavCrowdState> crowd, int id) : crowd_(std::move(crowd)), id_(id) {}
    std::shared_ptr<struct NavCrowdState> crowd_;
    int id_ = -1;
};

/// The agents and obstacles on one navigation mesh, advanced together once a frame.
class NavCrowd {
public:
    explicit NavCrowd(int maxAgents = 128);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Puts the agents on another mesh (or none), each snapped to the nearest place on it.
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& mesh() const;

    /// A new agent at a point, snapped to the mesh if it is off it.
    NavAgent addAgent(glm::vec3 position, glm::quat rotation, const NavAgentSettings& settings);
    NavObstacle addObstacle(const NavObstacleShape& shape, bool enabled = true);

    /// Advances every agent by dt seconds.
    void update(float dt);

private:
    std::shared_ptr<NavCrowdState> state_;
};

}  // namespace vexa
