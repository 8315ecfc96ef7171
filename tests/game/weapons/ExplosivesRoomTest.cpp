/*
 * Plays the game against a server with one bare peer in the same room, and checks whose word
 * counts when explosives burst, hurt or disappear. The game side is a RoomClient driven by RoomNet
 * inside a Runtime, while the peer just sends messages and poses. Objects made with
 * net.instantiate belong to the game; those from peerPlaces belong to the peer, and the game holds
 * copies. The tests turn on that difference in ownership. Messages travel only while run() steps
 * both sides, so a test waits through it after sending before it looks at the result.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomTransport.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/Grenades.h"
#include "game/weapons/Mines.h"
#include "game/weapons/Rockets.h"
#include "tests/engine/rooms/TestRoom.h"

namespace vexa::testing {
namespace {

/// Counts the hits its object takes.
class HitCounter : public Component {
public:
    // Registers the handler under the message name, which is how damage code that does not know
    // this class can reach it.
    static void describe(Type<HitCounter>& type) { type.message("ApplyDamage", &HitCounter::ApplyDamage); }
    std::vector<DamageMessage> hits;
    // Stores a copy, so a hit keeps its values even if the sender goes on using or changing its
    // message.
    void ApplyDamage(DamageMessage& dm) { hits.push_back(dm); }
};

/// The game under test in a room with one bare peer, which places explosives of its own and
/// sends the messages that a cheating or a rightful client would.
struct ExplosivesRoom : ::testing::Test {
    // The comma expression registers the types before the runtime is built from the registry. The
    // lookup given to net reads the templates map, which is constructed after net, so it must not
    // be called until construction is over.
    ExplosivesRoom()
        : runtime((registerTypes(), types())),
          net(runtime, gameClient, [this](std::string_view name) -> Template* {
              auto it = templates.find(std::string(name));
              return it == templates.end() ? nullptr : it->second.get();
          }) {
        add("Mine", R"({"name": "Mine", "components": [{"type": "NetView"},
            {"type": "BoxCollider", "size": [1, 0.5, 1], "isTrigger": true}, {"type": "MinaScript"}]})");
        add("Burst", R"({"name": "Burst", "components": [{"type": "ExplosionScript"}]})");
        add("Puff", R"({"name": "Puff", "components": [{"type": "NetView"},
            {"type": "AutoDestroyScript", "timeToDestroy": 2}]})");
        add("Grenade", R"({"name": "Grenade", "components": [{"type": "NetView"},
            {"type": "NetGrenadeScript"}]})");
        add("Guided", R"({"name": "Guided", "components": [{"type": "NetView"},
            {"type": "SphereCollider", "radius": 0.14},
            {"type": "NetRocketScript", "flySpeed": 10}]})");
        // The shield is a child with a collider but no NetView, so one fighter offers a blast two
        // colliders but a single view.
        add("Fighter", R"({"name": "Fighter", "components": [{"type": "NetView"}, {"type": "BoxCollider"},
            {"type": "HitCounter"}],
            "children": [{"name": "Shield", "position": [0, 0, 0.6],
                          "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]}]})");
        runtime.provide(net);
        Vexa::reset();
        Vexa::attach(runtime);
    }
    // Shuts the runtime down explicitly while net, physics and the templates still exist; as
    // members they are destroyed before the runtime is.
    ~ExplosivesRoom() override {
        runtime.shutdown();
        Vexa::reset();
    }
    static void registerTypes() {
        registerAllTypes(types());
        // The registry outlives each fixture, so later tests in the same process find the type
        // already added.
        if (!types().find<HitCounter>()) types().add<HitCounter>("HitCounter");
    }
    void add(const std::string& name, const char* json) {
        templates[name] = std::make_unique<Template>(runtime, name, Json::parse(json));
    }

    // The peer must create the room before the game can join it. The last wait also requires the
    // peer to see two players, so a message to all sent by a test has the game among its
    // receivers. This is done here and not in the constructor because a failed ASSERT in SetUp
    // skips the test body.
    void SetUp() override {
        peer.connect();
        ASSERT_TRUE(run([&] { return peer.client.inLobby(); }));
        peer.client.createRoom("4boom", RoomOptions{});
        ASSERT_TRUE(run([&] { return peer.client.inRoom(); }));
        Guest g = signIn(server, 2);
        gameClient.connect(server.roomsUrl(), RoomCredentials{"1.0", g.id, g.uid, g.token, "1.0"});
        ASSERT_TRUE(run([&] { return gameClient.inLobby(); }));
        gameClient.joinRoom("4boom");
        ASSERT_TRUE(run([&] { return gameClient.inRoom() && peer.client.players().size() == 2; }));
    }

    /// Frames of the game and the peer until `done` holds; false after 10 s of real time.
    bool run(const std::function<bool()>& done) {
        // The limit is real time, but each round advances the game by a sixtieth of a second and
        // may take little more than a millisecond, so game time can run ahead of the clock. The
        // sleep gives the server time to answer. The condition is tested after the frames, so at
        // least one round runs even if it already holds.
        const double deadline = testClock() + 10;
        while (testClock() < deadline) {
            runtime.frame(1.0 / 60);
            peer.frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// Game time passes; what the peer sends meanwhile arrives.
    void wait(double seconds) {
        // Used where nothing is expected to happen, since there is no condition to wait for: 0.3 s
        // gives a refused message about 18 frames to arrive. The real-time limit of run() still
        // applies.
        const double until = runtime.time() + seconds;
        run([&] { return runtime.time() >= until; });
    }
    /// The peer places an object of its own; answers its view id once the game has its copy.
    std::int32_t peerPlaces(const std::string& name, glm::vec3 at) {
        // Returns 0 on failure, because ASSERT cannot be used in a function that returns a value;
        // callers check for 0 themselves.
        const RoomView* v = peer.client.instantiate(name, at, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(v);
        if (!v) return 0;
        const std::int32_t id = v->id;
        EXPECT_TRUE(run([&] { return net.objectOf(id) != nullptr; }));
        return id;
    }
    // Has no NetView, so it exists just in this runtime and not in the room.
    HitCounter& target(glm::vec3 at) {
        Object& o = runtime.createObject("Target");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        return o.addComponent<HitCounter>();
    }

    // Declaration order matters: the peer needs the server to be there first, and on destruction
    // both clients go before the server does.
    ServerProcess server;
    TestClient peer{server, 3};
    RoomClient gameClient{testClock, makeWebSocketTransport};
    Runtime runtime;
    Physics physics{runtime};
    RoomNet net;
    std::map<std::string, std::unique_ptr<Template>> templates;
};

TEST_F(ExplosivesRoom, AMineBurstsOnlyWhenItsOwnerSaysSoAndACopyHurtsNobody) {
    // Stands as far from the mine as the target in the next test, which takes 60 damage from an
    // owner's burst. An empty hit list therefore means the copy did no harm, not that the target
    // was out of reach.
    HitCounter& near = target({1.5f, 0, 0});
    const std::int32_t id = peerPlaces("Mine", {0, 0, 0});
    ASSERT_NE(id, 0);
    // The game, which only holds a copy, claims the burst itself: refused.
    gameClient.sendMessage(id, "_DoExplosion", Target::All);
    wait(0.3);
    ASSERT_NE(net.objectOf(id), nullptr) << "a burst from someone other than the owner is ignored";
    // The owner's burst shows and removes the copy, and hurts nobody from here.
    peer.client.sendMessage(id, "_DoExplosion", Target::All);
    EXPECT_TRUE(run([&] { return net.objectOf(id) == nullptr; }));
    EXPECT_TRUE(near.hits.empty()) << "only the owner's client hurts";
}

TEST_F(ExplosivesRoom, AnyoneMayStartTheBeepOfAMineButItsOwnerAloneBurstsItWithDamage) {
    HitCounter& near = target({1.5f, 0, 0});
    Object* mine = net.instantiate("Mine", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(mine);
    const std::int32_t id = mine->getComponent<NetView>()->id();
    // The peer has to know the view before it can send messages about it, and the last check, that
    // the view is gone, means something only if it was once there.
    ASSERT_TRUE(run([&] { return peer.client.view(id) != nullptr; }));
    peer.client.sendMessage(id, "_DoExplosion", Target::All);
    wait(0.3);
    EXPECT_TRUE(near.hits.empty()) << "the peer cannot burst the game's mine";
    // The same peer whose burst was refused may start the beep. The game, as owner, then bursts
    // the mine itself, which is why damage appears here.
    peer.client.sendMessage(id, "_StartExplosion", Target::All);
    EXPECT_TRUE(run([&] { return !near.hits.empty(); })) << "the beep came and the owner burst it";
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(near.hits[0].damage, 60);
    EXPECT_TRUE(run([&] { return peer.client.view(id) == nullptr; })) << "removed from the room";
}

TEST_F(ExplosivesRoom, AGrenadesBurstIsShownOnlyFromItsOwner) {
    const std::int32_t id = peerPlaces("Grenade", {0, 0, 0});
    ASSERT_NE(id, 0);
    // The template names no explosion, so the copy is given one by hand; bursts are then counted
    // by the ExplosionScript objects in the scene.
    net.objectOf(id)->getComponent<NetGrenadeScript>()->explosion = Ref<Template>(templates["Burst"].get());
    auto bursts = [&] { return runtime.findAll<ExplosionScript>().size(); };
    const std::size_t before = bursts();
    // The layer is written as a 16-bit integer so that the Value carries that type; a plain 0
    // would be an int.
    const Value at(glm::vec3(0)), up(glm::vec3(0, 1, 0)), layer(std::int16_t{0});
    gameClient.sendMessage(id, "_Explode", Target::All, {at, up, layer});
    wait(0.3);
    EXPECT_EQ(bursts(), before) << "a burst claimed by another client shows nothing";
    peer.client.sendMessage(id, "_Explode", Target::All, {at, up, layer});
    EXPECT_TRUE(run([&] { return bursts() > before; }));
}

TEST_F(ExplosivesRoom, AGuidedRocketsCopyFollowsItsOwnersPosesAndBurstsWhereTheOwnersRocketEnded) {
    // A wall of the level stands from x = 9 to 10.
    Object& wall = runtime.createObject("Wall");
    wall.transform().setPosition({9.5f, 2, 0});
    wall.addComponent<BoxCollider>();
    bool streaming = false;
    glm::vec3 pose{5, 2, 0};
    // Captures streaming and pose by reference, so the test steers the peer's rocket by changing
    // two locals. Position goes before rotation, and while streaming is false nothing is written.
    peer.recorder.writer = [&](const RoomView&, ObservedStream& stream) {
        if (!streaming) return;
        stream.write(Value(pose));
        stream.write(Value(glm::quat(1, 0, 0, 0)));
    };
    auto bursts = [&] { return runtime.findAll<ExplosionScript>().size(); };

    const std::int32_t id = peerPlaces("Guided", {5, 2, 0});
    ASSERT_NE(id, 0);
    Object* copy = net.objectOf(id);
    ASSERT_TRUE(copy);
    copy->getComponent<NetRocketScript>()->explosion = Ref<Template>(templates["Burst"].get());
    // At flySpeed 10, a copy flying by itself would be 5 m further on after this half second.
    wait(0.5);
    EXPECT_LT(glm::distance(copy->transform().position(), glm::vec3(5, 2, 0)), 0.01f)
        << "before its first pose the copy waits where it was made";
    streaming = true;
    pose = {7, 2, 0};
    EXPECT_TRUE(run([&] { return glm::distance(copy->transform().position(), pose) < 0.1f; }))
        << "it follows the owner's poses";

    // The owner's rocket met the wall and burst; the owner removes it before another regular pose
    // leaves, and its copy bursts where it ended.
    pose = {8.9f, 2, 0};
    // The new pose puts the rocket against the wall: its radius of 0.14 reaches from 8.9 to 9.04,
    // past the face at 9. The copy was last seen near x = 7, so a burst at 8.9 shows that the
    // final pose arrived with the removal.
    const std::size_t before = bursts();
    peer.client.destroy(id);
    ASSERT_TRUE(run([&] { return net.objectOf(id) == nullptr; }));
    ASSERT_EQ(bursts(), before + 1) << "the copy shows the burst";
    const std::vector<Ref<ExplosionScript>> shown = runtime.findAll<ExplosionScript>();
    bool atTheWall = false;
    for (const Ref<ExplosionScript>& b : shown)
        atTheWall = atTheWall || glm::distance(b->transform().position(), pose) < 0.01f;
    EXPECT_TRUE(atTheWall) << "the burst is where the owner's rocket ended";

    // A rocket that ran out of time in the open goes without a burst.
    pose = {5, 2, 30};
    // At z = 30 the wall, which ends at z = 0.5, is far out of reach, so the copy has nothing to
    // burst against and the count must stay the same.
    const std::int32_t lost = peerPlaces("Guided", pose);
    ASSERT_NE(lost, 0);
    net.objectOf(lost)->getComponent<NetRocketScript>()->explosion = Ref<Template>(templates["Burst"].get());
    wait(0.5);
    peer.client.destroy(lost);
    ASSERT_TRUE(run([&] { return net.objectOf(lost) == nullptr; }));
    EXPECT_EQ(bursts(), before + 1);
}

TEST_F(ExplosivesRoom, AMonstersRocketHurtsOnlyTheObjectsWhoseOwnViewThisClientOwns) {
    // Both fighters stand 2 m from the rocket, well inside its radius of 6, so distance cannot
    // explain why one is hurt and the other is not.
    Object* mine = net.instantiate("Fighter", {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(mine);
    const std::int32_t theirs = peerPlaces("Fighter", {-2, 0, 0});
    ASSERT_NE(theirs, 0);
    Object& rocketObject = runtime.createObject("MonsterRocket");
    auto& rocket = rocketObject.addComponent<RocketScript>();
    rocket.explosionRadius = 6;
    rocketObject.sendMessage("sendIsMonsterShot");
    DamageMessage dm;
    dm.damage = 30;
    dm.id_killer = -41;
    dm.weaponType = 3;
    dm.team = 99;
    rocketObject.sendMessage("SetDamageParam", Arg::byReference(dm));
    // Called directly, so the hits are there to check without another frame. The weapon type goes
    // in as 3 and comes out as -4, while damage, killer and team arrive unchanged.
    rocket.Explode(nullptr);

    // The fighter's shield lies on a child without a view of its own: it takes nothing, so the
    // fighter is hit once, through its own collider.
    const std::vector<DamageMessage>& hits = mine->getComponent<HitCounter>()->hits;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 30);
    EXPECT_EQ(hits[0].weaponType, -4) << "a monster's rocket reports a bot";
    EXPECT_EQ(hits[0].id_killer, -41);
    EXPECT_EQ(hits[0].team, 99);
    EXPECT_TRUE(net.objectOf(theirs)->getComponent<HitCounter>()->hits.empty())
        << "the other client's fighter is its own client's to hurt";
}

TEST_F(ExplosivesRoom, ARoomObjectThatRemovesItselfIsRemovedByItsOwnerAloneForEveryone) {
    // The peer's object: this client leaves it to its owner, who never removes it here.
    const std::int32_t theirs = peerPlaces("Puff", {0, 0, 0});
    // Three seconds is past the two after which a Puff removes itself, so a copy still present has
    // left the removal to its owner.
    wait(3);
    EXPECT_NE(net.objectOf(theirs), nullptr) << "a copy waits for its owner";

    // This client's own object goes after its time, here and on the peer's client.
    Object* mine = net.instantiate("Puff", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(mine, nullptr);
    const std::int32_t id = mine->getComponent<NetView>()->id();
    // Waiting for the peer's copy first matters: without it, the final check could pass before the
    // object had ever reached the peer.
    ASSERT_TRUE(run([&] { return peer.client.view(id) != nullptr; }));
    ASSERT_TRUE(run([&] { return net.objectOf(id) == nullptr; }));
    EXPECT_TRUE(run([&] { return peer.client.view(id) == nullptr; })) << "removed for the peer too";
}

}  // namespace
}  // namespace vexa::testing
