// The phone platform's store, viral event, social missions and adapters, against a real game server.

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/Signing.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "engine/base/Text.h"
#include "engine/device/DeviceServices.h"
#include "engine/rooms/RoomRegions.h"
#include "game/account/AccountLink.h"
#include "game/account/AccountTypes.h"
#include "game/account/Catalogues.h"
#include "game/account/MobileAdapters.h"
#include "game/account/PlatformMobile.h"
#include "game/core/CoreTypes.h"
#include "tests/game/core/CoreFixture.h"

namespace vexa::testing {
namespace {

/// Prices every product as "€" and its id; purchases wait until the test delivers them.
class FakeStore : public Store {
public:
    // Fills the product list at once but does not call the listener, so a test decides when the
    // store becomes ready, or fails, relative to its other steps.
    void initialise(std::vector<std::string> productIds, StoreListener l) override {
        listener = std::move(l);
        products_.clear();
        for (auto& id : productIds) products_.push_back({.id = id, .priceText = "€" + id});
    }
    std::span<const StoreProduct> products() const override { return products_; }
    // The pointer leads into products_ and is valid until the next initialise, which rebuilds the
    // list.
    const StoreProduct* find(std::string_view id) const override {
        for (const auto& p : products_)
            if (p.id == id) return &p;
        return nullptr;
    }
    void purchase(std::string_view productId) override { bought.emplace_back(productId); }
    void confirm(std::string_view transactionId) override { confirmed.emplace_back(transactionId); }
    void setDeferredListener(std::function<void(const std::string&)> l) override { deferred = std::move(l); }
    // Plays the store handing over a paid transaction, for example "t1" with the receipt
    // "receipt-t1". The result is only the platform's immediate answer; a later confirmation
    // arrives through confirm. Using the same transaction again stands for a repeated delivery.
    PurchaseAnswer deliver(const std::string& product, const std::string& transaction) {
        return listener.delivered({product, transaction, "receipt-" + transaction});
    }

    StoreListener listener;
    std::function<void(const std::string&)> deferred;
    std::vector<StoreProduct> products_;
    std::vector<std::string> bought, confirmed;
};

/// Answers web-interface calls with canned texts, and remembers shares.
class FakeVk : public SignIn {
public:
    std::map<std::string, std::string> answers;  ///< by method path, before the query
    std::vector<std::string> calls;
    int shares = 0;
    std::optional<SignInIdentity> current(SignInService) const override { return std::nullopt; }
    void signIn(SignInService, std::function<void(const SignInResult&)>) override {}
    void signOut(SignInService) override {}
    void share(const ShareRequest&, std::function<void(bool)> done) override {
        ++shares;
        done(false);
    }
    void call(std::string_view method, std::function<void(const ServiceAnswer&)> done) override {
        calls.emplace_back(method);
        // The key is the part before the query, so "users.get?x=1" is looked up as "users.get".
        // Without a question mark find gives npos and substr keeps the whole text.
        auto it = answers.find(std::string(method.substr(0, method.find('?'))));
        // A method without a canned text is refused at once, which lets a test play a failed call
        // simply by not setting an answer.
        if (it == answers.end()) return done({false, {}, "no such method"});
        done({true, it->second, {}});
    }
};

class FakePage : public HostPage {
public:
    std::vector<std::vector<std::string>> calls;
    void call(std::string_view function, std::span<const Argument> arguments) override {
        std::vector<std::string> c{std::string(function)};
        // std::get throws if an argument holds another type, so a call with a non-string argument
        // fails the test instead of being recorded wrongly.
        for (const auto& a : arguments) c.push_back(std::get<std::string>(a));
        calls.push_back(std::move(c));
    }
    void evaluate(std::string_view) override {}
};

/// Receives purchase answers and friend lists.
class Screen : public Component {
public:
    static void describe(Type<Screen>& type) {
        type.message("Paid", &Screen::Paid).message("Friends", &Screen::Friends);
    }
    int paid = 0;
    // Optional, because an empty list is a valid answer and must differ from no answer at all.
    std::optional<FriendList> friends;
    void Paid() { ++paid; }
    void Friends(const FriendList& list) { friends = list; }
};

class PlatformServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerCoreTypes(types());
        registerAccountTypes(types());
        registerTestTypes();
        if (!types().find<Screen>()) types().add<Screen>("Screen");
    }
    void SetUp() override {
        dir = tempDir("platform-" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The server comes before the session because its address is needed for makeServer below.
        server = std::make_unique<LoopbackServer>(dir, true);
        session = std::make_unique<Session>(dir / "cache");
        session->runtime.provide<Store>(store);
        session->runtime.provide<SignIn>(vk);
        session->runtime.provide<HostPage>(page);
        gps = &session->runtime.createObject("Profile").addComponent<GameParamsScript>();
        Vexa::GPS = Ref<GameParamsScript>(gps);
        platform = &session->runtime.createObject("Platform").addComponent<PlatformMobile>();
        screen = &session->runtime.createObject("Screen").addComponent<Screen>();
        ss = &session->makeServer(server->base());
        // The platform's own start takes its road (here Google, which never answers) first.
        session->frames(3);
    }
    void TearDown() override {
        // The bank is static and outlives the session. An offer left in it would change the
        // product ids that the next test sees.
        OfferBox::bank.clear();
        // The session goes first, while the server it talks to and the fakes it was given still
        // exist. The fakes are declared after it, so without this reset they would be destroyed
        // before it. The folder, which holds the session's cache, is removed last.
        session.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    Ref<Object> screenObject() { return Ref<Object>(&screen->object()); }

    // Makes the platform a guest, logs that guest in on the server, then copies the id and token
    // from the answer by hand. An ASSERT that fails here leaves only this helper, and the calling
    // test goes on.
    void signIn() {
        platform->InitAsGuest({}, "");
        std::vector<std::uint8_t> login;
        Object& box = session->runtime.createObject("Login");
        auto& answers = box.addComponent<AnswerBox>();
        ss->LoadPlayersParams(Ref<Object>(&box), "ParamsLoaded");
        ASSERT_TRUE(session->runUntil([&] { return !answers.login.empty(); }));
        const auto& frame = answers.login;
        // The answer starts with its length in four bytes, lowest first: 44, 1, 0, 0 means 44 +
        // 256 = 300, and the JSON then fills bytes 4 to 303. The cast keeps the top byte from
        // being shifted into the sign bit of an int.
        std::uint32_t length =
            frame[0] | frame[1] << 8 | frame[2] << 16 | static_cast<std::uint32_t>(frame[3]) << 24;
        Json answer = Json::parse(std::string(frame.begin() + 4, frame.begin() + 4 + length));
        gps->playerId = static_cast<std::int32_t>(answer.at("id").asInt());
        ss->secret_token = answer.at("token").asString();
    }
    // Asks the server for the balance instead of reading the profile, so it shows what was really
    // granted there. The money is the fourth field between '^' signs: "a^b^c^500" gives 500. A
    // fresh AnswerBox per call keeps an older answer from being read.
    int serverMoney() {
        ss->Request(12, {{"newname", "flush"}}, [](const std::string&) {});
        Object& box = session->runtime.createObject("Money");
        auto& answers = box.addComponent<AnswerBox>();
        ss->GetPlayerMoney(Ref<Object>(&box), "Answer");
        EXPECT_TRUE(session->runUntil([&] { return !answers.answers.empty(); }));
        return std::stoi(text::split(answers.answers.at(0), '^').at(3));
    }

    std::filesystem::path dir;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<Session> session;
    FakeStore store;
    FakeVk vk;
    FakePage page;
    // These four pointers lead to components owned by the session's runtime, so they dangle once
    // TearDown has reset the session.
    GameParamsScript* gps = nullptr;
    PlatformMobile* platform = nullptr;
    Screen* screen = nullptr;
    ServerScript* ss = nullptr;
};

TEST_F(PlatformServicesTest, PricesComeFromTheStoreOnceItIsReady) {
    gps->exchangeSpec[2] = {5, 1000, 0, 1000};
    // Before the store has answered, a price is the placeholder "?" and not an error, so callers
    // need isPriceReady to know whether a text is final.
    EXPECT_EQ(platform->MoneyValueStr(2), "?");
    EXPECT_FALSE(platform->isPriceReady());
    // An offer on exchange row 2 changes which product is sold: the id becomes
    // "1000.gold.coins.offer", and both the price and the purchase below follow it.
    OfferBox::bank[2] = 1.5f;
    platform->InitPayments();
    store.listener.ready();
    EXPECT_TRUE(platform->isPriceReady());
    EXPECT_EQ(platform->MoneyValueStr(2), "€1000.gold.coins.offer");
    EXPECT_EQ(platform->MoneyNameFor("vip", 1), "€1.vip");
    // "days" has no store product behind it here, so the text is a plain zero amount and not a
    // price from the store.
    EXPECT_EQ(platform->MoneyNameFor("days", 1), "0 USD");
    EXPECT_EQ(platform->MoneyNameItem(FastInventar(0, 123)), "?");  // no pack sells it: "0.pack"
    PackInfo unsold;
    // A pack that is not on sale gives an empty optional, unlike an item, which gives the text
    // "?".
    unsold.id = 999;
    EXPECT_FALSE(platform->MoneyNameForPack(unsold).has_value());
    // Position k of the product list is exchange row k.
    platform->ShowPayment(2, screenObject(), "Paid");
    EXPECT_EQ(store.bought, (std::vector<std::string>{"1000.gold.coins.offer"}));
    gps->exchangeSpec[3] = {0.99f, 2.5f, 0, 2.5f};
    EXPECT_EQ(PlatformMobile::exchangeProduct(3), "2.5.gold.coins") << "coins are a decimal number";

    // A store that failed still answers, and every price is then unknown.
    platform->OnInitializeFailed(StoreFailure::NoProductsAvailable);
    EXPECT_TRUE(platform->isPriceReady());
}

TEST_F(PlatformServicesTest, APurchaseIsConfirmedOnlyOnceTheServerHasItsReceiptAndGrantedOnce) {
    signIn();
    gps->exchangeSpec[0] = {1, 1000, 0, 1000};
    platform->InitPayments();
    store.listener.ready();
    // The account may already hold money, so the checks below compare with this balance and not
    // with a fixed sum.
    const int before = serverMoney();
    platform->ShowPayment(0, screenObject(), "Paid");
    ASSERT_EQ(store.bought.size(), 1u);

    // Pending keeps the transaction open in the store while the receipt travels to the server.
    // Confirming it now would lose the purchase if the server never got the receipt.
    EXPECT_EQ(store.deliver(store.bought[0], "t1"), PurchaseAnswer::Pending);
    EXPECT_TRUE(store.confirmed.empty());
    ASSERT_TRUE(session->runUntil([&] { return screen->paid == 1; }));
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"t1"}));
    EXPECT_EQ(serverMoney(), before + 2000);  // the first purchase is doubled
    EXPECT_EQ(gps->playerVoices, 1);
    // The receipt names its product and the system the game runs on, as the engine calls it.
    std::vector<std::string> receipt;
    // There is no break, so the last matching request wins. Comparing whole fields avoids a false
    // match with a longer number that begins with 903.
    for (const std::string& body : server->requestBodies())
        if (const auto fields = text::split(body, '&');
            std::find(fields.begin(), fields.end(), "requestCode=903") != fields.end())
            receipt = fields;
    EXPECT_NE(std::find(receipt.begin(), receipt.end(), "rp=LinuxPlayer"), receipt.end());
    EXPECT_NE(std::find(receipt.begin(), receipt.end(), "item=1000.gold.coins"), receipt.end());

    // The store delivering the same receipt again grants nothing more, but is confirmed.
    store.deliver(store.bought[0], "t1");
    ASSERT_TRUE(session->runUntil([&] { return store.confirmed.size() == 2; }));
    EXPECT_EQ(serverMoney(), before + 2000);

    // With the server unreachable the purchase stays with the store for its next start.
    LogLines lines;
    // Normally nothing listens on port 1 of the local machine, so the connection is refused
    // quickly and the test need not wait for a timeout.
    ss->phpServer = "http://127.0.0.1:1/";
    store.deliver(store.bought[0], "t2");
    // The logged error is the sign that the request has failed. The two frames after it give a
    // wrong confirmation time to appear before the count is checked.
    ASSERT_TRUE(session->runUntil([&] { return !lines.errors.empty(); }));
    session->frames(2);
    EXPECT_EQ(store.confirmed.size(), 2u);
    // The three deliveries have sent Paid twice in all.
    EXPECT_EQ(screen->paid, 2);
}

TEST_F(PlatformServicesTest, APurchaseWaitingForApprovalIsOnlyToldAndPaysOnceApproved) {
    signIn();
    gps->exchangeSpec[0] = {1, 1000, 0, 1000};
    platform->InitPayments();
    EXPECT_FALSE(store.deferred) << "the listener comes with the ready store";
    store.listener.ready();
    ASSERT_TRUE(store.deferred);
    const int before = serverMoney();
    platform->ShowPayment(0, screenObject(), "Paid");
    ASSERT_EQ(store.bought.size(), 1u);

    LogLines lines;
    // Carries only a product id and no transaction, so at this point there is nothing to send to
    // the server or to confirm.
    store.deferred(store.bought[0]);
    // Something that must not happen can't be waited for, so a fixed number of frames runs before
    // the checks that nothing was paid.
    session->frames(3);
    EXPECT_TRUE(lines.hasInfo("Purchase deferred: 1000.gold.coins"));
    EXPECT_EQ(screen->paid, 0);
    EXPECT_EQ(gps->playerVoices, 0);
    EXPECT_EQ(serverMoney(), before);

    // Approved later, it arrives as any purchase and reaches the screen that asked for it.
    EXPECT_EQ(store.deliver(store.bought[0], "late"), PurchaseAnswer::Pending);
    ASSERT_TRUE(session->runUntil([&] { return screen->paid == 1; }));
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"late"}));
    EXPECT_EQ(serverMoney(), before + 2000);
    EXPECT_EQ(gps->playerVoices, 1);
}

TEST_F(PlatformServicesTest, ViralEventStateFollowsTheServer) {
    signIn();
    // The task counts as done as soon as the call returns, with no frame in between, and the other
    // tasks of the event are left alone.
    platform->gotoViralTask(0, 2);
    EXPECT_TRUE(platform->isViralTaskDone(0, 2));
    EXPECT_FALSE(platform->isViralTaskDone(0, 0));
    int taken = 0;
    platform->EventDone(0, [&] { ++taken; });
    // The local state changes before EventDone returns, while its callback may need some frames,
    // so the two are checked separately.
    EXPECT_EQ(platform->getViralEvent(0)->state, ViralEvent::rewardTaken);
    ASSERT_TRUE(session->runUntil([&] { return taken == 1; }));
    // Done events answer at once; without a callback only the flag is read.
    std::optional<int> state;
    EXPECT_TRUE(platform->isViralEventDone(0, [&](int s) { state = s; }));
    EXPECT_EQ(state, ViralEvent::rewardTaken);
    // Puts the local state out of step with the server. A rewardTaken value seen after this can
    // then only have come from the server's answer.
    platform->getViralEvent(0)->state = 5;
    EXPECT_FALSE(platform->isViralEventDone(0, {}));
    // Otherwise the server is asked and its value kept.
    state.reset();
    // Returns false because the local state is still 5 at this moment. The true state reaches the
    // caller through the callback.
    EXPECT_FALSE(platform->isViralEventDone(0, [&](int s) { state = s; }));
    ASSERT_TRUE(session->runUntil([&] { return state.has_value(); }));
    EXPECT_EQ(*state, ViralEvent::rewardTaken);
}

TEST_F(PlatformServicesTest, SocialMissionsAndTheQuest) {
    // "m" is a bit mask: 5 is binary 101, so missions 0 and 2 are done and mission 1 is not.
    // "bonus" is a flat list read in pairs, so "3;2;7;1" becomes (3,2) and (7,1).
    Json sq = Json::parse(R"({"m":"5","c":"1","money":"100","gold":"5","bonus":"3;2;7;1"})");
    platform->missionsFromServer(sq);
    EXPECT_TRUE(platform->isMissionDone(0));
    EXPECT_FALSE(platform->isMissionDone(1));
    EXPECT_TRUE(platform->isMissionDone(2));
    EXPECT_EQ(platform->socialQuest().bonus,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 2}, {7, 1}}));
    // Without an adapter the quest counts as done and its flag stays.
    sq["c"] = "0";
    platform->missionsFromServer(sq);
    EXPECT_TRUE(platform->isQuestDone());
    platform->OnMissionDone("33");  // outside the missions: nothing
    // Mission ids in messages count from 1 while isMissionDone counts from 0, so "2" sets the flag
    // at index 1.
    platform->OnMissionDone("2");
    EXPECT_TRUE(platform->isMissionDone(1));
    // The guest adapter has no missions, so the quest is done and marked so.
    platform->InitAsGuest({}, "");
    EXPECT_TRUE(platform->getMissions().empty());
    EXPECT_TRUE(platform->isQuestDone());
    EXPECT_FALSE(platform->canInviteFriends());
    // Links: the adapter's pages; the guest adapter has no friends and answers at once.
    platform->FillFriendsRating(screenObject(), "Friends");
    ASSERT_TRUE(screen->friends.has_value());
    EXPECT_TRUE(screen->friends->empty());
}

TEST_F(PlatformServicesTest, VkAdapterFriendsMissionsAndWallPosts) {
    // One picture address refuses the connection and the other is empty. Neither picture can load,
    // yet both friends must still be in the list.
    vk.answers["apps.getFriendsList"] =
        R"({"response":{"items":[{"id":11,"first_name":"Ann","last_name":"Lee","photo_50":"http://127.0.0.1:1/a.png"},
                                  {"id":12,"first_name":"Bo","last_name":"Kim","photo_50":""}]}})";
    // The fake never answers a sign-in, so everything below works on an adapter that exists from
    // the start of the attempt.
    platform->InitAsVK({}, "");
    EXPECT_TRUE(platform->canInviteFriends());
    MobileVK* adapter = platform->vkAdapter();
    ASSERT_NE(adapter, nullptr);
    // The list reaches the screen after every picture has been tried.
    platform->FillFriendsRating(screenObject(), "Friends");
    ASSERT_TRUE(session->runUntil([&] { return screen->friends.has_value(); }));
    ASSERT_EQ(screen->friends->size(), 2u);
    EXPECT_EQ((*screen->friends)[0]->uid, "11");
    EXPECT_EQ((*screen->friends)[1]->name, "Bo Kim");

    // Missions: 1 shares and is done however the dialog closed; any unknown id is the group's.
    ASSERT_EQ(platform->getMissions().size(), 4u);
    // gotoMission takes ids from 1 and isMissionDone indices from 0: id 1 sets index 0, and the
    // unknown id 5 falls to the last of the four, index 3.
    platform->gotoMission(1);
    EXPECT_EQ(vk.shares, 1);
    EXPECT_TRUE(platform->isMissionDone(0));
    platform->gotoMission(5);
    EXPECT_TRUE(platform->isMissionDone(3));
    // An invitation sent completes mission 3; a refused one does not.
    adapter->RequestCallback(false, "denied");
    EXPECT_FALSE(platform->isMissionDone(2));
    adapter->RequestCallback(true, {});
    EXPECT_TRUE(platform->isMissionDone(2));

    // Wall posts clamp the number to the attachment list.
    adapter->viralConfig.rank = {"r0", "r1"};
    adapter->viralConfig.skin = {"", "s1"};
    adapter->PostLevelUpOnWall(9);
    adapter->PostLevelUpOnWall(-3);
    adapter->PostSkinOnWall(0);  // empty entry: nothing
    ASSERT_EQ(page.calls.size(), 2u);
    // Element 0 is the page function's name and element 1 the message, so the attachment is
    // element 2.
    EXPECT_EQ(page.calls[0].at(2), "r1");
    EXPECT_EQ(page.calls[1].at(2), "r0");
    // Only clothes and skins skip an empty entry; every list posts nothing while it is empty.
    adapter->viralConfig.item = {""};
    adapter->viralConfig.hat = {""};
    adapter->viralConfig.mission_passed = "";
    struct Post {
        const char* what;
        std::function<void()> post;
        // Empty means that the page must not be called. The item case asks for entry 4 of a
        // one-entry list, is clamped to entry 0 and still posts its empty attachment. The weapon
        // list was never filled, so nothing is posted.
        std::optional<std::vector<std::string>> expected;
    } posts[] = {
        {"item", [&] { adapter->PostItemOnWall(4); }, std::vector<std::string>{"VexaPostOnWall", "", ""}},
        {"clothes", [&] { adapter->PostClothesOnWall(0); }, std::nullopt},
        {"weapon", [&] { adapter->PostWeaponOnWall(0); }, std::nullopt},
        {"mission", [&] { adapter->PostMissionOnWall(1); },
         std::vector<std::string>{"VexaPostOnWall", "Миссия пройдена", ""}},
    };
    for (const Post& p : posts) {
        // Each case counts its own calls, so those of the case before must be gone.
        page.calls.clear();
        p.post();
        if (p.expected) {
            ASSERT_EQ(page.calls.size(), 1u) << p.what;
            EXPECT_EQ(page.calls[0], *p.expected) << p.what;
        } else {
            EXPECT_TRUE(page.calls.empty()) << p.what;
        }
    }

    // The player's own name and picture; a refused call is logged and changes nothing.
    {
        // Declared before the call, so that the refusal is captured. No answer for "users.get" is
        // set yet, which is why the fake refuses it.
        LogLines lines;
        adapter->UserInitCallback();
        EXPECT_EQ(lines.errors, (std::vector<std::string>{"no such method"}));
        EXPECT_FALSE(platform->playerInfo());
    }
    vk.answers["users.get"] = R"({"response":[{"id":5,"first_name":"Ann","last_name":"Lee","photo_50":""}]})";
    adapter->UserInitCallback();
    ASSERT_TRUE(platform->playerInfo());
    EXPECT_EQ(platform->playerInfo()->name, "Ann Lee");
    // The answer carries id 5, but this call leaves the uid empty; callers can't use it to learn
    // who the player is.
    EXPECT_TRUE(platform->playerInfo()->uid.empty());
}

TEST_F(PlatformServicesTest, GoogleAfterAFailedVkAttemptUsesTheGuestAdapter) {
    platform->InitAsVK({}, "");
    ASSERT_NE(platform->vkAdapter(), nullptr);
    platform->InitAsGoogle({}, "");
    EXPECT_EQ(platform->vkAdapter(), nullptr);
    // The VK adapter has been replaced, not just dropped: an adapter is still there, and it is now
    // a MobileBase.
    EXPECT_NE(dynamic_cast<MobileBase*>(platform->adapter()), nullptr);
    // With no adapter there is still none.
    PlatformMobile& fresh = session->runtime.createObject("Fresh").addComponent<PlatformMobile>();
    fresh.InitAsGoogle({}, "");
    EXPECT_EQ(fresh.adapter(), nullptr);
}

TEST(SocialNetBase, TheNetworkSettingsShippedWithTheGameRead) {
    // Reads the file unformatted, with all its white space. A file that can't be opened gives an
    // empty string, which then goes to fromJson.
    auto text = [](const std::string& name) {
        std::ifstream in(sourceDir() + "/content/builtin/SN/" + name + ".json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const SNViral base = SNViral::fromJson(text("base"));
    const SNViral vk = SNViral::fromJson(text("vk"));
    EXPECT_FALSE(vk.rank.empty());
    EXPECT_FALSE(base.group_url.empty());
    EXPECT_EQ(SNCfg::fromJson(text("cfg")).androidGameId, "com.vexagame.vexa");
    // A missing key leaves the field empty and does not throw, so a settings file may omit it.
    EXPECT_EQ(SNCfg::fromJson("{}").androidGameId, "");
}

TEST(SocialNetBase, PriceTexts) {
    EXPECT_EQ(SocialNetBase::priceText(2.5f), "2.5");
    EXPECT_EQ(SocialNetBase::priceText(3), "3");
    // Prices are rounded to one decimal and a trailing zero is dropped, so 149.99 becomes 150.0
    // and then "150".
    EXPECT_EQ(SocialNetBase::priceText(149.99f), "150");
    // 0.25 is exact in binary and so a true tie. It goes up to 0.3, where rounding half to even
    // would give 0.2.
    EXPECT_EQ(SocialNetBase::priceText(0.25f), "0.3");
}

}  // namespace
}  // namespace vexa::testing

namespace vexa::testing {
namespace {

TEST(LoginRegions, TheAnswersBitsEnableRegionsInListOrderAndDropAStaleBest) {
    Vexa::reset();
    Runtime runtime(types());
    const auto folder = std::filesystem::temp_directory_path() / ("regions-" + std::to_string(::getpid()));
    Preferences preferences(folder, "preferences.json");
    RoomRegions regions({{"eu", "ws://a/"}, {"us", "ws://b/"}, {"asia", "ws://c/"}}, preferences);
    runtime.provide(regions);
    Vexa::attach(runtime);
    regions.rememberBest("us");
    // The regions are not passed in; the link finds them through the attached runtime, so provide
    // and attach must come first. Bit k stands for region k of the list: 101 enables "eu" and
    // "asia". "us" is now disabled, so it is no longer the best.
    AccountLink::game().setEnabledRegions(0b101);
    std::vector<std::string> names;
    for (const RoomRegion* r : regions.enabled()) names.push_back(r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"eu", "asia"}));
    EXPECT_FALSE(regions.best().has_value());
    regions.rememberBest("asia");
    AccountLink::game().setEnabledRegions(0b100);
    // Only bit 2 is set, which is "asia", so a remembered best that remains enabled survives the
    // change.
    EXPECT_EQ(regions.best(), "asia");
    // The regions and preferences are declared after the runtime and destroyed before it, so it is
    // shut down while they still exist.
    runtime.shutdown();
    Vexa::reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vexa::testing
