/*
 * Walks agents over a Detour navigation mesh and keeps them out of boxes that the Detour crowd
 * itself is not told about. Agents and obstacles are records in a state shared by NavCrowd and its
 * handles; a handle is that state plus a slot number. Handles edit the records, and update turns
 * them into motion: it sends the path requests that are due, steps the Detour crowd, then copies
 * positions back, corrected for obstacles and stops. Records outlast the Detour crowd, so agents
 * can change meshes and keep their destinations.
 */
#include "engine/navigation/NavCrowd.h"

#include <cmath>
#include <limits>
#include <optional>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"

namespace vexa {

namespace {

constexpr float replanInterval = 0.25f;      ///< s between two plans of one agent
constexpr float maxAgentRadius = 2.0f;       ///< m; larger agents still walk but see neighbours late
constexpr float snapReach[3] = {4, 8, 4};    ///< m searched for the mesh under a new agent
constexpr float targetReach[3] = {2, 4, 2};  ///< m searched for the mesh under a destination
constexpr float turnMinSpeed = 0.05f;        ///< m/s below which an agent keeps its heading
// Size of the search node pool for the state's own query; the Detour crowd plans its paths with
// queries of its own.
constexpr int queryNodes = 2048;

// Detour objects come from its own allocator, so they must go back through the matching dtFree
// function, not delete.
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

glm::vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

// Yaw is 0 along +z and 90 along +x, the same convention as NavObstacleShape::yaw. Pitch and roll
// are lost.
float yawOf(glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

glm::quat yawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Signed turn in the range -180 to 180. From 170 to -170, fmod leaves -340 and adding 360 gives
// 20, so the turn crosses the seam instead of going the long way round.
float shortestAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

// What is remembered of an agent whether or not it is in the Detour crowd. Handles refer to it by
// its place in the vector, so records are never moved or erased, only marked unused and filled
// again.
struct NavAgentRecord {
    bool used = false;
    bool enabled = true;
    NavAgentSettings settings;
    int crowdIndex = -1;  ///< -1 while disabled or off every mesh
    // Without baseOffset; NavAgent::position adds it back.
    glm::vec3 meshPosition{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 velocity{0.0f};
    bool hasDestination = false;
    glm::vec3 destination{0.0f};
    // Together these three throttle planning: a pending request goes out at once if none was sent
    // since joining or resuming, otherwise only after replanInterval.
    bool requestPending = false;
    bool everRequested = false;
    float sinceRequest = 0;
    glm::vec3 target{0.0f};  ///< the destination as found on the mesh
    bool stopped = false;
    bool halted = false;  ///< within the stopping distance
};

struct NavObstacleRecord {
    bool used = false;
    bool enabled = true;
    NavObstacleShape shape;
};

// Owned jointly by the NavCrowd and its handles, so a handle can still be used after the crowd is
// gone. The Detour crowd and query point into the mesh; being declared after it, they are
// destroyed before it.
struct NavCrowdState {
    int maxAgents = 0;
    std::shared_ptr<const NavMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    std::vector<NavAgentRecord> agents;
    std::vector<NavObstacleRecord> obstacles;

    NavAgentRecord& agent(int id) { return agents.at(std::size_t(id)); }

    // Negative input is clamped to 0 and height to at least 0.01. The ranges grow with the agent:
    // a radius of 0.5 looks 7 m for neighbours and walls and 20 m ahead to shorten its path.
    dtCrowdAgentParams params(const NavAgentSettings& s) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.0f, s.radius);
        p.height = std::max(0.01f, s.height);
        p.maxAcceleration = std::max(0.0f, s.acceleration);
        p.maxSpeed = std::max(0.0f, s.speed);
        p.collisionQueryRange = p.radius * 12.0f + 1.0f;
        p.pathOptimizationRange = p.radius * 30.0f + 5.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    std::optional<std::pair<dtPolyRef, glm::vec3>> nearest(glm::vec3 point, const float* reach) const {
        if (!query) return std::nullopt;
        dtPolyRef ref = 0;
        glm::vec3 onMesh;
        // The search also succeeds when nothing lies within reach, leaving ref at 0, so both must
        // be checked before onMesh is read.
        if (dtStatusFailed(query->findNearestPoly(&point.x, reach, &filter, &ref, &onMesh.x)) || !ref)
            return std::nullopt;
        return std::make_pair(ref, onMesh);
    }

    // Puts a record into the Detour crowd. The record must not be in it already, or its old crowd
    // agent would be lost track of. On failure crowdIndex stays negative and the agent stands
    // still until a warp, a new mesh or enabling again retries.
    void join(NavAgentRecord& rec, int id) {
        if (!crowd || !rec.enabled) return;
        const auto snapped = nearest(rec.meshPosition, snapReach);
        if (!snapped) {
            log::warning("navigation agent is too far from the mesh to move");
            return;
        }
        rec.meshPosition = snapped->second;
        dtCrowdAgentParams p = params(rec.settings);
        // The crowd hands back the agent's id through its user pointer, which it never follows.
        p.userData =
            reinterpret_cast<void*>(static_cast<std::intptr_t>(id));  // NOLINT(performance-no-int-to-ptr)
        rec.crowdIndex = crowd->addAgent(&rec.meshPosition.x, &p);
        if (rec.crowdIndex < 0) {
            log::warning("too many navigation agents");
            return;
        }
        rec.velocity = glm::vec3(0.0f);
        // The new crowd agent knows no target, so a kept destination is asked for again, without
        // waiting for the throttle.
        if (rec.hasDestination) {
            rec.requestPending = true;
            rec.everRequested = false;
        }
    }

    // Also works for a record that is not in the crowd. Position, destination and stop flags are
    // kept for a later join.
    void leave(NavAgentRecord& rec) {
        if (crowd && rec.crowdIndex >= 0) crowd->removeAgent(rec.crowdIndex);
        rec.crowdIndex = -1;
        rec.velocity = glm::vec3(0.0f);
    }

    dtCrowdAgent* crowdAgent(const NavAgentRecord& rec) const {
        return crowd && rec.crowdIndex >= 0 ? crowd->getEditableAgent(rec.crowdIndex) : nullptr;
    }

    // Dropping the target alone would let the agent coast on, so its actual, adjusted and desired
    // velocities are cleared too.
    void halt(NavAgentRecord& rec) {
        if (dtCrowdAgent* ag = crowdAgent(rec)) {
            crowd->resetMoveTarget(rec.crowdIndex);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        rec.velocity = glm::vec3(0.0f);
    }

    // Sends the destination to the crowd and ends a halt. The flags are updated even if no mesh is
    // found near the point, so a failing request is not repeated each frame.
    void request(NavAgentRecord& rec) {
        rec.requestPending = false;
        rec.everRequested = true;
        rec.sinceRequest = 0;
        rec.halted = false;
        const auto target = nearest(rec.destination, targetReach);
        if (!target || rec.crowdIndex < 0) return;
        rec.target = target->second;
        crowd->requestMoveTarget(rec.crowdIndex, target->first, &rec.target.x);
    }

    float remaining(const NavAgentRecord& rec) const {
        const dtCrowdAgent* ag = crowdAgent(rec);
        if (!rec.hasDestination || !ag) return 0;
        // No finished path to measure, as while planning or after a halt: the straight line to the
        // target stands in.
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
            return glm::distance(rec.meshPosition, rec.target);
        float sum = glm::distance(toVec(ag->npos), toVec(&ag->cornerVerts[0]));
        for (int i = 1; i < ag->ncorners; ++i)
            sum += glm::distance(toVec(&ag->cornerVerts[(i - 1) * 3]), toVec(&ag->cornerVerts[i * 3]));
        const int last = ag->ncorners - 1;
        // The crowd holds only the next few corners. If the last is not the end of the path, the
        // rest is taken as a straight line, so the sum can be too short. Legs of 3 m and 4 m plus
        // 5 m from the last corner to the target give 12 m.
        if (!(ag->cornerFlags[last] & DT_STRAIGHTPATH_END))
            sum += glm::distance(toVec(&ag->cornerVerts[last * 3]), toVec(ag->corridor.getTarget()));
        return sum;
    }

    /// Pushes an agent back out of every enabled obstacle it has walked into. The path is left as
    /// it is, so the agent keeps pressing against the obstacle until it opens.
    glm::vec3 blockByObstacles(glm::vec3 pos, const NavAgentSettings& s) const {
        for (const NavObstacleRecord& ob : obstacles) {
            if (!ob.used || !ob.enabled) continue;
            const NavObstacleShape& sh = ob.shape;
            // No overlap in height: an agent at y 0 that is 2 m tall passes under a box whose
            // bottom is at 2.5.
            if (pos.y + s.height < sh.center.y - sh.halfExtents.y || pos.y > sh.center.y + sh.halfExtents.y)
                continue;
            const float a = glm::radians(sh.yaw);
            const float c = std::cos(a), sn = std::sin(a);
            const glm::vec2 d(pos.x - sh.center.x, pos.z - sh.center.z);
            // Into the box's own axes: its x is (cos, -sin) and its z (sin, cos) in the world.
            glm::vec2 local(d.x * c - d.y * sn, d.x * sn + d.y * c);
            // Growing the box by the agent's radius lets the agent be tested as a point.
            const glm::vec2 extent(sh.halfExtents.x + s.radius, sh.halfExtents.z + s.radius);
            const glm::vec2 depth = extent - glm::abs(local);
            if (depth.x <= 0 || depth.y <= 0) continue;
            // Leaves through the nearer side. With half extents of 1 by 0.1 and radius 0.5, the
            // grown box is 1.5 by 0.6; an agent at local (0, -0.4) is 1.5 deep in x but 0.2 in z,
            // so it goes back to z = -0.6.
            if (depth.x < depth.y)
                local.x = std::copysign(extent.x, local.x);
            else
                local.y = std::copysign(extent.y, local.y);
            pos.x = sh.center.x + local.x * c + local.y * sn;
            pos.z = sh.center.z - local.x * sn + local.y * c;
        }
        return pos;
    }

    // Takes over the crowd's result for one walking agent, after obstacles have had their say.
    void settle(NavAgentRecord& rec, dtCrowdAgent& ag, float dt) {
        const glm::vec3 before = rec.meshPosition;
        glm::vec3 after = toVec(ag.npos);
        const glm::vec3 blocked = blockByObstacles(after, rec.settings);
        if (blocked != after) {
            // Moving through the corridor keeps the position on the mesh and the path attached to
            // it. Writing npos alone would part the two, and the pushed point may lie off the
            // mesh.
            ag.corridor.movePosition(&blocked.x, query.get(), &filter);
            dtVcopy(ag.npos, ag.corridor.getPos());
            after = toVec(ag.npos);
            // The speed really achieved replaces the intended one: an agent held at a door gets
            // about 0 rather than its walking speed, and neither its reported velocity nor its
            // heading follows a walk that did not happen.
            const glm::vec3 moved = dt > 0 ? (after - before) / dt : glm::vec3(0.0f);
            dtVcopy(ag.vel, &moved.x);
        }
        rec.meshPosition = after;
        rec.velocity = toVec(ag.vel);
        turn(rec, dt);
    }

    // Turns at most angularSpeed * dt toward the direction of travel: at 120 degrees/s and dt 0.05
    // the step is 6, so a heading of 170 that wants -170 becomes 176. The result is a pure yaw, so
    // any tilt is dropped.
    static void turn(NavAgentRecord& rec, float dt) {
        const glm::vec2 flat(rec.velocity.x, rec.velocity.z);
        if (glm::length(flat) < turnMinSpeed) return;
        const float current = yawOf(rec.rotation);
        const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
        const float step = rec.settings.angularSpeed * dt;
        const float delta = glm::clamp(shortestAngle(current, wanted), -step, step);
        rec.rotation = yawRotation(current + delta);
    }
};

NavCrowd::NavCrowd(int maxAgents) : state_(std::make_shared<NavCrowdState>()) {
    state_->maxAgents = std::max(1, maxAgents);
}

// Agents must leave while the Detour crowd still exists. Handles keep the state itself alive.
NavCrowd::~NavCrowd() {
    // Handles may outlive the crowd; their agents then stand still for good.
    for (NavAgentRecord& rec : state_->agents) state_->leave(rec);
    state_->crowd.reset();
    state_->query.reset();
    state_->mesh.reset();
}

// Agents leave first, since their indices mean nothing in the next crowd, and the crowd and query
// go before the mesh they point into. Obstacles are untouched and apply on the new mesh too.
void NavCrowd::setMesh(std::shared_ptr<const NavMesh> mesh) {
    NavCrowdState& s = *state_;
    for (NavAgentRecord& rec : s.agents) s.leave(rec);
    s.crowd.reset();
    s.query.reset();
    s.mesh = std::move(mesh);
    if (!s.mesh) return;
    dtNavMesh& detour = s.mesh->detourMesh();
    s.crowd.reset(dtAllocCrowd());
    s.query.reset(dtAllocNavMeshQuery());
    if (!s.crowd || !s.query || !s.crowd->init(s.maxAgents, maxAgentRadius, &detour) ||
        dtStatusFailed(s.query->init(&detour, queryNodes))) {
        log::error("out of memory for navigation agents");
        s.crowd.reset();
        s.query.reset();
        return;
    }
    // Disabled agents are passed over inside join and enter when they are enabled.
    for (std::size_t i = 0; i < s.agents.size(); ++i)
        if (s.agents[i].used) s.join(s.agents[i], int(i));
}

const std::shared_ptr<const NavMesh>& NavCrowd::mesh() const { return state_->mesh; }

// Takes the lowest free slot. With no mesh set, the record simply waits for setMesh to join it.
// Records are not limited by maxAgents, but those beyond it find no place in the Detour crowd.
NavAgent NavCrowd::addAgent(glm::vec3 position, glm::quat rotation, const NavAgentSettings& settings) {
    NavCrowdState& s = *state_;
    std::size_t id = 0;
    while (id < s.agents.size() && s.agents[id].used) ++id;
    if (id == s.agents.size()) s.agents.emplace_back();
    NavAgentRecord& rec = s.agents[id];
    // A reused slot must not pass on its former owner's destination or stop flags.
    rec = NavAgentRecord{};
    rec.used = true;
    rec.settings = settings;
    rec.meshPosition = position - glm::vec3(0, settings.baseOffset, 0);
    rec.rotation = rotation;
    s.join(rec, int(id));
    return NavAgent(state_, int(id));
}

NavObstacle NavCrowd::addObstacle(const NavObstacleShape& shape, bool enabled) {
    NavCrowdState& s = *state_;
    std::size_t id = 0;
    while (id < s.obstacles.size() && s.obstacles[id].used) ++id;
    if (id == s.obstacles.size()) s.obstacles.emplace_back();
    s.obstacles[id] = NavObstacleRecord{true, enabled, shape};
    return NavObstacle(state_, int(id));
}

void NavCrowd::update(float dt) {
    NavCrowdState& s = *state_;
    // Written as a negation so that a NaN dt is rejected along with zero and negative ones.
    if (!s.crowd || !(dt > 0)) return;
    // Requests go out before the crowd steps, so this step already works on them. A stopped
    // agent's request stays pending until it resumes.
    for (NavAgentRecord& rec : s.agents) {
        if (!rec.used || rec.crowdIndex < 0) continue;
        rec.sinceRequest += dt;
        if (rec.requestPending && !rec.stopped && (!rec.everRequested || rec.sinceRequest >= replanInterval))
            s.request(rec);
    }
    s.crowd->update(dt, nullptr);
    for (NavAgentRecord& rec : s.agents) {
        dtCrowdAgent* ag = s.crowdAgent(rec);
        if (!rec.used || !ag) continue;
        if (rec.stopped || rec.halted) {
            // A stopped agent stays where it is, even if others push it.
            if (toVec(ag->npos) != rec.meshPosition) {
                // Neighbours may have pushed the agent in this step, so it is led back through its
                // corridor to the recorded place.
                ag->corridor.movePosition(&rec.meshPosition.x, s.query.get(), &s.filter);
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
            dtVset(ag->vel, 0, 0, 0);
            rec.velocity = glm::vec3(0.0f);
            continue;
        }
        s.settle(rec, *ag, dt);
        // Tested only on a finished path, since before that the remaining distance is just a
        // straight line. A halt lasts until the next request, so setting the same destination
        // again does not wake the agent.
        if (rec.hasDestination && rec.settings.stoppingDistance > 0 && rec.everRequested &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            s.remaining(rec) <= rec.settings.stoppingDistance) {
            s.halt(rec);
            rec.halted = true;
        }
    }
}

NavAgent::~NavAgent() {
    if (!crowd_) return;
    NavAgentRecord& rec = crowd_->agent(id_);
    crowd_->leave(rec);
    rec.used = false;
}

NavAgent::NavAgent(NavAgent&& other) noexcept : crowd_(std::move(other.crowd_)), id_(other.id_) {
    other.crowd_.reset();
}

// The agent held so far moves into old and leaves the crowd when old goes out of scope. Assigning
// an empty handle is therefore how an agent is released early.
NavAgent& NavAgent::operator=(NavAgent&& other) noexcept {
    if (this != &other) {
        NavAgent old(std::move(*this));
        crowd_ = std::move(other.crowd_);
        id_ = other.id_;
        other.crowd_.reset();
    }
    return *this;
}

void NavAgent::setEnabled(bool enabled) {
    if (!crowd_) return;
    NavAgentRecord& rec = crowd_->agent(id_);
    // Without this return, enabling twice would join the same record twice.
    if (rec.enabled == enabled) return;
    rec.enabled = enabled;
    if (enabled)
        crowd_->join(rec, id_);
    else
        crowd_->leave(rec);
}

bool NavAgent::enabled() const { return crowd_ && crowd_->agent(id_).enabled; }

// A record outside the crowd just stores the settings; join reads them later.
void NavAgent::setSettings(const NavAgentSettings& settings) {
    if (!crowd_) return;
    NavAgentRecord& rec = crowd_->agent(id_);
    rec.settings = settings;
    if (rec.crowdIndex >= 0) {
        const dtCrowdAgentParams p = crowd_->params(settings);
        crowd_->crowd->updateAgentParameters(rec.crowdIndex, &p);
    }
}

const NavAgentSettings& NavAgent::settings() const {
    static const NavAgentSettings defaults;
    return crowd_ ? crowd_->agent(id_).settings : defaults;
}

// Only records the wish; the path is requested in the next update that the throttle allows. An
// unchanged destination triggers no new plan, and a rejected one leaves the old destination in
// place.
bool NavAgent::setDestination(glm::vec3 destination) {
    if (!crowd_) return false;
    NavAgentRecord& rec = crowd_->agent(id_);
    if (!rec.enabled || rec.crowdIndex < 0) return false;
    if (!crowd_->nearest(destination, targetReach)) return false;
    if (!rec.hasDestination || destination != rec.destination) rec.requestPending = true;
    rec.hasDestination = true;
    rec.destination = destination;
    return true;
}

glm::vec3 NavAgent::destination() const {
    if (!crowd_) return glm::vec3(0.0f);
    const NavAgentRecord& rec = crowd_->agent(id_);
    return rec.hasDestination ? rec.destination : position();
}

bool NavAgent::hasDestination() const { return crowd_ && crowd_->agent(id_).hasDestination; }

void NavAgent::stop() {
    if (!crowd_) return;
    NavAgentRecord& rec = crowd_->agent(id_);
    if (!rec.enabled || rec.crowdIndex < 0) return;
    rec.stopped = true;
    crowd_->halt(rec);
}

void NavAgent::resume() {
    if (!crowd_) return;
    NavAgentRecord& rec = crowd_->agent(id_);
    if (!rec.enabled || rec.crowdIndex < 0 || !rec.stopped) return;
    rec.stopped = false;
    if (rec.hasDestination) {
        rec.requestPending = true;
        rec.everRequested = false;  // plan at once, not after the throttle
    }
}

bool NavAgent::isStopped() const { return crowd_ && crowd_->agent(id_).stopped; }

// Leaves and joins again, which snaps to the mesh and replans toward a kept destination. With
// baseOffset 0.5, a pose at y 3 searches from y 2.5; if the mesh is at 2.4, position() then reads
// 2.9.
void NavAgent::warp(glm::vec3 position) {
    if (!crowd_) return;
    NavAgentRecord& rec = crowd_->agent(id_);
    if (!rec.enabled) return;
    crowd_->leave(rec);
    rec.meshPosition = position - glm::vec3(0, rec.settings.baseOffset, 0);
    crowd_->join(rec, id_);
}

glm::vec3 NavAgent::position() const {
    if (!crowd_) return glm::vec3(0.0f);
    const NavAgentRecord& rec = crowd_->agent(id_);
    return rec.meshPosition + glm::vec3(0, rec.settings.baseOffset, 0);
}

glm::quat NavAgent::rotation() const { return crowd_ ? crowd_->agent(id_).rotation : glm::quat(1, 0, 0, 0); }

void NavAgent::setRotation(glm::quat rotation) {
    if (crowd_) crowd_->agent(id_).rotation = rotation;
}

glm::vec3 NavAgent::velocity() const {
    if (!crowd_) return glm::vec3(0.0f);
    const NavAgentRecord& rec = crowd_->agent(id_);
    return rec.enabled ? rec.velocity : glm::vec3(0.0f);
}

float NavAgent::remainingDistance() const {
    if (!crowd_) return 0;
    return crowd_->remaining(crowd_->agent(id_));
}

bool NavAgent::isOnNavMesh() const { return crowd_ && crowd_->agent(id_).crowdIndex >= 0; }

bool NavAgent::pathPartial() const {
    if (!crowd_) return false;
    const dtCrowdAgent* ag = crowd_->crowdAgent(crowd_->agent(id_));
    return ag && ag->partial;
}

const std::string& NavAgent::surfaceName() const {
    static const std::string none;
    if (!crowd_ || !crowd_->mesh) return none;
    const dtCrowdAgent* ag = crowd_->crowdAgent(crowd_->agent(id_));
    if (!ag) return none;
    unsigned char area = 0;
    // The corridor's first polygon is the one the agent stands on; its area number selects the
    // name.
    if (dtStatusFailed(crowd_->mesh->detourMesh().getPolyArea(ag->corridor.getFirstPoly(), &area)))
        return none;
    return crowd_->mesh->surfaceName(area);
}

// Frees the slot for addObstacle to reuse; blockByObstacles skips it from then on.
NavObstacle::~NavObstacle() {
    if (crowd_) crowd_->obstacles.at(std::size_t(id_)).used = false;
}

NavObstacle::NavObstacle(NavObstacle&& other) noexcept : crowd_(std::move(other.crowd_)), id_(other.id_) {
    other.crowd_.reset();
}

NavObstacle& NavObstacle::operator=(NavObstacle&& other) noexcept {
    if (this != &other) {
        NavObstacle old(std::move(*this));
        crowd_ = std::move(other.crowd_);
        id_ = other.id_;
        other.crowd_.reset();
    }
    return *this;
}

// Just flips a flag that blockByObstacles reads in the next update; no path is replanned.
void NavObstacle::setEnabled(bool enabled) {
    if (crowd_) crowd_->obstacles.at(std::size_t(id_)).enabled = enabled;
}

bool NavObstacle::enabled() const { return crowd_ && crowd_->obstacles.at(std::size_t(id_)).enabled; }

void NavObstacle::setShape(const NavObstacleShape& shape) {
    if (crowd_) crowd_->obstacles.at(std::size_t(id_)).shape = shape;
}

const NavObstacleShape& NavObstacle::shape() const {
    static const NavObstacleShape none;
    return crowd_ ? crowd_->obstacles.at(std::size_t(id_)).shape : none;
}

}  // namespace vexa
