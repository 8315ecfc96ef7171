/*
 * Runs the physics components inside a Runtime and checks what scene objects see: transforms,
 * callbacks and query results. The fixture builds the registry, the Runtime and the Physics
 * attached to it, and each test adds objects to that scene. Time moves only through frames(),
 * after which a test reads positions or the counters of a Listener. Several checks deliberately
 * run no frame between a write and a query, because queries must see the new state at once.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {
namespace {

/// Counts the touches its object hears.
class Listener : public Component {
public:
    int enters = 0, stays = 0, exits = 0, hits = 0;
    Ref<Collider> lastOther;
    // Holds the first impact only, so a test can still inspect it after the object has bounced or
    // settled.
    std::optional<Collision> firstHit;

protected:
    void onTriggerEnter(Ref<Collider> other) override {
        ++enters;
        lastOther = other;
    }
    void onTriggerStay(Ref<Collider>) override { ++stays; }
    void onTriggerExit(Ref<Collider>) override { ++exits; }
    void onCollisionEnter(const Collision& c) override {
        if (!firstHit) firstHit = c;
        ++hits;
    }
};

/// Stands in for the animation module: rewrites its bones' rest pose every frame, as an animator does.
class Animator : public Component {
public:
    // Bones are raw pointers, so they must outlive this component's updates. Each position is
    // local to the bone's parent.
    std::vector<std::pair<Object*, glm::vec3>> rest;

protected:
    // Overwrites whatever physics left in the bones, so a simulated pose lasts only while this
    // component is disabled.
    void onUpdate() override {
        for (auto& [bone, at] : rest) {
            bone->transform().setLocalPosition(at);
            bone->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    // Runs after the members below are built, so Runtime and Physics are constructed before these
    // registrations take place.
    PhysicsScene() {
        registerRenderTypes(registry);
        registerPhysicsTypes(registry);
        registry.add<Listener>("Listener");
        registry.add<Animator>("Animator");
    }
    // Counts frames, not physics steps. At the default 1/60 s, 60 frames make one second and 50
    // steps, so some frames run no step at all.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
    // Adds no Rigidbody, so the object stays put as scenery. The position is the centre of the
    // box: a ground 1 thick with its top at y = 0 is placed at y = -0.5.
    Object& box(std::string name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        Object& o = runtime.createObject(std::move(name));
        o.transform().setPosition(at);
        auto& b = o.addComponent<BoxCollider>();
        b.setSize(size);
        b.setTrigger(trigger);
        return o;
    }

    // Declaration order matters: members are destroyed bottom up, so Physics goes before the
    // Runtime it refers to, and Runtime before the registry.
    TypeRegistry registry;
    Runtime runtime{registry};
    Physics physics{runtime};
};

TEST_F(PhysicsScene, BothSidesOfATriggerHearEnterStayAndExitEvenWhenDisabled) {
    Object& area = box("Lava", {0, 1, 0}, {3, 2, 3}, true);
    auto& areaEars = area.addComponent<Listener>();
    areaEars.setEnabled(false);  // disabled components hear touches too
    Object& avatar = runtime.createObject("Avatar");
    avatar.setLayer(9);
    avatar.addComponent<CharacterController>();
    auto& avatarEars = avatar.addComponent<Listener>();

    frames(60);  // one second standing still: 50 steps
    EXPECT_EQ(areaEars.enters, 1);
    EXPECT_EQ(avatarEars.enters, 1);
    EXPECT_EQ(&areaEars.lastOther->object(), &avatar);
    EXPECT_EQ(&avatarEars.lastOther->object(), &area);
    // Of the 50 steps one brings the enter, which leaves about 49 stays; the bound allows one
    // less.
    EXPECT_GE(avatarEars.stays, 48);
    EXPECT_EQ(avatarEars.stays, areaEars.stays);

    avatar.transform().setPosition({10, 0, 0});  // a teleport
    // Two frames cover 0.033 s, more than one 0.02 s step, so at least one step runs and finds the
    // avatar gone.
    frames(2);
    EXPECT_EQ(areaEars.exits, 1);
    EXPECT_EQ(avatarEars.exits, 1);
}

TEST_F(PhysicsScene, ABodyCarriesItsObjectAndHearsWhereItLanded) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& ball = runtime.createObject("Ball");
    ball.transform().setPosition({0, 3, 0});
    ball.addComponent<SphereCollider>();
    auto& body = ball.addComponent<Rigidbody>();
    auto& ears = ball.addComponent<Listener>();
    frames(120);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    // An ASSERT, because the lines below dereference firstHit and would be undefined on an empty
    // optional.
    ASSERT_TRUE(ears.firstHit);
    ASSERT_FALSE(ears.firstHit->contacts.empty());
    EXPECT_NEAR(ears.firstHit->contacts[0].normal.y, 1.0f, 1e-3f);  // out of the ground, towards the ball
    EXPECT_EQ(ears.firstHit->collider->object().name(), "Ground");
    // Ground has no Rigidbody, so the collision carries a collider but no body.
    EXPECT_FALSE(ears.firstHit->rigidbody);

    // Writing the transform teleports the body; it then falls from there.
    ball.transform().setPosition({5, 4, 0});
    // Three frames cover 0.05 s, at least two steps: enough to start falling while x stays as
    // written.
    frames(3);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-4f);
    EXPECT_LT(ball.transform().position().y, 4.0f);
    EXPECT_LT(body.velocity().y, 0.0f);
}

TEST_F(PhysicsScene, ABodysSecondColliderFollowsItAndTakesOverWhenTheFirstGoes) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& crate = runtime.createObject("Crate");
    crate.transform().setPosition({0, 5, 0});
    auto& solid = crate.addComponent<SphereCollider>();
    // A trigger three units wide around the sphere. If it were solid, the crate would come to rest
    // at y = 1.5 instead of 0.5.
    auto& zone = crate.addComponent<BoxCollider>();
    zone.setSize(glm::vec3(3));
    zone.setTrigger(true);
    crate.addComponent<Rigidbody>();
    frames(120);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);  // the sphere carries it
    auto hit = physics.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider.get(), &zone);  // the trigger came down with it
    // The crate rests at 0.5 and the zone reaches 1.5 above it, so its top is at 2.0, above the
    // sphere's top at 1.0.
    EXPECT_NEAR(hit->point.y, 2.0f, 0.06f);

    solid.setEnabled(false);  // the box is all that is left to carry the body
    frames(60);
    // The body now goes by the id of the remaining collider, so code must not hold on to a body id
    // across such a change.
    EXPECT_EQ(zone.id(), crate.getComponent<Rigidbody>()->body()->id());
    EXPECT_LT(crate.transform().position().y, -1.0f);  // a trigger body falls through the ground
}

TEST_F(PhysicsScene, QueriesSeeObjectsMovedThisFrameAndNameTheirColliders) {
    Object& target = box("Target", {0, 0, 5}, glm::vec3(1));
    target.setLayer(12);
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    target.transform().setPosition({4, 0, 5});
    // No frame has run since the move, so the query itself has to pick up the new transform.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    auto hit = physics.raycast({4, 0, 0}, {0, 0, 1}, 10.0f, layerBit(12));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &target);
    EXPECT_NEAR(hit->collider->bounds().center.x, 4.0f, 1e-4f);
    EXPECT_FALSE(physics.raycast({4, 0, 0}, {0, 0, 1}, 10.0f, layerBit(8)));
    EXPECT_EQ(physics.overlapSphere({4, 0, 5}, 0.2f).size(), 1u);
    // Deactivating the object takes its collider out of queries at once, and reactivating brings
    // it back, again without a frame.
    target.setActive(false);
    EXPECT_TRUE(physics.overlapSphere({4, 0, 5}, 0.2f).empty());
    target.setActive(true);
    EXPECT_EQ(physics.overlapSphere({4, 0, 5}, 0.2f).size(), 1u);
}

TEST_F(PhysicsScene, CollidersTakeTheirShapeFromTheObjectsMesh) {
    Mesh ramp("Ramp");
    // The slope follows y = z + 1, so a ray down at z = 0 meets it at y = 1, with a normal leaning
    // towards -z. The fifth vertex is used only by the triangle without area.
    ramp.setVertices({{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}, {5, 5, 5}});
    ramp.setTriangles({0, 1, 2, 0, 2, 3, 4, 4, 4});  // the last triangle has no area
    ramp.recalculateBounds();

    Object& floor = runtime.createObject("Ramp");
    floor.transform().setPosition({10, 0, 0});
    floor.addComponent<MeshFilter>().sharedMesh = Ref<Mesh>(ramp);
    // No mesh is given to the collider; it finds the one on the MeshFilter added just before.
    auto& mesh = floor.addComponent<MeshCollider>();
    auto hit = physics.raycast({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider.get(), &mesh);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -0.7071f, 1e-3f);

    Object& crate = runtime.createObject("Crate");
    crate.addComponent<MeshFilter>().sharedMesh = Ref<Mesh>(ramp);
    auto& box = crate.addComponent<BoxCollider>();
    // The vertices run from (-1, 0, -1) to (5, 5, 5), which gives size (6, 5, 6) and centre (2,
    // 2.5, 2). Bounds count the fifth vertex even though its triangle adds no surface.
    EXPECT_EQ(box.size(), glm::vec3(6, 5, 6));  // the mesh's bounds, its far corner included
    EXPECT_EQ(box.center(), glm::vec3(2, 2.5f, 2));

    // Reassigning the mesh rebuilds the shape.
    Mesh flat("Flat");
    flat.setVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    flat.setTriangles({0, 1, 2, 0, 2, 3});
    mesh.setSharedMesh(Ref<Mesh>(flat));
    hit = physics.raycast({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    // Null means no shape. The MeshFilter still holds the ramp, yet the collider does not fall
    // back to it.
    mesh.setSharedMesh(nullptr);
    EXPECT_FALSE(physics.raycast({10, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsScene, ARocketFlownByItsBodyHitsAWall) {
    box("Wall", {0, 0, 10}, {6, 6, 1});
    Object& rocket = runtime.createObject("Rocket");
    rocket.addComponent<CapsuleCollider>();
    auto& body = rocket.addComponent<Rigidbody>();
    body.setUseGravity(false);
    auto& ears = rocket.addComponent<Listener>();
    // At 1.33 units a frame, a move is longer than the wall is thick. The near face is at z = 9.5,
    // so the hit is due within about eight frames and 60 is only a cap.
    for (int i = 0; i < 60 && !ears.firstHit; ++i) {
        body.setPosition(body.position() + glm::vec3(0, 0, 80.0f / 60));
        frames(1);
    }
    ASSERT_TRUE(ears.firstHit);
    EXPECT_EQ(ears.firstHit->collider->object().name(), "Wall");
    EXPECT_LT(rocket.transform().position().z, 9.5f);
}

TEST_F(PhysicsScene, TheControllerMovesItsObjectAndWheelCollidersDriveTheirBody) {
    box("Ground", {0, -0.5f, 0}, {80, 1, 80});
    Object& avatar = runtime.createObject("Avatar");
    auto& controller = avatar.addComponent<CharacterController>();
    frames(1);
    // A tiny push down lets the controller find the ground. Both the grounded flag and the
    // transform are read straight after move(), with no frame between.
    controller.move({0, -0.004f, 0});
    EXPECT_TRUE(controller.isGrounded());
    controller.move({1, 0, 0});
    EXPECT_NEAR(avatar.transform().position().x, 1.0f, 1e-4f);

    Object& car = runtime.createObject("Car");
    car.transform().setPosition({10, 1.3f, 0});
    car.addComponent<BoxCollider>().setSize({1.8f, 0.6f, 3.6f});
    auto& body = car.addComponent<Rigidbody>();
    body.setMass(600);
    std::vector<WheelCollider*> wheels;
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {1.3f, -1.3f}) {
            Object& w = runtime.createObject("Wheel");
            // The wheels have no Rigidbody of their own; they act on the body of the car they are
            // parented to.
            w.setParent(&car);
            w.transform().setLocalPosition({x, -0.2f, z});
            wheels.push_back(&w.addComponent<WheelCollider>());
        }
    }
    // One second for the car to drop and settle, so that all wheels touch before torque is
    // applied.
    frames(60);
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        ASSERT_TRUE(w->groundHit());
        EXPECT_EQ(w->groundHit()->collider->object().name(), "Ground");
        w->setMotorTorque(300);
    }
    frames(120);
    EXPECT_GT(car.transform().position().z, 2.0f);
    EXPECT_GT(wheels[0]->rpm(), 10.0f);
}

TEST_F(PhysicsScene, ARagdollSwitchesOffItsAnimationFallsSettlesAndBlendsBack) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& model = runtime.createObject("Monster");
    auto& animator = model.addComponent<Animator>();
    Object* parent = &model;
    // Empty for the first bone, which therefore gets no joint; the chain of three bones has two
    // joints.
    Ref<Rigidbody> above;
    const glm::vec3 rest[] = {{0, 1.0f, 0}, {0, 0.45f, 0}, {0, 0.4f, 0}};
    std::vector<Object*> bones;
    for (glm::vec3 at : rest) {
        Object& bone = runtime.createObject("Bone");
        bone.setParent(parent);
        bone.setLayer(kBonesLayer);
        bone.transform().setLocalPosition(at);
        auto& shape = bone.addComponent<CapsuleCollider>();
        shape.setRadius(0.12f);
        shape.setHeight(0.4f);
        auto& body = bone.addComponent<Rigidbody>();
        // Kinematic bodies follow the animated pose until the ragdoll is switched on.
        body.setKinematic(true);
        body.setMass(8);
        if (above) bone.addComponent<CharacterJoint>().connectedBody = above;
        animator.rest.emplace_back(&bone, at);
        above = body;
        parent = &bone;
        bones.push_back(&bone);
    }
    auto& ragdoll = model.addComponent<RagdollSwitch>();
    ragdoll.setBlendTime(1.0f);
    frames(10);
    // The local offsets add up along the chain: 1.0 + 0.45 + 0.4 = 1.85.
    EXPECT_NEAR(bones[2]->transform().position().y, 1.85f, 1e-4f);  // held up by the animation

    ragdoll.setRagdolled(true);
    EXPECT_FALSE(animator.enabled());
    // Comes after the switch, since a kinematic body would not answer to an impulse. With mass 8
    // it adds 2.5 units per second sideways, which topples the chain.
    bones[1]->getComponent<Rigidbody>()->addForce({0, 0, 20}, ForceMode::Impulse);
    int frame = 0;
    auto still = [&] {
        for (Object* b : bones)
            if (glm::length(b->getComponent<Rigidbody>()->velocity()) > 0.05f) return false;
        return true;
    };
    // Stillness counts only after 60 frames, because speeds may be low before the fall gets going.
    // Reaching 600 means the bones never settled, which the next check reports.
    for (; frame < 600 && !(frame > 60 && still()); ++frame) frames(1);
    EXPECT_LT(frame, 600);
    for (Object* b : bones) {
        EXPECT_GT(b->transform().position().y, 0.0f);
        EXPECT_LT(b->transform().position().y, 0.4f);
    }
    EXPECT_TRUE(bones[2]->getComponent<CharacterJoint>()->holds());
    // The joint has to keep the 0.4 offset the two bones had at rest.
    EXPECT_NEAR(glm::distance(bones[1]->transform().position(), bones[2]->transform().position()), 0.4f,
                0.05f);

    // Taken before switching back, because the animator and the blend rewrite this position from
    // then on.
    glm::vec3 lying = bones[0]->transform().localPosition();
    ragdoll.setRagdolled(false);
    EXPECT_TRUE(animator.enabled());
    EXPECT_FLOAT_EQ(ragdoll.blendWeight(), 1.0f);
    frames(30);  // half the blend time
    EXPECT_NEAR(ragdoll.blendWeight(), 0.5f, 0.02f);
    // The added 1/60 is one frame's share of the one-second blend, so the expected pose uses the
    // weight as it stood a frame earlier: about 0.517 when the weight reads 0.5.
    glm::vec3 halfway = glm::mix(rest[0], lying, ragdoll.blendWeight() + 1.0f / 60);
    EXPECT_NEAR(glm::distance(bones[0]->transform().localPosition(), halfway), 0.0f, 0.02f);
    // This makes 70 frames for a 60-frame blend, so the weight must stop at zero and not go below
    // it.
    frames(40);
    EXPECT_FLOAT_EQ(ragdoll.blendWeight(), 0.0f);
    EXPECT_NEAR(glm::distance(bones[0]->transform().localPosition(), rest[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(bones[2]->transform().position().y, 1.85f, 1e-3f);
}

}  // namespace
}  // namespace vexa
