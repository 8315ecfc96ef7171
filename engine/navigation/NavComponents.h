#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class AssetLoaders;
class NavMesh;
class NavMeshAgent;
class Runtime;
class TypeRegistry;

/// A baked navigation mesh as a level's package supplies it.
class NavMeshAsset : public Asset {
public:
    NavMeshAsset(std::string name, std::shared_ptr<const NavMesh> mesh)
        : Asset(std::move(name)), mesh(std::move(mesh)) {}
    std::shared_ptr<const NavMesh> mesh;
};

/// The navigation of one runtime: the level's mesh and the crowd on it. It offers itself as a
/// service and advances every agent with the animation, writing their poses into their objects.
/// Components it leaves behind stand still.
class Navigation {
public:
    explicit Navigation(Runtime& runtime);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    /// The level's mesh (none between levels); agents move onto it at once.
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    const NavMesh* mesh() const { return crowd_.mesh().get(); }
    NavCrowd& crowd() { return crowd_; }
    /// A path over the level's mesh; invalid between levels.
    NavPath findPath(glm::vec3 from, glm::vec3 to) const;
    /// The runtime's navigation, or none when the program made none.
    static Navigation* of(const Runtime& runtime);

private:
    friend class NavMeshAgent;
    void advance();

    Runtime& runtime_;
    NavCrowd crowd_;
    int hook_ = 0;
    std::vector<Ref<NavMeshAgent>> agents_;
};

/// Walks its object over the level's navigation mesh toward a destination.
class NavMeshAgent : public Component {
public:
    static void describe(Type<NavMeshAgent>& type);

    float speed = 3.5f;             ///< m/s
    float acceleration = 8.0f;      ///< m/s²
    float angularSpeed = 120.0f;    ///< degrees/s
    float radius = 0.5f;            ///< m
    float height = 2.0f;            ///< m
    float stoppingDistance = 0.0f;  ///< m
    float baseOffset = 0.0f;        ///< m from the mesh up to the object's origin

    /// False when the point is not near the mesh or the agent is disabled.
    bool SetDestination(glm::vec3 destination);
    void Stop();
    void Resume();
    bool isStopped() const { return agent_.isStopped(); }
    glm::vec3 velocity() const { return isActiveAndEnabled() ? agent_.velocity() : glm::vec3(0.0f); }
    glm::vec3 destination() const { return agent_.destination(); }
    float remainingDistance() const { return agent_.remainingDistance(); }
    bool isOnNavMesh() const { return agent_.isOnNavMesh(); }
    /// "wall" on a climbable surface, "" elsewhere.
    const std::string& surfaceName() const { return agent_.surfaceName(); }

private:
    friend class Navigation;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    NavAgentSettings settings() const;
    void beforeStep();
    void afterStep();

    NavAgent agent_;
    glm::vec3 written_{0.0f};
};

/// A box on the mesh that agents cannot enter while the component is enabled. Paths still lead
/// through it, so a monster presses against a closed door instead of walking round.
class NavMeshObstacle : public Component {
public:
    static void describe(Type<NavMeshObstacle>& type);

    glm::vec3 center{0.0f};  ///< m, in the object's space
    glm::vec3 size{1.0f};    ///< m, in the object's space

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLateUpdate() override;
    NavObstacleShape shape() const;

    NavObstacle obstacle_;
};

/// Puts its level's mesh under the agents while it is enabled.
class NavMeshSurface : public Component {
public:
    static void describe(Type<NavMeshSurface>& type);

    Ref<NavMeshAsset> mesh;

private:
    void onEnable() override;
    void onDisable() override;
};

/// Adds the navigation components to the registry.
void registerNavigationTypes(TypeRegistry& types);
/// Adds the loader of baked meshes, as NavMesh::save writes them.
void addNavigationLoaders(AssetLoaders& loaders);

}  // namespace vexa
