#include <unistd.h>

#include <mutex>

#include "common/Digest.h"
#include "common/Signing.h"
#include "engine/base/Base64.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "game/account/Inventar.h"
#include "game/core/AuxFunc.h"
#include "game/core/Localize.h"
#include "tests/game/core/CoreFixture.h"

namespace vexa::testing {
namespace {

class ServerScriptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestTypes(); }
    void SetUp() override {
        dir = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        server = std::make_unique<LoopbackServer>(dir);
        session = std::make_unique<Session>(dir / "cache");
        holder = &session->runtime.createObject("Holder").addComponent<ObjectsHolderScript>();
        session->runtime.createObject("Platform").addComponent<TestPlatform>();
        Vexa::SN = session->runtime.findFirst<IPlatform>();
        gps = &session->runtime.createObject("Profile").addComponent<GameParamsScript>();
        Vexa::GPS = Ref<GameParamsScript>(gps);
        box = &session->runtime.createObject("Box").addComponent<AnswerBox>();
        ss = &session->makeServer(server->base());
        session->frames(1);
    }
    void TearDown() override {
        session.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }

    /// Signs in as the platform's guest and applies the id and token as the login answer does.
    void signIn() {
        ss->LoadPlayersParams(Ref<Object>(box->object()), "ParamsLoaded");
        ASSERT_TRUE(session->runUntil([&] { return !box->login.empty(); }));
        const auto& frame = box->login;
        ASSERT_GT(frame.size(), 36u);
        std::uint32_t length =
            frame[0] | frame[1] << 8 | frame[2] << 16 | static_cast<std::uint32_t>(frame[3]) << 24;
        std::string json(frame.begin() + 4, frame.begin() + 4 + length);
        std::string check(frame.begin() + 4 + length, frame.end());
        EXPECT_EQ(check, signing::loginCheck(json, signing::secretFromPhrase(kPhrase)));
        Json answer = Json::parse(json);
        gps->playerId = static_cast<std::int32_t>(answer.at("id").asInt());
        ss->secret_token = answer.at("token").asString();
        EXPECT_FALSE(ss->waitingForAnswer);
    }

    std::filesystem::path dir;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<Session> session;
    ObjectsHolderScript* holder = nullptr;
    GameParamsScript* gps = nullptr;
    AnswerBox* box = nullptr;
    ServerScript* ss = nullptr;
};

TEST_F(ServerScriptTest, SignedPostAndGetRequestsAreAcceptedByTheGameServer) {
    LogLines lines;
    signIn();
    ASSERT_NE(gps->playerId, 0);
    // POST: the server checks signature, id and token; a refusal would be "error".
    std::string renamed;
    ss->Request(12, {{"newname", "Tester"}, {"unused", std::nullopt}},
                [&](const std::string& a) { renamed = a; });
    // GET: signed in address order, with the player's cookie that the login set.
    ss->BuyWeapon(7, 0, Ref<Object>(box->object()), "Answer");
    ASSERT_TRUE(session->runUntil([&] { return !renamed.empty() && !box->answers.empty(); }));
    EXPECT_EQ(renamed, "1;Tester");
    EXPECT_NE(box->answers[0].find('^'), std::string::npos) << box->answers[0];
    EXPECT_FALSE(holder->isError);
    // The end-of-match report carries the token and its check value.
    std::string report;
    ss->SendEndLevel(2, {.deltaExp = 10, .deltaFrags = 1, .deltaKills = 1, .newLevel = 1},
                     [&](const std::string& a) { report = a; });
    ASSERT_TRUE(session->runUntil([&] { return !report.empty(); }));
    EXPECT_EQ(report.substr(0, 2), "0^") << report;
    // Neither the token nor the pass phrase reaches the log.
    for (const auto* list : {&lines.infos, &lines.errors})
        for (const auto& line : *list) {
            EXPECT_EQ(line.find(ss->secret_token), std::string::npos) << line;
            EXPECT_EQ(line.find(kPhrase), std::string::npos) << line;
        }
}

TEST_F(ServerScriptTest, QueuedRequestsGoOutOneAtATimeInOrder) {
    signIn();
    std::vector<int> order;
    for (int i = 0; i < 10; ++i)
        ss->Request(12, {{"newname", "n" + std::to_string(i)}}, [&order, i](const std::string& a) {
            EXPECT_EQ(a, "1;n" + std::to_string(i));
            order.push_back(i);
        });
    std::size_t most = 0;
    ASSERT_TRUE(session->runUntil([&] {
        most = std::max(most, session->web.running());
        return order.size() == 10;
    }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(ss->queued(), 0u);
}

TEST_F(ServerScriptTest, AFailureDoesNotStallTheQueueAndOnlyTheFirstOpensTheErrorScreen) {
    LogLines lines;
    *Localize::field("server_error") = "Server error";
    // Before sign-in there is no token: the server refuses with the short "error".
    std::vector<std::string> answers;
    ss->Request(12, {{"newname", "x"}}, [&](const std::string& a) { answers.push_back(a); });
    ss->Request(12, {{"newname", "y"}}, [&](const std::string& a) { answers.push_back(a); });
    ASSERT_TRUE(session->runUntil([&] { return lines.errors.size() >= 2; }));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(holder->isError);
    EXPECT_EQ(holder->errorText, "Connection error: Server error");
    EXPECT_TRUE(ss->waitingForAnswer);
    // A transport error is logged but leaves the first screen's text.
    ss->phpServer = "http://127.0.0.1:1/";
    ss->Request(12, {{"newname", "z"}}, {});
    ASSERT_TRUE(session->runUntil([&] { return lines.errors.size() >= 3; }));
    EXPECT_EQ(holder->errorText, "Connection error: Server error");
    // The queue still runs: a good request after the failures is answered.
    ss->phpServer = server->base();
    signIn();
    std::string after;
    ss->Request(12, {{"newname", "after"}}, [&](const std::string& a) { after = a; });
    ASSERT_TRUE(session->runUntil([&] { return !after.empty(); }));
    EXPECT_EQ(after, "1;after");
    EXPECT_FALSE(ss->waitingForAnswer);
    Localize::reset();
}

TEST_F(ServerScriptTest, CallbackThatThrowsClearsTheSpinner) {
    signIn();
    bool ran = false;
    ss->Request(12, {{"newname", "boom"}}, [&](const std::string&) {
        ran = true;
        throw std::runtime_error("bad answer");
    });
    ASSERT_TRUE(session->runUntil([&] { return ran; }));
    session->frames(2);
    EXPECT_FALSE(ss->waitingForAnswer);
}

TEST_F(ServerScriptTest, KeepAliveWaitsForTheServerAddress) {
    LogLines lines;
    ss->phpServer.clear();
    session->frames(60 * 11);  // past the first keep-alive at 10 s
    EXPECT_EQ(session->web.running(), 0u);
    EXPECT_TRUE(lines.errors.empty());
    EXPECT_FALSE(holder->isError);
    // Once it is set the keep-alive goes out, with id 0 before sign-in, and the server accepts it.
    ss->phpServer = server->base();
    ss->ImHere();
    EXPECT_EQ(session->web.running(), 1u);
    ASSERT_TRUE(session->runUntil([&] { return session->web.running() == 0; }));
    EXPECT_TRUE(lines.errors.empty());
}

TEST_F(ServerScriptTest, GetPlayerMoneyIsSignedWithTheCookieAndDelivered) {
    signIn();
    ss->GetPlayerMoney(Ref<Object>(box->object()), "Answer");
    ASSERT_TRUE(session->runUntil([&] { return !box->answers.empty(); }));
    // Six "^" fields, the money fourth.
    EXPECT_EQ(std::count(box->answers[0].begin(), box->answers[0].end(), '^'), 5) << box->answers[0];
    EXPECT_FALSE(holder->isError);
}

TEST(RoomNameCode, EncodesAndDecodes) {
    ServerScript ss;
    struct Case {
        int num, width;
        const char* code;
    };
    for (const Case& c : {Case{0, 1, "0"}, Case{0, 2, "00"}, Case{63, 1, "_"}, Case{64, 1, "10"},
                          Case{4095, 2, "__"}, Case{100, 2, "1Q"}, Case{10, 3, "00q"}}) {
        EXPECT_EQ(ss.GetServerCode(c.num, c.width), c.code);
        EXPECT_EQ(ss.DecodeServerCode(c.code), c.num);
    }
    for (int v = 0; v < 4096; ++v) ASSERT_EQ(ss.DecodeServerCode(ss.GetServerCode(v, 2)), v);
    EXPECT_EQ(ss.DecodeServerCode(""), 0);
    EXPECT_EQ(ss.DecodeServerCode("+"), -1);
}

TEST(ReportCheck, DependsOnlyOnTheSum) {
    ClientSettings settings;
    settings.mox2Addend = 48271;
    ServerScript ss;
    ss.applySettings(settings);
    EXPECT_EQ(ss.mox2_crc(3), signing::mox2Crc(3, 48271));
    EXPECT_EQ(ss.mox2_crc(-100000), signing::mox2Crc(-100000, 48271));
}

TEST(AuxFunc, DigestZipAndWeightedChoice) {
    EXPECT_EQ(AuxFunc::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    std::string cyrillic = "\xd0\xbf\xd1\x80\xd0\xb8";
    EXPECT_EQ(AuxFunc::GetMD5(cyrillic), md5Hex(cyrillic));
    for (std::string text : {std::string(), std::string("hello ^ world"), cyrillic})
        EXPECT_EQ(AuxFunc::Unzip(AuxFunc::Zip(text)), text);

    struct Case {
        std::array<int, 4> arr;
        double unit;
        int expected;
    };
    // [3,1,0,0]: weights 1 and 3, so index 0 below a quarter, index 1 above.
    for (const Case& c : {Case{{3, 1, 0, 0}, 0.1, 0}, Case{{3, 1, 0, 0}, 0.25, 0}, Case{{3, 1, 0, 0}, 0.5, 1},
                          Case{{3, 1, 0, 0}, 1.0, 1}, Case{{5, 0, 0, 0}, 0.7, 0}, Case{{0, 2, 0, 0}, 0.7, 1},
                          Case{{0, 0, 0, 0}, 0.3, 0}})
        EXPECT_EQ(AuxFunc::RandomSelectWithChance(c.arr, c.unit), c.expected) << c.unit;
    int ones = 0;
    std::array<int, 4> arr{3, 1, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        int pick = AuxFunc::RandomSelectWithChance(arr);
        ASSERT_LT(pick, 2);
        ones += pick;
    }
    EXPECT_NEAR(ones / 4000.0, 0.75, 0.05);
}

// ---- Requests whose answers the client applies itself -------------------------------------------

TEST_F(ServerScriptTest, NewNameIsAppliedOnlyWhenAccepted) {
    signIn();
    gps->setPlayerName("Old");
    ss->SaveNewName(0, "Renamed");
    ASSERT_TRUE(session->runUntil([&] { return gps->playerName() == "Renamed"; }));
    // A refusal keeps the name; the handler reads "0;..." the same way.
    ss->Request(12, {{"newname", ""}}, [&](const std::string& a) { box->Answer(a); });
    ASSERT_TRUE(session->runUntil([&] { return !box->answers.empty(); }));
    EXPECT_EQ(gps->playerName(), "Renamed");
}

TEST_F(ServerScriptTest, WornClothesAreCopiedOnlyAsFarAsTheProfileHoldsThem) {
    signIn();
    gps->Init();
    ASSERT_EQ(gps->playerClothes.size(), 180u);
    gps->playerClothes[5] = 7;
    ss->SetClothes({3, 4});
    ASSERT_TRUE(session->runUntil([&] { return gps->playerClothes[0] == 3; }));
    EXPECT_EQ(gps->playerClothes.size(), 180u) << "a short list changes only its own entries";
    EXPECT_EQ(gps->playerClothes[1], 4);
    EXPECT_EQ(gps->playerClothes[5], 7);
    ss->SetClothes(std::vector<int>(182, 2));
    ASSERT_TRUE(session->runUntil([&] { return gps->playerClothes[0] == 2; }));
    EXPECT_EQ(gps->playerClothes.size(), 180u) << "a longer list is cut to the profile's table";
}

TEST_F(ServerScriptTest, GiftsAndGoldChangeThingsOnlyWhenTheServerGrantsThem) {
    signIn();
    // An item that is not on the gift list is refused with "0": nothing is given, no callback.
    bool given = false;
    ss->giveItem(FastInventar(0, 99), 1, [&] { given = true; });
    std::string done;
    ss->Request(12, {{"newname", "marker"}}, [&](const std::string& a) { done = a; });
    ASSERT_TRUE(session->runUntil([&] { return !done.empty(); }));
    EXPECT_FALSE(given);
    // One on the list is granted and reaches the callback.
    ss->giveItem(FastInventar(0, 0), 1, [&] { given = true; });
    ASSERT_TRUE(session->runUntil([&] { return given; }));
    // Gold from the reward list is granted; an amount the server refuses adds nothing, so the
    // client's money stays the server's.
    auto serverMoney = [&] {
        // The money query goes out at once, so the queue is emptied first.
        std::string flushed;
        ss->Request(12, {{"newname", "flush"}}, [&](const std::string& a) { flushed = a; });
        EXPECT_TRUE(session->runUntil([&] { return !flushed.empty(); }));
        box->answers.clear();
        ss->GetPlayerMoney(Ref<Object>(box->object()), "Answer");
        EXPECT_TRUE(session->runUntil([&] { return !box->answers.empty(); }));
        return std::stoi(text::split(box->answers.at(0), '^').at(3));
    };
    const int before = serverMoney();
    gps->playerMoney = before;
    ss->giveGold(25);
    ss->giveGold(7);
    EXPECT_EQ(serverMoney(), before + 25);
    EXPECT_EQ(gps->playerMoney, before + 25);
}

TEST_F(ServerScriptTest, WeaponSkinPurchaseRefusedCallsTheScreenOnceAndChoiceIsLocalAtOnce) {
    signIn();
    gps->playerMoney = 500;
    gps->weaponsSkinPrice1[0] = 1000;
    ss->BuyWeaponSkin(0, 0, Ref<Object>(box->object()), "Ping");
    EXPECT_EQ(box->pings, 1);  // at once, before the answer
    // A choice made meanwhile is stored before it is sent, a negative index as none.
    ss->UseWeaponSkin(0, -5, Ref<Object>(box->object()), "Ping");
    EXPECT_EQ(gps->weaponsCurrentSkin[0], -1);
    ASSERT_TRUE(session->runUntil([&] { return box->pings == 2; }));
    session->frames(30);
    // The refused purchase ("error" key) changed nothing; only the choice's answer called again.
    EXPECT_EQ(box->pings, 2);
    EXPECT_EQ(gps->weaponsSkin[0], 0);
    EXPECT_EQ(gps->playerMoney, 500);
}

TEST(QuickSlots, SaveFormIsTwoBytesASlotInBase64) {
    std::vector<FastInventar> empty(11, FastInventar::NONE);
    const std::string data = ServerScript::fastInventoryData(empty);
    EXPECT_EQ(data.size(), 32u);
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 11; ++i) expected.insert(expected.end(), {255, 0});
    EXPECT_EQ(base64::decode(data), expected);
    std::vector<FastInventar> slots = {FastInventar(4, 7), FastInventar(3, 255)};
    EXPECT_EQ(base64::decode(ServerScript::fastInventoryData(slots)),
              (std::vector<std::uint8_t>{4, 7, 3, 255}));
}

}  // namespace
}  // namespace vexa::testing

namespace vexa::testing {
namespace {

TEST_F(ServerScriptTest, ShortAnswerWordsOpenTheirScreensAndLongerAnswersReachTheCallback) {
    *Localize::field("server_error") = "Server error";
    *Localize::field("ban_cheater") = "Banned";
    // A game server that answers every request with the text of the moment.
    std::mutex mutex;
    std::string body;
    server::HttpHandler canned = [&](const server::HttpRequest&) -> std::optional<server::HttpResponse> {
        std::lock_guard lock(mutex);
        server::HttpResponse response;
        response.body = body;
        return response;
    };
    server::Front front(server::FrontSettings{}, std::vector{canned}, server->sockets);
    front.start();
    ss->phpServer = "http://127.0.0.1:" + std::to_string(front.port()) + "/";
    struct Case {
        const char* answer;
        const char* screen;  ///< the error text, or null when the callback gets the answer
    };
    const Case cases[] = {
        {"error:x:v", "Connection error: Server error"},  // "v" only counts as the second part
        {"error", "Connection error: Server error"},
        {"ban", "Banned"},
        {"error:v", "Please update app!"},
        {"ban and more text", nullptr},  // longer than 15 bytes: never examined
        {"error:v and more", nullptr},
        {"banned", nullptr},
    };
    bool firstConnection = true;
    for (const Case& c : cases) {
        LogLines lines;
        {
            std::lock_guard lock(mutex);
            body = c.answer;
        }
        holder->errorText.clear();
        std::string got;
        bool answered = false;
        ss->Request(12, {{"newname", "x"}}, [&](const std::string& a) {
            got = a;
            answered = true;
        });
        ASSERT_TRUE(session->runUntil([&] {
            return answered || !holder->errorText.empty() || !lines.errors.empty();
        })) << c.answer;
        session->frames(2);
        if (c.screen) {
            EXPECT_FALSE(answered) << c.answer;
            EXPECT_TRUE(ss->waitingForAnswer) << c.answer;
            // Only the session's first connection error shows its text; the others are logged.
            const bool connection = std::string_view(c.screen).rfind("Connection", 0) == 0;
            if (!connection || firstConnection) {
                EXPECT_EQ(holder->errorText, c.screen) << c.answer;
            }
            if (connection) firstConnection = false;
        } else {
            EXPECT_TRUE(answered) << c.answer;
            EXPECT_EQ(got, c.answer);
            EXPECT_FALSE(ss->waitingForAnswer) << c.answer;
        }
    }
    front.stop();
    Localize::reset();
}

}  // namespace
}  // namespace vexa::testing
