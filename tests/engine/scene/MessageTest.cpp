/*
 * Checks how messages reach components: by name through an object, up or down the hierarchy, as
 * room messages, and after a delay. The tests build objects in the fixture's runtime, send to
 * them, and read the counters that Recorder and Beacon keep. Component types are registered in the
 * fixture's constructor, before a test adds a component or loads content that names one.
 */
#include "SceneFixture.h"
#include "TestComponents.h"

namespace vexa::testing {
namespace {

class Messages : public SceneTest {
protected:
    Messages() {
        registerTestTypes();
        // The journal is one static list for the whole process, so entries of an earlier test
        // would still be in it.
        Recorder::journal().clear();
    }
};

TEST_F(Messages, ContentPlacesAComponentThatTakesAMessageAndRunsARoutine) {
    content.addScene("Tower", R"({"objects": [
        {"name": "Tower", "components": [{"type": "Beacon", "burnTime": 0.5, "lamp": "Tower/Lamp"}],
         "children": [{"name": "Lamp"}]}
    ]})");
    runtime.loadScene("Tower");
    step();
    Object* tower = runtime.find("Tower");
    ASSERT_TRUE(tower);
    Ref<Beacon> beacon = tower->getComponent<Beacon>();
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->lamp.tryGet(), tower->findChild("Lamp"));
    tower->sendMessage("Flash", 2);
    EXPECT_EQ(beacon->strength, 2);
    // 20 frames are 0.33 seconds, less than the burnTime of 0.5. The next 20 pass 0.67, by when
    // the routine has destroyed the object and the Ref reads as empty.
    step(20);
    EXPECT_TRUE(beacon);
    step(20);
    EXPECT_FALSE(beacon);
    EXPECT_EQ(runtime.find("Tower"), nullptr);
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(Messages, RoomMessagesMatchByNameAndCountAndTypesExactly) {
    auto& tower = runtime.createObject("Tower");
    auto& beacon = tower.addComponent<Beacon>();
    auto [owner, entry] = beacon.type().findRoomMessage("_Flash", 1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->from, From::owner);
    // The count covers only the arguments sent. MessageInfo, the handler's second parameter, is
    // passed apart from them, so 2 finds nothing.
    EXPECT_EQ(beacon.type().findRoomMessage("_Flash", 2).second, nullptr);
    std::vector<Value> good{Value(std::int16_t{3})};
    entry->call(owner->fromComponent(&beacon), good, MessageInfo{.sender = 2});
    // 3 from the argument plus 100, since a call with sender 2 is not direct.
    EXPECT_EQ(beacon.strength, 103);
    // Room messages do not convert: an int32 for an int16 parameter throws before the handler
    // runs, so the strength stays 103.
    std::vector<Value> wrong{Value(std::int32_t{3})};
    EXPECT_THROW(entry->call(owner->fromComponent(&beacon), wrong, MessageInfo{}), BadArgumentError);
    EXPECT_EQ(beacon.strength, 103);
}

TEST_F(Messages, MostDerivedReceiverRunsOnceAndInactiveObjectsAreSkipped) {
    auto& o = runtime.createObject("o");
    auto& loud = o.addComponent<LoudRecorder>();
    auto& plain = o.addComponent<Recorder>();
    o.sendMessage("Ping");
    EXPECT_EQ(loud.loudPings, 1);
    EXPECT_EQ(loud.pings, 0);
    EXPECT_EQ(plain.pings, 1);
    o.setActive(false);
    o.sendMessage("Ping");
    o.broadcastMessage("Ping");
    EXPECT_EQ(plain.pings, 1);
    // A directed send does reach an inactive object, and reports that it found a receiver.
    EXPECT_TRUE(o.sendDirected("Ping"));
    EXPECT_EQ(plain.pings, 2);
}

TEST_F(Messages, ArgumentsAreConvertedOrTheMessageIsDropped) {
    auto& o = runtime.createObject("o");
    auto& r = o.addComponent<Recorder>();
    o.sendMessage("Ping", "ignored by a receiver without parameters");
    EXPECT_EQ(r.pings, 1);
    o.sendMessage("Count", 5);
    // The double converts to the int parameter, so the total is 5 + 2.
    o.sendMessage("Count", 2.0);
    EXPECT_EQ(r.total, 7);
    o.sendMessage("Count", "five");
    EXPECT_EQ(r.total, 7);
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_NE(errors.errors[0].find("Count"), std::string::npos);
    errors.errors.clear();
    o.sendMessage("NoSuchMessage", {}, Receiver::required);
    EXPECT_EQ(errors.errors.size(), 1u);
}

TEST_F(Messages, BroadcastAndUpwardsReachTheRightObjects) {
    auto& parent = runtime.createObject("parent");
    auto& child = runtime.createObject("child");
    child.setParent(&parent);
    auto& pr = parent.addComponent<Recorder>();
    auto& cr = child.addComponent<Recorder>();
    child.sendMessageUpwards("Ping");
    EXPECT_EQ(pr.pings, 1);
    EXPECT_EQ(cr.pings, 1);
    parent.broadcastMessage("Count", 3);
    EXPECT_EQ(pr.total + cr.total, 6);
}

TEST_F(Messages, DelayedCallsStackAndCancelByName) {
    auto& o = runtime.createObject("o");
    auto& r = o.addComponent<Recorder>();
    step();
    r.invoke("Ping", 0.1f);
    r.invoke("Ping", 0.1f);
    EXPECT_TRUE(r.isInvoking("Ping"));
    step(10);
    EXPECT_EQ(r.pings, 2);
    r.invokeRepeating("Ping", 0, 0.05f);
    o.setActive(false);  // delayed calls go on while the object is inactive
    // 12 frames are 0.2 seconds: the immediate call and its repeats every 0.05 must add at least 3
    // to the 2 pings before.
    step(12);
    EXPECT_GE(r.pings, 5);
    r.cancelInvoke("Ping");
    int before = r.pings;
    step(10);
    EXPECT_EQ(r.pings, before);
}

}  // namespace
}  // namespace vexa::testing
