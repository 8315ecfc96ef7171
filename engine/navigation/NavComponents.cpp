/*
 * Ties scene components to one navigation crowd shared by the runtime. Navigation offers itself as
 * a service and hooks the animate stage; components find it there and get their agent and obstacle
 * handles from its crowd. A step copies settings and poses of the enabled agents into the crowd,
 * advances it, then writes the results back to their objects. Without the service, enabling a
 * component does nothing.
 */
#include "engine/navigation/NavComponents.h"

#include <cmath>

#include "engine/assets/Package.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"

namespace vexa {

namespace {

constexpr float teleportThreshold = 1e-3f;  ///< m an object may be moved by others before the agent follows

Navigation* navigationOf(const Component& c) { return Navigation::of(c.runtime()); }

}  // namespace

Navigation::Navigation(Runtime& runtime) : runtime_(runtime) {
    runtime_.provide(*this);
    hook_ = runtime_.addHook(Stage::animate, [this] { advance(); });
}

// The hook goes first because it calls into this object. Emptying the agents' handles then takes
// them out of the crowd; obstacle handles can stay, as they share ownership of the crowd's state.
Navigation::~Navigation() {
    runtime_.removeHook(hook_);
    runtime_.withdraw(*this);
    for (const Ref<NavMeshAgent>& a : agents_)
        if (a) a->agent_ = NavAgent();
}

void Navigation::setMesh(std::shared_ptr<const NavMesh> mesh) { crowd_.setMesh(std::move(mesh)); }

NavPath Navigation::findPath(glm::vec3 from, glm::vec3 to) const {
    return mesh() ? mesh()->findPath(from, to) : NavPath{};
}

Navigation* Navigation::of(const Runtime& runtime) { return runtime.service<Navigation>(); }

// Empty refs are dropped before the loops dereference them. The enabled agents hand in their input
// before the one crowd step and read back after it.
void Navigation::advance() {
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
    for (const Ref<NavMeshAgent>& a : agents_)
        if (a->isActiveAndEnabled()) a->beforeStep();
    crowd_.update(runtime_.deltaTime());
    for (const Ref<NavMeshAgent>& a : agents_)
        if (a->isActiveAndEnabled()) a->afterStep();
}

void NavMeshAgent::describe(Type<NavMeshAgent>& type) {
    type.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .message("Stop", &NavMeshAgent::Stop)
        .message("Resume", &NavMeshAgent::Resume);
}

// Seven floats are matched by position, so the order must follow NavAgentSettings; two swapped
// values would still compile.
NavAgentSettings NavMeshAgent::settings() const {
    return {speed, acceleration, angularSpeed, radius, height, stoppingDistance, baseOffset};
}

void NavMeshAgent::onEnable() {
    Navigation* nav = navigationOf(*this);
    if (!nav) return;
    if (!agent_) {
        agent_ = nav->crowd().addAgent(transform().position(), transform().rotation(), settings());
        // Reached only when the agent is created, so enabling again adds no second entry to step.
        nav->agents_.emplace_back(this);
    } else {
        agent_.warp(transform().position());
        agent_.setEnabled(true);
    }
    // The crowd may have snapped the agent onto the mesh. Recording the result keeps beforeStep
    // from taking this move for someone else's.
    written_ = agent_.position();
    transform().setPosition(written_);
}

void NavMeshAgent::onDisable() { agent_.setEnabled(false); }

void NavMeshAgent::onDestroy() { agent_ = NavAgent(); }

bool NavMeshAgent::SetDestination(glm::vec3 destination) {
    return isActiveAndEnabled() && agent_.setDestination(destination);
}

void NavMeshAgent::Stop() {
    if (isActiveAndEnabled()) agent_.stop();
}

void NavMeshAgent::Resume() {
    if (isActiveAndEnabled()) agent_.resume();
}

// Settings go in before a possible warp, because warp subtracts the current baseOffset to find the
// point on the mesh. The rotation goes in so that turning starts from the object's own heading.
void NavMeshAgent::beforeStep() {
    agent_.setSettings(settings());
    // Someone else moved the object (a respawn, a teleport): the agent goes with it.
    if (glm::distance(transform().position(), written_) > teleportThreshold)
        agent_.warp(transform().position());
    agent_.setRotation(transform().rotation());
}

void NavMeshAgent::afterStep() {
    written_ = agent_.position();
    transform().setPositionAndRotation(written_, agent_.rotation());
}

void NavMeshObstacle::describe(Type<NavMeshObstacle>& type) {
    type.field("center", &NavMeshObstacle::center).field("size", &NavMeshObstacle::size);
}

// The size is scaled and halved: size 1 with scale -2 gives a half extent of 1, where abs keeps a
// mirrored object from yielding a negative one. Only yaw survives; a forward of (1, 0, 0) gives 90
// degrees.
NavObstacleShape NavMeshObstacle::shape() const {
    const glm::vec3 forward = transform().forward();
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    return {transform().transformPoint(center), size * scale * 0.5f,
            glm::degrees(std::atan2(forward.x, forward.z))};
}

void NavMeshObstacle::onEnable() {
    if (obstacle_) {
        obstacle_.setShape(shape());
        obstacle_.setEnabled(true);
    } else if (Navigation* nav = navigationOf(*this)) {
        obstacle_ = nav->crowd().addObstacle(shape());
    }
}

void NavMeshObstacle::onDisable() { obstacle_.setEnabled(false); }

void NavMeshObstacle::onDestroy() { obstacle_ = NavObstacle(); }

// Follows an object that moves or scales, such as a swinging door; an empty handle ignores the
// call.
void NavMeshObstacle::onLateUpdate() { obstacle_.setShape(shape()); }

void NavMeshSurface::describe(Type<NavMeshSurface>& type) { type.field("mesh", &NavMeshSurface::mesh); }

void NavMeshSurface::onEnable() {
    if (Navigation* nav = navigationOf(*this)) nav->setMesh(mesh ? mesh->mesh : nullptr);
}

// Clears the mesh only if it is still this surface's. If surface B is enabled before surface A is
// disabled, B's mesh stays.
void NavMeshSurface::onDisable() {
    Navigation* nav = navigationOf(*this);
    if (nav && mesh && nav->mesh() == mesh->mesh.get()) nav->setMesh(nullptr);
}

void registerNavigationTypes(TypeRegistry& types) {
    types.add<NavMeshAgent>("NavMeshAgent");
    types.add<NavMeshObstacle>("NavMeshObstacle");
    types.add<NavMeshSurface>("NavMeshSurface");
}

// The mesh is held by shared pointer, so a crowd using it keeps it alive even after the asset is
// gone.
void addNavigationLoaders(AssetLoaders& loaders) {
    loaders.add(AssetKind::NavMesh, std::type_index(typeid(NavMeshAsset)),
                [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    return std::make_unique<NavMeshAsset>(
                        name, std::make_shared<const NavMesh>(NavMesh::load(bytes)));
                });
}

}  // namespace vexa
