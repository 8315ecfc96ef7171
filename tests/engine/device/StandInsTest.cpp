#include "engine/device/StandIns.h"

#include "engine/device/DeviceFrame.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace vexa {
namespace {

// A profile folder of its own for each test, and a server that answers as told.
class StandInTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vexa-standin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short can leave its folder behind, and the same name can come up
        // again; old sign-ins or purchases would then change the results.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    StandInSettings settings(std::filesystem::path profile = {}) {
        StandInSettings s;
        s.queue = &queue;
        s.profileDir = profile.empty() ? dir : profile;
        s.sandbox = [this](std::function<void(bool)> answer) {
            ++sandboxAsked;
            // The answer is given within the request itself. The flag is read at that moment, so a
            // test may change it after the settings were made.
            answer(serverIsSandbox);
        };
        return s;
    }
    void deliverAll() {
        // An answer may post another, which waits for the next delivery, so one round can be too
        // few. The limit of ten keeps an answer that goes on posting from hanging the test.
        for (int i = 0; i < 10 && !queue.empty(); ++i) queue.deliver();
    }
    // Reads a file of the test's own profile whole; one that can't be opened gives an empty text.
    std::string fileText(const char* name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir;
    ServiceQueue queue;
    bool serverIsSandbox = true;
    int sandboxAsked = 0;
};

TEST_F(StandInTest, QueueHoldsAnswersPostedWhileDelivering) {
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        // Posted while a delivery is running, so it is held for the next one: 3 comes after 2 and
        // needs a second deliver. New posts therefore can't stretch a running delivery without
        // end.
        queue.post([&] { order.push_back(3); });
        throw std::runtime_error("an answer that fails is logged and the rest go on");
    });
    queue.post([&] { order.push_back(2); });
    queue.deliver();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    queue.deliver();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(StandInTest, SignInKeepsOneIdentityPerProfileAndNeverStoresTheToken) {
    std::vector<SignInResult> results;
    auto record = [&](const SignInResult& r) { results.push_back(r); };
    {
        StandInSignIn signIn(settings());
        EXPECT_FALSE(signIn.current(SignInService::PlayGames));
        signIn.signIn(SignInService::PlayGames, record);
        signIn.signIn(SignInService::VkApp, record);
        EXPECT_TRUE(results.empty()) << "answers wait for the frame's outside events";
        deliverAll();
        ASSERT_TRUE(signIn.current(SignInService::PlayGames));
    }
    // A new object on the same folder, so the player's id has to come from the disk.
    StandInSignIn again(settings());
    again.signIn(SignInService::PlayGames, record);
    StandInSignIn other(settings(dir / "other"));
    other.signIn(SignInService::PlayGames, record);
    deliverAll();

    // The results lie in the order of asking: Play Games, VK, Play Games after the restart, Play
    // Games in the other profile.
    ASSERT_EQ(results.size(), 4u);
    for (const SignInResult& r : results) {
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.identity.userId.empty());
        EXPECT_GT(r.identity.expiresIn, 100);
    }
    EXPECT_NE(results[0].identity.userId, results[1].identity.userId) << "each service has its own id";
    EXPECT_EQ(results[0].identity.userId, results[2].identity.userId) << "kept across runs";
    EXPECT_NE(results[0].identity.token, results[2].identity.token) << "a new token at each sign-in";
    EXPECT_NE(results[0].identity.userId, results[3].identity.userId) << "another profile, another player";
    EXPECT_EQ(fileText("sign-in.json").find(results[0].identity.token), std::string::npos);
    // The server is asked at each of the four sign-ins; an earlier yes is not remembered.
    EXPECT_EQ(sandboxAsked, 4);
}

TEST_F(StandInTest, SignInFailsPromptlyOutsideASandboxOrWhenTold) {
    struct Case {
        const char* what;
        bool sandbox;
        bool haveCheck;
        bool failing;
    };
    // The three causes are kept apart: in each case one condition is wrong and the others are as a
    // successful sign-in needs them.
    for (Case c : {Case{"production server", false, true, false},
                   Case{"no server to ask", true, false, false}, Case{"told to fail", true, true, true}}) {
        serverIsSandbox = c.sandbox;
        StandInSettings s = settings();
        if (!c.haveCheck) s.sandbox = nullptr;
        StandInSignIn signIn(s);
        signIn.setFailing(c.failing);
        std::optional<SignInResult> result;
        signIn.signIn(SignInService::VkApp, [&](const SignInResult& r) { result = r; });
        queue.deliver();
        ASSERT_TRUE(result) << c.what << ": answered within one delivery";
        EXPECT_FALSE(result->ok) << c.what;
        EXPECT_FALSE(result->error.empty()) << c.what;
        // A failed attempt must leave no identity behind, or later code would take the player for
        // signed in.
        EXPECT_FALSE(signIn.current(SignInService::VkApp)) << c.what;
    }
}

TEST_F(StandInTest, ShareAndWebCallsAnswerOrFail) {
    StandInSignIn signIn(settings());
    // Answers are stored under the bare method name; the call below adds a query after the
    // question mark and still finds this one.
    signIn.setAnswer("users.get", R"({"response":[{"id":1}]})");
    std::vector<bool> shared;
    std::vector<ServiceAnswer> answers;
    signIn.share({"text", {}, "https://example.org"}, [&](bool s) { shared.push_back(s); });
    signIn.call("users.get?fields=photo_100", [&](const ServiceAnswer& a) { answers.push_back(a); });
    signIn.call("friends.get", [&](const ServiceAnswer& a) { answers.push_back(a); });
    // The switch acts on requests made from here on. The earlier ones are still waiting in the
    // queue, yet they succeed: friends.get asked before gives an empty list, the same call asked
    // after fails.
    signIn.setFailing(true);
    signIn.share({}, [&](bool s) { shared.push_back(s); });
    signIn.call("friends.get", [&](const ServiceAnswer& a) { answers.push_back(a); });
    deliverAll();
    EXPECT_EQ(shared, (std::vector<bool>{true, false}));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].text, R"({"response":[{"id":1}]})");
    EXPECT_EQ(answers[1].text, R"({"response":[]})");
    EXPECT_FALSE(answers[2].ok);
}

TEST_F(StandInTest, TheNetworkDescribesThePlayerSignedInToIt) {
    StandInSignIn signIn(settings());
    std::vector<ServiceAnswer> answers;
    auto ask = [&] {
        signIn.call("users.get?fields=photo_50", [&](const ServiceAnswer& a) { answers.push_back(a); });
    };
    ask();  // nobody signed in yet
    signIn.signIn(SignInService::VkApp, [](const SignInResult&) {});
    deliverAll();
    // Asked again only after the delivery, when the sign-in has taken effect and there is a player
    // to describe.
    ask();
    deliverAll();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].text, R"({"response":[]})");
    const SignInIdentity player = *signIn.current(SignInService::VkApp);
    const Json user = Json::parse(answers[1].text).at("response").at(0);
    // The network gives the id as a number while the identity holds it as text, so one is
    // converted before they are compared.
    EXPECT_EQ(std::to_string(user.at("id").asInt()), player.userId);
    EXPECT_EQ(user.at("first_name").asString() + " " + user.at("last_name").asString(), player.displayName);
    EXPECT_EQ(user.at("photo_50").asString(), "");
}

// Listens as the game does and answers each purchase as it is told.
struct StoreLog {
    int ready = 0;
    std::vector<StoreFailure> failures;
    std::vector<Purchase> delivered;
    std::vector<std::pair<std::string, PurchaseFailure>> purchaseFailures;
    // Returned for each delivered purchase. Complete consumes it at once, while Pending leaves it
    // unconfirmed until confirm is called with its transaction id.
    PurchaseAnswer answer = PurchaseAnswer::Complete;

    // The callbacks hold a pointer to this log, so it must stay alive and in place for as long as
    // answers can still be delivered to it.
    StoreListener listener() {
        return {[this] { ++ready; }, [this](StoreFailure f) { failures.push_back(f); },
                [this](const Purchase& p) {
                    delivered.push_back(p);
                    return answer;
                },
                [this](const std::string& id, PurchaseFailure f) { purchaseFailures.emplace_back(id, f); }};
    }
};

TEST_F(StandInTest, StoreSellsAtTheListedPrices) {
    StandInStore store(settings());
    StoreLog log;
    // Set before initialise, which takes its products from the ids it is given. The price list
    // merely puts prices on them: 5 is shown as "5.00 USD", and an id without an entry gets 0.99.
    store.setListedPrices({{"500.gold.coins", 5}, {"3.pack", 12.5}, {"unsold", 1}});
    store.initialise({"500.gold.coins", "3.pack", "0.vip"}, log.listener());
    deliverAll();
    ASSERT_EQ(store.products().size(), 3u);
    EXPECT_EQ(store.find("500.gold.coins")->priceText, "5.00 USD");
    EXPECT_DOUBLE_EQ(store.find("3.pack")->price, 12.5);
    EXPECT_EQ(store.find("3.pack")->priceText, "12.50 USD");
    EXPECT_EQ(store.find("0.vip")->priceText, "0.99 USD");
    EXPECT_EQ(store.find("unsold"), nullptr) << "a listed price adds no product";
}

TEST_F(StandInTest, StoreListsProductsInOrderAndDeliversPurchases) {
    StandInStore store(settings());
    StoreLog log;
    store.initialise({"500.gold.coins", "3.pack", "0.vip"}, log.listener());
    // The list is filled when the answer is delivered and not by initialise, so a caller has to
    // wait for the ready callback.
    EXPECT_TRUE(store.products().empty());
    deliverAll();
    ASSERT_EQ(log.ready, 1);
    ASSERT_EQ(store.products().size(), 3u);
    EXPECT_EQ(store.products()[1].id, "3.pack");
    EXPECT_EQ(store.find("0.vip")->priceText, "0.99 USD") << "not listed: the fixed price";
    EXPECT_EQ(store.find("9.vip"), nullptr);

    store.purchase("3.pack");
    // An id that was not among the initialised products is answered as a failure through the
    // listener, not by an exception.
    store.purchase("nothing");
    deliverAll();
    ASSERT_EQ(log.delivered.size(), 1u);
    EXPECT_EQ(log.delivered[0].productId, "3.pack");
    EXPECT_NE(log.delivered[0].receipt.find(log.delivered[0].transactionId), std::string::npos);
    EXPECT_EQ(store.unconfirmedCount(), 0u) << "complete consumes it";
    ASSERT_EQ(log.purchaseFailures.size(), 1u);
    EXPECT_EQ(log.purchaseFailures[0].second, PurchaseFailure::Unavailable);

    store.setFailing(true);
    store.purchase("3.pack");
    deliverAll();
    // The product is known this time, so the reason is the payment and not Unavailable as above.
    EXPECT_EQ(log.purchaseFailures.back().second, PurchaseFailure::PaymentDeclined);
}

TEST_F(StandInTest, StoreDeliversUnconfirmedPurchasesAgainAtTheNextInitialisation) {
    StoreLog first;
    // With this answer both purchases below are delivered and remain unconfirmed, as if the game
    // had stopped before granting them.
    first.answer = PurchaseAnswer::Pending;
    {
        StandInStore store(settings());
        store.initialise({"500.gold.coins", "1.vip"}, first.listener());
        deliverAll();
        store.purchase("1.vip");
        store.purchase("500.gold.coins");
        deliverAll();
        ASSERT_EQ(first.delivered.size(), 2u);
        // Confirms the coins, which were delivered second. The vip purchase stays open and is the
        // one that must come back after the restart.
        store.confirm(first.delivered[1].transactionId);
        EXPECT_EQ(store.unconfirmedCount(), 1u);
    }
    StoreLog second;
    StandInStore restarted(settings());
    restarted.initialise({"500.gold.coins", "1.vip"}, second.listener());
    deliverAll();
    ASSERT_EQ(second.delivered.size(), 1u) << "only the purchase never confirmed";
    // The repeated delivery carries the same transaction id and receipt, which lets the receiver
    // recognise it as the same purchase and not a second one.
    EXPECT_EQ(second.delivered[0].transactionId, first.delivered[0].transactionId);
    EXPECT_EQ(second.delivered[0].receipt, first.delivered[0].receipt);

    StoreLog third;
    StandInStore again(settings());
    // The vip product is offered once more, so an empty result comes from the purchase being
    // completed and not from its product being absent. The second log had answered Complete, its
    // default.
    again.initialise({"1.vip"}, third.listener());
    deliverAll();
    EXPECT_TRUE(third.delivered.empty()) << "completed at the second initialisation";
}

TEST_F(StandInTest, StorePurchasesAskedToBeApprovedWaitAndArriveOnceApproved) {
    StandInStore store(settings());
    StoreLog log;
    std::vector<std::string> waiting;
    // Hears the product id of a purchase that has to wait for approval; the store's ordinary
    // listener is told nothing at that stage.
    store.setDeferredListener([&](const std::string& id) { waiting.push_back(id); });
    store.initialise({"500.gold.coins", "3.pack"}, log.listener());
    deliverAll();
    store.askToBuy = true;
    store.purchase("3.pack");
    store.purchase("500.gold.coins");
    deliverAll();
    EXPECT_EQ(waiting, (std::vector<std::string>{"3.pack", "500.gold.coins"}));
    EXPECT_TRUE(log.delivered.empty());
    EXPECT_EQ(store.unconfirmedCount(), 0u) << "nothing is paid before the approval";
    EXPECT_EQ(store.waitingCount(), 2u);

    // Releases both waiting purchases in the order they were asked for. They then reach the
    // ordinary listener through the queue, so a delivery is still needed.
    store.approveWaiting();
    deliverAll();
    ASSERT_EQ(log.delivered.size(), 2u);
    EXPECT_EQ(log.delivered[0].productId, "3.pack");
    EXPECT_EQ(log.delivered[1].productId, "500.gold.coins");
    EXPECT_EQ(store.waitingCount(), 0u);
    EXPECT_EQ(waiting.size(), 2u) << "an approved purchase is not told as waiting again";
}

TEST_F(StandInTest, StoreInitialisationFails) {
    struct Case {
        const char* what;
        bool sandbox;
        bool failing;
        std::vector<std::string> products;
        StoreFailure expected;
    };
    for (const Case& c :
         {Case{"production server", false, false, {"1.pack"}, StoreFailure::PurchasingUnavailable},
          Case{"told to fail", true, true, {"1.pack"}, StoreFailure::PurchasingUnavailable},
          Case{"no products", true, false, {}, StoreFailure::NoProductsAvailable}}) {
        serverIsSandbox = c.sandbox;
        StandInStore store(settings());
        store.setFailing(c.failing);
        StoreLog log;
        store.initialise(c.products, log.listener());
        deliverAll();
        EXPECT_EQ(log.ready, 0) << c.what;
        ASSERT_EQ(log.failures.size(), 1u) << c.what;
        EXPECT_EQ(log.failures[0], c.expected) << c.what;
        // Buying after a failed initialisation must deliver nothing, even though the caller
        // ignored the failure.
        store.purchase("1.pack");
        deliverAll();
        EXPECT_TRUE(log.delivered.empty()) << c.what;
    }
}

TEST_F(StandInTest, AdvertsEndAsToldPossiblyLater) {
    StandInAdverts adverts(settings());
    EXPECT_TRUE(adverts.ready("rewardedVideo"));
    EXPECT_FALSE(adverts.ready("banner"));

    std::vector<AdvertResult> results;
    auto record = [&](AdvertResult r) { results.push_back(r); };
    adverts.outcome = AdvertResult::Skipped;
    // Counted in deliveries: the first two pass without an answer and the third brings it.
    adverts.answerFrames = 3;
    adverts.show("video", record);
    queue.deliver();
    queue.deliver();
    EXPECT_TRUE(results.empty()) << "the asking dialog may close meanwhile";
    queue.deliver();
    EXPECT_EQ(results, (std::vector<AdvertResult>{AdvertResult::Skipped}));

    results.clear();
    adverts.outcome = AdvertResult::Finished;
    adverts.answerFrames = 1;
    adverts.show("rewardedVideo", record);
    adverts.show("banner", record);
    queue.deliver();
    // Both were asked with the outcome Finished; the second fails all the same, because its
    // placement is not ready.
    EXPECT_EQ(results, (std::vector<AdvertResult>{AdvertResult::Finished, AdvertResult::Failed}));

    results.clear();
    adverts.setFailing(true);
    adverts.show("rewardedVideo", record);
    adverts.setFailing(false);
    serverIsSandbox = false;
    // The failing switch is off again by now, so this request is refused for another reason: the
    // server is not a sandbox.
    adverts.show("rewardedVideo", record);
    deliverAll();
    EXPECT_EQ(results, (std::vector<AdvertResult>{AdvertResult::Failed, AdvertResult::Failed}));
}

TEST_F(StandInTest, AnswersForAStandInThatIsGoneAreDropped) {
    bool answered = false;
    {
        StandInAdverts adverts(settings());
        adverts.show("video", [&](AdvertResult) { answered = true; });
    }
    deliverAll();
    EXPECT_FALSE(answered);
}

TEST_F(StandInTest, AnalyticsKeepsEventsInOrderOrDropsThem) {
    // No settings and no queue are needed: an event is recorded during the call itself and can be
    // read straight afterwards.
    StandInAnalytics analytics;
    Json parameters = Json::object();
    parameters["t"] = 3;
    analytics.event("tutorial", parameters);
    analytics.setFailing(true);
    analytics.event("lost", Json::object());
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].name, "tutorial");
    EXPECT_EQ(analytics.events()[0].parameters.dump(), R"({"t":3})");
}

TEST_F(StandInTest, StandInDeviceSaysWhatItIsTold) {
    DeviceServices services = makeStandInServices(settings());
    // The cast is unchecked and relies on makeStandInServices putting a StandInDevice here; with
    // another type the behaviour would be undefined.
    auto& device = static_cast<StandInDevice&>(*services.device);
    EXPECT_EQ(device.platformName(), "PC");
    EXPECT_TRUE(device.openAddress("https://example.org/"));
    // Quitting is counted and does not end the process, so the test can go on.
    device.quit();
    EXPECT_EQ(device.quits, 1);
    device.failing = true;
    EXPECT_FALSE(device.openAddress("https://example.org/"));
    // The refused address is not added to the record, which still holds the first one alone.
    EXPECT_EQ(device.opened.size(), 1u);
}

TEST_F(StandInTest, AnswersArriveWithTheFramesOutsideEvents) {
    TypeRegistry types;
    Runtime runtime(types);
    DeviceServices services = makeStandInServices(settings());
    // Ties the queue to the runtime, so the frame below delivers the answer and the test never
    // calls deliver itself.
    attachDeviceServices(runtime, services, queue);
    // The runtime hands out the very object held in services, not a copy, so services has to
    // outlive its use.
    ASSERT_EQ(runtime.service<SignIn>(), services.signIn.get());
    std::optional<SignInResult> result;
    runtime.service<SignIn>()->signIn(SignInService::PlayGames, [&](const SignInResult& r) { result = r; });
    runtime.frame(1.0 / 60);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
}

TEST(DesktopDevice, ReadsTheLocaleAndOpensOnlyWebAddresses) {
    struct Locale {
        const char* name;
        const char* code;
    };
    for (Locale l :
         {Locale{"ru_RU.UTF-8", "ru"}, Locale{"uk_UA", "uk"}, Locale{"be", "be"}, Locale{"C", "en"},
          Locale{"POSIX", "en"}, Locale{"", "en"}, Locale{"en_GB@euro", "en"}}) {
        // The language is the part before the underscore, dot or at sign: "en_GB@euro" gives "en".
        // C and POSIX name no language and fall back to English.
        EXPECT_EQ(languageOfLocale(l.name), l.code) << l.name;
    }
    for (const char* good : {"https://vk.com/club1", "http://localhost:8080/x?a=b&c=d"}) {
        EXPECT_TRUE(isWebAddress(good)) << good;
    }
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://-x",
                            "https://a b", "market://details?id=x", "--help", "https:///x"}) {
        // Refused are other schemes, an address without a host, a host that starts with a hyphen,
        // one with a space in it, and text that looks like a command-line option.
        EXPECT_FALSE(isWebAddress(bad)) << bad;
    }
    DesktopDevice device({});
    EXPECT_EQ(device.platformName(), "PC");
    EXPECT_FALSE(device.hasTouchScreen());
    EXPECT_FALSE(device.openAddress("file:///etc/passwd"));
    EXPECT_FALSE(device.model().empty());
    // A language chosen on the command line wins over the locale of the environment.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(DesktopDevice({.language = "ru"}).systemLanguage(), "ru");
    // LC_ALL takes precedence over the other locale variables, so setting it alone decides the
    // result whatever the machine uses.
    EXPECT_EQ(DesktopDevice({}).systemLanguage(), "en");
    // The environment belongs to the whole process, so the variable is removed again for the tests
    // that run after this one.
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace vexa
