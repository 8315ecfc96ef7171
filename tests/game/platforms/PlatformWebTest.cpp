/*
 * Drives the web platform through a fake page instead of a browser. The fixture builds a runtime
 * with the server script, a target component and the platform, then calls Init, which already
 * sends the page its first request. A test then plays the page's part with fromPage and reads the
 * result in three places: the platform's own state, the calls the fake recorded and the number of
 * requests queued on the server script. Vexa holds static state, so it is reset before and after
 * each fixture test. The last two tests need no runtime and compare the scene files on disk.
 */
#include "game/platforms/PlatformWeb.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TestPaths.h"

#include "common/Digest.h"
#include "engine/base/Json.h"
#include "engine/device/DeviceServices.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/ServerScript.h"
#include "game/core/SocialNetBase.h"
#include "game/core/Vexa.h"
#include "game/platforms/PlatformMM.h"
#include "game/platforms/Registration.h"

namespace vexa::testing {
namespace {

/// Records what the game asks of the page, and delivers the page's calls.
class FakePage : public HostPage {
public:
    // Function name and arguments in the order of the calls, so front() is the first request made
    // and back() the latest.
    std::vector<std::pair<std::string, std::vector<Argument>>> calls;
    void call(std::string_view function, std::span<const Argument> arguments) override {
        // The arguments arrive as a view of the caller's memory, so they are copied to stay
        // readable after the call returns.
        calls.emplace_back(std::string(function), std::vector<Argument>(arguments.begin(), arguments.end()));
    }
    // Script text is dropped, so it never adds to the call counts that the tests compare.
    void evaluate(std::string_view) override {}
    // Passes the call to the inherited receive. An argument of nullopt stands for a page call made
    // without one.
    void fromPage(std::string_view object, std::string_view method, std::optional<std::string> argument) {
        receive(object, method, std::move(argument));
    }
};

/// Counts the end of the start-up and the missions announced.
class StartTarget : public Component {
public:
    // Messages find their method by these names. The fixture and the payment test pass the same
    // strings to Init and ShowPayment, so a renamed entry would leave those answers undelivered.
    static void describe(Type<StartTarget>& type) {
        type.message("LoadDataFromNetwork", &StartTarget::LoadDataFromNetwork)
            .message("OnViralMissionDone", &StartTarget::OnViralMissionDone)
            .message("PaymentAnswer", &StartTarget::PaymentAnswer);
    }
    // A count and not a flag, so that a start-up reported twice would show.
    int started = 0;
    int paid = 0;
    // The numbers as announced, which start at 1, while isMissionDone takes an index that starts
    // at 0.
    std::vector<int> missions;
    void LoadDataFromNetwork() { ++started; }
    void OnViralMissionDone(int n) { missions.push_back(n); }
    void PaymentAnswer() { ++paid; }
};

class PlatformWebTest : public ::testing::Test {
protected:
    // The order matters: types are registered before objects use them, Vexa is attached before the
    // components are created, and the page is provided before Init asks it for the settings.
    void SetUp() override {
        registerCoreTypes(types());
        registerAccountTypes(types());
        registerPlatformTypes(types());
        // The registry outlives a single test, so the type is added only if an earlier test has
        // not done it.
        if (!types().find<StartTarget>()) types().add<StartTarget>("StartTarget");
        Vexa::reset();
        Vexa::attach(runtime);
        runtime.provide<HostPage>(page);
        Object& session = runtime.createObject("Session");
        session.addComponent<GameParamsScript>();
        server = &runtime.createObject("Server").addComponent<ServerScript>();
        target = &runtime.createObject("Loader").addComponent<StartTarget>();
        platform = &runtime.createObject("Platform").addComponent<PlatformWeb>();
        // From here on the platform knows whom to tell when the start-up ends. The message is sent
        // only once LaunchVars brings a network it can start.
        platform->Init(Ref<Object>(&target->object()), "LoadDataFromNetwork");
    }
    // Runs while the runtime member still exists, so Vexa lets go of it before it is destroyed.
    void TearDown() override { Vexa::reset(); }

    Runtime runtime{types()};
    FakePage page;
    // These point at components created through the runtime. SetUp fills them anew for each test.
    ServerScript* server = nullptr;
    StartTarget* target = nullptr;
    PlatformWeb* platform = nullptr;
};

TEST_F(PlatformWebTest, MailRuLaunchSettingsConfigureTheServerClientAndEndTheStartUp) {
    ASSERT_FALSE(page.calls.empty());
    // This request was made during SetUp, before the test sent anything.
    EXPECT_EQ(page.calls.front().first, "SendSettingsToPlayer");
    page.fromPage("Platform", "LaunchVars",
                  R"({"sn":"mm","server":"http://s/","mainPhpScript":"m.php","assets":"http://a/",)"
                  R"("vid":"777","session_key":"sk1","app_id":42,"ref":"site"})");
    EXPECT_EQ(server->phpServer, "http://s/");
    EXPECT_EQ(server->mainPhpScript, "m.php");
    // The settings carry a single address, which becomes a list of one entry.
    EXPECT_EQ(server->assetPaths, std::vector<std::string>{"http://a/"});
    EXPECT_EQ(platform->sn(), snType::mm);
    // Exactly one message: the settings alone complete the start-up, with no further answer from
    // the page.
    EXPECT_EQ(target->started, 1);
    EXPECT_TRUE(platform->initialized);
    EXPECT_EQ(platform->playerUID(), "777");
    EXPECT_EQ(platform->refSite(), "site");
    // The session key goes with the login for the game server to check.
    EXPECT_EQ(platform->sessionKey(), "sk1");
    EXPECT_FALSE(platform->hasMoneyIcon());
    EXPECT_EQ(platform->moneyName(), "мэйликов");
}

TEST_F(PlatformWebTest, LaunchSettingsJoinInTheirOwnOrderAndDefaultTheScript) {
    const Json settings = Json::parse(R"({"sn":"ok","server":"S","x":1,"b":"two"})");
    // Strings and numbers are both written bare, each pair ends with an ampersand, the last one
    // too, and the order is that of the text, not of the alphabet. Anything but an object gives
    // nullopt.
    EXPECT_EQ(PlatformWeb::joinLaunchSettings(settings), "sn=ok&server=S&x=1&b=two&");
    EXPECT_EQ(PlatformWeb::joinLaunchSettings(Json::parse("[1]")), std::nullopt);
    // A network may come as a number, or as a string holding one: "5" gives mm and 4 gives fb.
    EXPECT_EQ(PlatformWeb::networkNamed(Json("5")), snType::mm);
    EXPECT_EQ(PlatformWeb::networkNamed(Json(4)), snType::fb);
    EXPECT_EQ(PlatformWeb::networkNamed(Json("VK")), std::nullopt);  // names are case-sensitive
    // The name is known, so the server settings are still applied: the script falls back to its
    // default and the missing server address stays empty.
    page.fromPage("Platform", "LaunchVars", R"({"sn":"gpg"})");
    EXPECT_EQ(server->mainPhpScript, "mainScript.php");
    EXPECT_TRUE(server->phpServer.empty());
    EXPECT_EQ(target->started, 0) << "a network without a browser adapter starts nothing";
}

TEST_F(PlatformWebTest, MalformedPageCallsAreDropped) {
    // Each text fails at a different point: no JSON at all, an array, an object without sn, an
    // unknown name, and an sn that is not a name.
    for (const char* bad : {"not json", "[]", "{}", R"({"sn":"nowhere"})", R"({"sn":null})"}) {
        page.fromPage("Platform", "LaunchVars", bad);
        EXPECT_EQ(platform->adapter(), nullptr) << bad;
    }
    // Broken user information arrives while no network is chosen yet, and must be dropped just the
    // same.
    page.fromPage("Platform", "OnUserInfo", "{bad");
    // The settings themselves are good here. Only the object name is wrong, so the call must not
    // reach the platform.
    page.fromPage("Elsewhere", "LaunchVars", R"({"sn":"mm","vid":"1"})");
    page.fromPage("Platform", "InitDone", std::nullopt);  // not a method the page may call
    EXPECT_EQ(target->started, 0);
    EXPECT_EQ(platform->adapter(), nullptr);
}

TEST_F(PlatformWebTest, MissionsFromThePageAreCheckedReportedAndAnnounced) {
    // Taken as a base, since only the difference matters and not what the start-up may have
    // queued.
    const std::size_t queued = server->queued();
    // Valid numbers run from 1 to 32. The list tries both neighbours of that range, a negative,
    // text, an empty string and a number too large for a 32-bit int.
    for (const char* bad : {"0", "33", "-1", "abc", "", "99999999999"})
        page.fromPage("Platform", "OnMissionDone", bad);
    EXPECT_EQ(server->queued(), queued);
    EXPECT_TRUE(target->missions.empty());
    page.fromPage("Platform", "OnMissionDone", "3");
    // Mission 3 of the page is index 2 here. It queues one request, and the announcement keeps the
    // page's number 3.
    EXPECT_TRUE(platform->isMissionDone(2));
    // Index 32 lies just past the last mission, 31, and reads as not done.
    EXPECT_FALSE(platform->isMissionDone(32));
    EXPECT_EQ(server->queued(), queued + 1);
    EXPECT_EQ(target->missions, std::vector<int>{3});
    // The highest number accepted, which lands on the last index, 31.
    page.fromPage("Platform", "OnMissionDone", "32");
    EXPECT_TRUE(platform->isMissionDone(31));
}

TEST_F(PlatformWebTest, MissionsFromTheServerAndTheQuest) {
    // The field m is a bit mask: 5 is binary 101, so missions 0 and 2 are done and 1 is not. The
    // four parts of bonus make two entries, so they are read in pairs.
    platform->missionsFromServer(Json::parse(R"({"m":5,"c":2,"money":"10","gold":"20","bonus":"7;1;8;2"})"));
    EXPECT_TRUE(platform->isMissionDone(0));
    EXPECT_FALSE(platform->isMissionDone(1));
    EXPECT_TRUE(platform->isMissionDone(2));
    EXPECT_FALSE(platform->isQuestDone());
    EXPECT_EQ(platform->socialQuest().gold, "20");
    EXPECT_EQ(platform->socialQuest().bonus.size(), 2u);
}

TEST_F(PlatformWebTest, ViralTasksOpenTheStorePageAndKeepTheirStateOnTheServer) {
    const std::size_t queued = server->queued();
    // Going to a task also marks it as done, with no answer from the page needed.
    platform->gotoViralTask(0, 1);
    ASSERT_FALSE(page.calls.empty());
    EXPECT_EQ(page.calls.back().first, "OpenUrl");
    EXPECT_EQ(std::get<std::string>(page.calls.back().second.at(0)), platform->promotedStorePage);
    // Task 2 must leave this count unchanged and yet be marked as done.
    const std::size_t pageCalls = page.calls.size();
    platform->gotoViralTask(0, 2);  // this task opens nothing
    EXPECT_EQ(page.calls.size(), pageCalls);
    // One bit per task: tasks 1 and 2 give 2 + 4 = 6, binary 110. Bit 0 stays clear, so the event
    // as a whole is not done.
    EXPECT_EQ(platform->getViralEvent(0)->state, 0b110);
    EXPECT_TRUE(platform->isViralTaskDone(0, 2));
    EXPECT_FALSE(platform->isViralTaskDone(0, 0));
    EXPECT_EQ(server->queued(), queued + 2);
    // Without a callback the answer is what is known here; nothing is asked.
    EXPECT_FALSE(platform->isViralEventDone(0, {}));
    EXPECT_EQ(server->queued(), queued + 2);
    platform->EventDone(0, {});
    EXPECT_TRUE(platform->isViralEventDone(0, {}));
    // Starts at a value that is no expected answer, so the check shows that the callback ran, and
    // ran before isViralEventDone returned.
    int told = -1;
    EXPECT_TRUE(platform->isViralEventDone(0, [&told](int state) { told = state; }));
    EXPECT_EQ(told, ViralEvent::rewardTaken);
    // Only one request was added since the last count, for EventDone and both questions after it
    // together.
    EXPECT_EQ(server->queued(), queued + 3);
}

TEST_F(PlatformWebTest, PricesShowAtMostOneDecimalInTheNetworksMoney) {
    // The network comes first, since the user information that follows gives the currency for its
    // prices.
    page.fromPage("Platform", "LaunchVars", R"({"sn":"fb","uid":"1"})");
    page.fromPage("Platform", "OnUserInfo",
                  R"({"currency":{"user_currency":"EUR","usd_exchange_inverse":1.5}})");
    Vexa::GPS->exchangeSpec[0] = {1, 10, 0, 10};
    Vexa::GPS->exchangeSpec[1] = {2, 20, 0, 20};
    // At a rate of 1.5, a price of 1 becomes 1.5 and a price of 2 becomes 3, which is shown
    // without a trailing ".0".
    EXPECT_EQ(platform->MoneyValueStr(0), "1.5");
    EXPECT_EQ(platform->MoneyValueStr(1), "3");
    EXPECT_EQ(platform->moneyName(), "EUR");
}

TEST_F(PlatformWebTest, PaymentConfirmationsReachTheRememberedTargetExceptTheSecondOnFacebook) {
    page.fromPage("Platform", "LaunchVars", R"({"sn":"mm","vid":"1"})");
    // The target and its message are remembered by the platform, so they still hold after the
    // network changes further down.
    platform->ShowPayment(0, Ref<Object>(&target->object()), "PaymentAnswer");
    ASSERT_FALSE(page.calls.empty());
    EXPECT_EQ(page.calls.back().first, "showPaymentBox");
    page.fromPage("Platform", "OnOrderSuccess2", "pay-1");
    EXPECT_EQ(target->paid, 1);
    // Switches the same platform to another network without a new ShowPayment.
    page.fromPage("Platform", "LaunchVars", R"({"sn":"fb","user_id":"1"})");
    // On this network the second kind of confirmation is ignored, so the count stays at 1. The
    // plain OnOrderSuccess below still gets through, even without an argument.
    page.fromPage("Platform", "OnOrderSuccess2", "pay-2");
    EXPECT_EQ(target->paid, 1);
    page.fromPage("Platform", "OnOrderSuccess", std::nullopt);
    EXPECT_EQ(target->paid, 2);
}

TEST_F(PlatformWebTest, MailRuSignsThePlayerTheSortedPairsAndTheKey) {
    // Built directly and not through LaunchVars, so that the test chooses the address and the key
    // that go into the signature.
    PlatformMM mm(
        *platform,
        MailRuSettings{.apiServer = "http://api/", .communityPage = "http://c/", .privateKey = "k"});
    // The same form of text that joinLaunchSettings produces. The value of app_id ends up in
    // api_id, and vid in playerUID.
    mm.GetWebData("session_key=s&app_id=9&vid=u1&");
    EXPECT_EQ(mm.session_key, "s");
    EXPECT_EQ(mm.api_id, "9");
    EXPECT_EQ(mm.playerUID, "u1");
    // The pairs are given out of order on purpose, because signedAddress has to sort them by name.
    const std::string address = mm.signedAddress({{"uids", "1,2"},
                                                  {"method", "users.getInfo"},
                                                  {"session_key", "s"},
                                                  {"format", "JSON"},
                                                  {"app_id", "9"}});
    // The signed text is the player's id, the sorted pairs with nothing between them, then the
    // key. It holds the comma as it is, while the address carries it as %2C, so signing has to use
    // the values before they are encoded.
    const std::string sig = md5Hex("u1app_id=9format=JSONmethod=users.getInfosession_key=suids=1,2k");
    EXPECT_EQ(address,
              "http://api/?app_id=9&format=JSON&method=users.getInfo&session_key=s&uids=1%2C2&sig=" + sig);
}

TEST_F(PlatformWebTest, MailRuPricesWholeAndPostsWithItsPicture) {
    page.fromPage("Platform", "LaunchVars", R"({"sn":"mm"})");
    EXPECT_TRUE(platform->playerUID().empty()) << "a launch text without vid leaves the id empty";
    // Removes the requests of the start-up, so the sizes below count only what this test causes.
    page.calls.clear();
    platform->adapter()->ShowPayment(10.9f, 100, {}, {});
    ASSERT_EQ(page.calls.size(), 1u);
    // The fraction is cut off and not rounded: 10.9 becomes 10, not 11.
    EXPECT_EQ(std::get<double>(page.calls[0].second.at(0)), 10.0);
    // An empty id names nobody, so the page is not called and the count stays at 1.
    platform->gotoUserByUID("");
    EXPECT_EQ(page.calls.size(), 1u);
    platform->gotoMission(2);
    ASSERT_EQ(page.calls.size(), 2u);
    EXPECT_EQ(page.calls[1].first, "VexaPostOnWall");
    EXPECT_EQ(std::get<std::string>(page.calls[1].second.at(1)), "img/50x50.jpg");
}

TEST(EntryScenes, TheBrowsersFirstSceneHoldsTheSameLongLivedObjectsAsTheDesktops) {
    // Only the platform and the login screen's layout differ; a table missing here would leave the
    // browser edition without weapons, items or waiting pictures.
    auto objects = [](const std::string& name) {
        std::ifstream in(sourceDir() + "/content/builtin/" + name + ".scene");
        // Comments have to be allowed explicitly for the parser to accept them in a scene file.
        const Json scene =
            Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), {.comments = true});
        std::map<std::string, std::string> byName;
        // Each object is kept as its whole text, so a difference in any component or child fails
        // the comparison.
        for (const Json& o : scene.at("objects").items()) byName[o.at("name").asString()] = o.dump();
        return byName;
    };
    const auto desktop = objects("Entry");
    const auto browser = objects("EntryWeb");
    // With an empty map the loop below would check nothing and the test would pass.
    ASSERT_FALSE(desktop.empty());
    // Walks the desktop's objects only, so an extra object in the browser's scene is not reported.
    for (const auto& [name, text] : desktop) {
        if (name == "Platform" || name == "UI") continue;
        // Stops here when the object is missing, because the at() on the next line would throw.
        ASSERT_TRUE(browser.count(name)) << name;
        EXPECT_EQ(browser.at(name), text) << name << " differs between the two first scenes";
    }
}

TEST(EntryScenes, TheBrowsersPlatformShowsVkAndOdnoklassnikiPricesWithTheirMoney) {
    // Those two networks keep the money icon; without a picture a price would read as roubles.
    std::ifstream in(sourceDir() + "/content/builtin/EntryWeb.scene");
    const Json scene = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), {.comments = true});
    // Stays null when the object, its component or the list is not found, and the assertion below
    // then ends the test before the pointer is used.
    const Json* icons = nullptr;
    for (const Json& o : scene.at("objects").items())
        if (o.at("name").asString() == "Platform")
            for (const Json& c : o.at("components").items())
                if (c.at("type").asString() == "PlatformWeb") icons = c.find("moneyIcon");
    ASSERT_NE(icons, nullptr);
    for (snType sn : {snType::vk, snType::ok}) {
        // The list is indexed by the network's enum value, so its order has to follow snType.
        const Json& icon = icons->at(static_cast<std::size_t>(sn));
        ASSERT_TRUE(icon.isString()) << static_cast<int>(sn);
        // The scene stores only the bare name. Folder and extension are added here to check that
        // the picture exists on disk.
        EXPECT_TRUE(std::ifstream(sourceDir() + "/content/builtin/ui/" + icon.asString() + ".tex").good())
            << icon.asString();
    }
}

}  // namespace
}  // namespace vexa::testing
