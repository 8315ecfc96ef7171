/*
 * Connects clips and controllers to the objects of a scene. Components register with the
 * AnimationSystem when enabled, and its hook in the animate stage steps the active ones. On first
 * use a component turns the objects under it into a skeleton and keeps the objects in bone order,
 * so that a bone index also finds its object. A step advances the playback, writes the resulting
 * pose to the transforms and only then sends the clip events it collected. The loaders at the end
 * build the shared, constant clips and controllers from JSON.
 */
#include "engine/animation/AnimationComponents.h"

#include <functional>

#include "engine/animation/AnimationJson.h"
#include "engine/assets/Package.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"

namespace vexa {

namespace {

constexpr int animationHookOrder = 10;  ///< after the navigation agents in the same stage

/// The objects under a root as a skeleton, depth first in sibling order, with their poses now as
/// the rest pose.
struct Rig {
    // Parallel to objects: bones[i] describes objects[i], so both lists must grow together.
    std::vector<Bone> bones;
    std::vector<Ref<Object>> objects;

    // A parent is always added before its children. For A with children B and C, and D under B,
    // the order is A, B, D, C with parents -1, 0, 1, 0. The index is taken before the recursion,
    // which makes the list longer.
    void add(Object& o, int parent, std::string name) {
        const Transform& t = o.transform();
        bones.push_back({std::move(name), parent, {t.localPosition(), t.localRotation(), t.localScale()}});
        objects.emplace_back(&o);
        const int index = int(bones.size()) - 1;
        for (std::size_t i = 0; i < o.childCount(); ++i) add(o.child(i), index, o.child(i).name());
    }
};

BonePose poseOf(const Object& o) {
    const Transform& t = o.transform();
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

void writePose(Object& o, const BonePose& pose) {
    Transform& t = o.transform();
    t.setLocalPosition(pose.position);
    t.setLocalRotation(pose.rotation);
    t.setLocalScale(pose.scale);
}

Arg toArg(const Json& json) {
    switch (json.kind()) {
        case Json::Kind::Bool:
            return Arg(json.asBool());
        case Json::Kind::Int:
            return Arg(json.asInt());
        case Json::Kind::Float:
            return Arg(json.asNumber());
        case Json::Kind::String:
            return Arg(json.asString());
        // Also covers null, which stands for an event without an argument.
        default:
            return Arg();
    }
}

/// Events are called once the frame's pose is written, so that a receiver may change the
/// animator itself.
void callEvents(Object& object, const std::vector<ClipEvent>& events) {
    for (const ClipEvent& e : events) object.sendMessage(e.function, toArg(e.argument));
}

Json parseAsset(std::span<const std::uint8_t> bytes, const std::string& name) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Json::parse(text, {.comments = true, .source = name});
}

}  // namespace

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {
    runtime_.provide(*this);
    hook_ = runtime_.addHook(
        Stage::animate, [this] { advance(); }, animationHookOrder);
}

AnimationSystem::~AnimationSystem() {
    // The hook's lambda holds this, so it must be gone before the system is.
    runtime_.removeHook(hook_);
    runtime_.withdraw(*this);
}

// Disabled components stay listed and are merely skipped; only dead references are removed. Each
// reference is tested again right before its step, since an event from an earlier one may have
// destroyed or disabled it.
void AnimationSystem::advance() {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    std::erase_if(players_, [](const Ref<Animation>& a) { return !a; });
    const float dt = runtime_.deltaTime();
    // Copies: an event may add or enable animators.
    for (const Ref<Animator>& a : std::vector<Ref<Animator>>(animators_))
        if (a && a->isActiveAndEnabled()) a->step(dt);
    // This copy is made after the animators ran, so a player they registered is stepped in the
    // same frame, while an animator added during their loop waits for the next.
    for (const Ref<Animation>& p : std::vector<Ref<Animation>>(players_))
        if (p && p->isActiveAndEnabled()) p->step(dt);
}

void Animator::describe(Type<Animator>& type) {
    type.field("controller", &Animator::controller, true)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("rootBone", &Animator::rootBone)
        .field("humanoid", &Animator::humanoid)
        .field("hips", &Animator::hips)
        .field("spine", &Animator::spine)
        .field("chest", &Animator::chest)
        .field("neck", &Animator::neck)
        .field("head", &Animator::head)
        .field("leftHand", &Animator::leftHand)
        .field("rightHand", &Animator::rightHand);
}

void Animator::onEnable() {
    // Enabling again must not list the component twice, or it would be stepped twice a frame.
    // Without a system the flag stays false and the next enabling tries again.
    if (registered_) return;
    if (auto* system = runtime().service<AnimationSystem>()) {
        system->animators_.emplace_back(this);
        registered_ = true;
    }
}

// Built on first use, so a call such as GetBoneTransform works before the first step. The skeleton
// holds the objects present at that moment.
AnimatorCore& Animator::core() {
    if (!core_) setUp();
    return *core_;
}

// The animator's own object is not a bone: each child starts a tree with parent -1. Root motion
// moves the object itself, apart from the bones.
void Animator::setUp() {
    Rig rig;
    for (std::size_t i = 0; i < object().childCount(); ++i)
        rig.add(object().child(i), -1, object().child(i).name());
    auto skeleton = std::make_shared<Skeleton>(std::move(rig.bones), humanoid);
    const std::pair<const std::string*, HumanBone> named[] = {
        {&hips, HumanBone::Hips},          {&spine, HumanBone::Spine}, {&chest, HumanBone::Chest},
        {&neck, HumanBone::Neck},          {&head, HumanBone::Head},   {&leftHand, HumanBone::LeftHand},
        {&rightHand, HumanBone::RightHand}};
    for (const auto& [name, bone] : named) {
        if (name->empty()) continue;
        if (skeleton->find(*name) < 0)
            log::warning("{}: the animator has no bone \"{}\"", object().name(), *name);
        else
            skeleton->setHumanBone(bone, *name);
    }
    bones_ = std::move(rig.objects);
    core_ = std::make_unique<AnimatorCore>(std::move(skeleton));
    // With no name given, bone 0 is the root, which is the first child.
    core_->rootBone = rootBone.empty() ? 0 : core_->skeleton().find(rootBone);
    // Must come last: setController sizes animated_ by bones_, and without core_ it would call
    // setUp again, without end.
    setController(controller);
}

// Before the core exists this only stores the asset and runs setUp, which calls back here to
// finish the work. A null asset clears the controller and leaves no bone marked as animated.
void Animator::setController(Ref<AnimatorControllerAsset> asset) {
    controller = asset;
    if (!core_) return setUp();
    std::shared_ptr<const AnimatorController> c = asset ? asset->controller : nullptr;
    core_->setController(c);
    // Only bones the controller's clips move are written, so that what code hangs under a bone
    // (a weapon in a hand) keeps its own pose.
    animated_.assign(bones_.size(), false);
    if (!c) return;
    for (const auto& clip : c->clips) {
        if (!clip) continue;
        for (int b : ClipBinding(clip, core_->skeleton()).bones)
            if (b >= 0) animated_[std::size_t(b)] = true;
    }
}

Ref<Object> Animator::GetBoneTransform(HumanBone bone) {
    const int index = core().skeleton().humanBone(bone);
    return index < 0 ? Ref<Object>() : bones_[std::size_t(index)];
}

void Animator::SetLookAtWeight(float weight, float maxAngle) {
    lookAtWeight_ = weight;
    lookAtLimit_ = maxAngle;
}

void Animator::step(float dt) {
    AnimatorCore& c = core();
    c.applyRootMotion = applyRootMotion;
    // The target is kept in world space and converted every step, so it stays put while the
    // animator moves or turns.
    c.lookAt = {transform().inverseTransformPoint(lookAtWorld_), lookAtWeight_, lookAtLimit_};
    std::vector<ClipEvent> events;
    // Events are only collected here, because a receiver that swaps the controller would otherwise
    // do so in the middle of the update.
    c.update(dt, [&events](const ClipEvent& e) { events.push_back(e); });
    const int head = c.skeleton().humanBone(HumanBone::Head);
    const std::span<const BonePose> pose = c.pose();
    // The head is also written while looking at something, even if no clip moves it. Without a
    // head bone the index is negative and matches nothing.
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i] && (animated_[i] || (int(i) == head && lookAtWeight_ > 0)))
            writePose(*bones_[i], pose[i]);
    // The core's motion is relative to the animator, so it is turned into world space: facing 90
    // degrees about y, a step of (0, 0, 1) becomes (1, 0, 0). This uses the rotation from before
    // the move below, and both deltas are stored even when they are not applied.
    deltaPosition_ = transform().rotation() * c.deltaPosition();
    deltaRotation_ = c.deltaRotation();
    if (applyRootMotion)
        transform().setPositionAndRotation(transform().position() + deltaPosition_,
                                           transform().rotation() * deltaRotation_);
    callEvents(object(), events);
}

void Animation::describe(Type<Animation>& type) {
    type.field("clips", &Animation::clips)
        .field("clip", &Animation::clip, true)
        .field("playAutomatically", &Animation::playAutomatically);
}

void Animation::onEnable() {
    if (registered_) return;
    if (auto* system = runtime().service<AnimationSystem>()) {
        system->players_.emplace_back(this);
        registered_ = true;
    }
}

void Animation::onStart() {
    if (playAutomatically) player().play();
}

// Unlike the Animator, the object itself is bone 0, under an empty name, with its children below
// it. Once the player exists it is returned as it is, so later changes to clips or clip do not
// reach it here.
ClipPlayer& Animation::player() {
    if (player_) return *player_;
    Rig rig;
    rig.add(object(), -1, std::string());
    std::vector<std::shared_ptr<const AnimationClip>> list;
    for (const Ref<AnimationClipAsset>& c : clips)
        if (c) list.push_back(c->clip);
    // Compared by pointer, not by name, so the default clip is added unless that very clip is
    // already listed.
    if (clip && std::find(list.begin(), list.end(), clip->clip) == list.end()) list.push_back(clip->clip);
    targets_ = std::move(rig.objects);
    player_ = std::make_unique<ClipPlayer>(std::make_shared<const Skeleton>(std::move(rig.bones)),
                                           std::move(list), clip ? clip->clip->name : std::string());
    return *player_;
}

void Animation::step(float dt) {
    ClipPlayer& p = player();
    if (!p.isPlaying()) return;
    pose_.resize(targets_.size());
    // The live pose is read anew each step, so channels the clip lacks keep whatever other code
    // set on the object.
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i]) pose_[i] = poseOf(*targets_[i]);
    // Only bones marked by the update are written back; the others are left alone.
    std::vector<bool> written(targets_.size(), false);
    std::vector<ClipEvent> events;
    p.update(dt, pose_, &written, [&events](const ClipEvent& e) { events.push_back(e); });
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (written[i] && targets_[i]) writePose(*targets_[i], pose_[i]);
    callEvents(object(), events);
}

void registerAnimationTypes(TypeRegistry& types) {
    types.add<Animator>("Animator");
    types.add<Animation>("Animation");
}

void addAnimationLoaders(AssetLoaders& loaders) {
    loaders.add(AssetKind::Clip, std::type_index(typeid(AnimationClipAsset)),
                [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    auto clip = std::make_shared<const AnimationClip>(clipFromJson(parseAsset(bytes, name)));
                    return std::make_unique<AnimationClipAsset>(name, std::move(clip));
                });
    loaders.add(AssetKind::Controller, std::type_index(typeid(AnimatorControllerAsset)),
                [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    const Json json = parseAsset(bytes, name);
                    std::vector<std::shared_ptr<const AnimationClip>> clips;
                    // A controller's clips are stored whole inside its own JSON. They are read
                    // first because the controller is built with them; without the entry it gets
                    // an empty list.
                    if (const Json* list = json.find("clips"))
                        for (const Json& c : list->items())
                            clips.push_back(std::make_shared<const AnimationClip>(clipFromJson(c)));
                    auto controller = std::make_shared<const AnimatorController>(
                        controllerFromJson(json, std::move(clips)));
                    return std::make_unique<AnimatorControllerAsset>(name, std::move(controller));
                });
}

}  // namespace vexa
