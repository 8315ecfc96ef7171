#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Random.h"
#include "engine/scene/Component.h"

namespace vexa {

/// Walks its object along a path of the level's navigation mesh toward a target: faces the next
/// corner, moves at a fixed speed, stays on the ground below it, falls where the ground drops away,
/// plans again every few seconds and steers round what it is about to run into. A controller calls
/// `WalkingFollowTarget` once a frame.
class PathFinderMoveScript : public Component {
public:
    static void describe(Type<PathFinderMoveScript>& type);

    float lastRefindPath = 0;
    float refindPathPeriod = 3;
    float deltaHeightTransform = 0.05f;  ///< height of the origin above the path and the ground
    float speed = 4;                     ///< walking speed, and the first downward speed of a fall
    float jumpSpeed = 0;
    std::int32_t charSizeY = 0;
    bool isMine = false;
    float actorSize = 2;          ///< a corner is reached within this distance
    std::vector<glm::vec3> path;  ///< corners in reverse order: the last used one is next
    std::int32_t pathLength = 0;
    glm::vec3 moveDirection{0};
    bool flagFall = false;
    glm::vec3 flagFrom{0}, flagTo{0};
    float flagTimeFrom = 0, flagTimeTo = 0;
    glm::vec3 lastPathPoint{0};
    glm::vec3 lastOccupiedPoint{0};
    float avoidTime = 0;

    void SetPathFinderParams(float _speed, float _jumpSpeed, int _charSizeY);
    /// Plans a path to `pos`; a failed query keeps the old path.
    void FindPathToVector3Walking(glm::vec3 pos);
    /// One walking step toward `targetPos`.
    void WalkingFollowTarget(glm::vec3 targetPos);
    /// The ground step, then a move by `dir` unless a fall is in progress.
    void Translate(glm::vec3 dir);
    /// Keeps the object on the ground below it, starting or running a fall.
    void DoPhysics();

    static int GetDistToTarget(int x1, int y1, int z1, int x2, int y2, int z2);
    static int GetElementValue(int d1, int d2) { return d1 + d2; }
    /// How long a fall of `height` takes when it starts at `speed` downward under gravity `g` (< 0).
    static float fallTime(float speed, float g, float height);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    float gravityY() const;
    void startFall(glm::vec3 from, glm::vec3 to, float height);
    Random random_{0x7a7};
};

}  // namespace vexa
