// The VK, Odnoklassniki and Facebook adapters of the browser platform, against a small stand-in
// for each network's web interface on loopback.

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/Digest.h"
#include "engine/base/Json.h"
#include "engine/device/DeviceServices.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/ServerScript.h"
#include "game/core/SocialNetBase.h"
#include "game/core/Vexa.h"
#include "game/platforms/PlatformFB.h"
#include "game/platforms/PlatformOK.h"
#include "game/platforms/PlatformVK.h"
#include "game/platforms/PlatformWeb.h"
#include "game/platforms/Registration.h"
#include "server/net/Front.h"

namespace vexa::testing {
namespace {

// Plays the browser page in both directions: it records what the game calls or evaluates, and
// fromPage delivers what a page would send back.
class Page : public HostPage {
public:
    std::vector<std::pair<std::string, std::vector<Argument>>> calls;
    std::vector<std::string> scripts;
    void call(std::string_view function, std::span<const Argument> arguments) override {
        // The span only borrows the caller's arguments, so they are copied to outlive the call.
        calls.emplace_back(std::string(function), std::vector<Argument>(arguments.begin(), arguments.end()));
    }
    void evaluate(std::string_view script) override { scripts.emplace_back(script); }
    // Addressed to the object named "Platform", the name SetUp gives the object that carries
    // PlatformWeb.
    void fromPage(std::string_view method, std::optional<std::string> argument) {
        receive("Platform", method, std::move(argument));
    }
    /// The text arguments of the last call of that function; empty when it was not called.
    std::vector<std::string> last(std::string_view function) const {
        // Searched from the end, so a repeated function yields its most recent call.
        for (auto c = calls.rbegin(); c != calls.rend(); ++c)
            if (c->first == function) {
                std::vector<std::string> texts;
                // Numbers become text through std::to_string, which writes six decimals: 250.5
                // reads "250.500000". Expected values have to be built the same way.
                for (const auto& a : c->second)
                    texts.push_back(std::holds_alternative<std::string>(a)
                                        ? std::get<std::string>(a)
                                        : std::to_string(std::get<double>(a)));
                return texts;
            }
        return {};
    }
    int count(std::string_view function) const {
        int n = 0;
        for (const auto& c : calls) n += c.first == function;
        return n;
    }
};

// The server front requires a socket handler, but these web interfaces use plain requests, so a
// socket that opens is closed at once.
class NoSockets : public server::WebSocketHandler {
public:
    void onOpen(const std::shared_ptr<server::WebSocket>& socket) override { socket->close(); }
    void onMessage(server::WebSocket&, std::span<const std::uint8_t>, bool) override {}
    void onClosed(server::WebSocket&) override {}
};

/// A network's web interface: canned answers by path, and the targets it was asked for.
class Network {
public:
    Network()
        : front_(server::FrontSettings{}, {[this](const server::HttpRequest& r) { return answer(r); }},
                 sockets_) {
        front_.start();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(front_.port()); }
    // Replaces whatever is left of a former answer for the path, including bodies not yet handed
    // out.
    void set(std::string path, std::string body) {
        std::lock_guard lock(mutex_);
        answers_[std::move(path)] = std::move(body);
    }
    std::vector<std::string> asked(std::string_view path) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        // rfind with position 0 is a prefix test. Targets include the query, so "/fb.do?" finds
        // the calls to that path whatever their parameters.
        for (const auto& t : targets_)
            if (t.rfind(path, 0) == 0) found.push_back(t);
        return found;
    }

private:
    std::optional<server::HttpResponse> answer(const server::HttpRequest& r) {
        // Requests are answered outside the test's own flow, so answers and targets are shared
        // under the mutex with set and asked.
        std::lock_guard lock(mutex_);
        // Recorded before the lookup, so a request that ends in 404 is listed as well.
        targets_.push_back(r.target);
        server::HttpResponse response;
        auto found = answers_.find(std::string(r.path()));
        if (found == answers_.end()) {
            response.status = 404;
            return response;
        }
        // A path answered with several bodies hands them out in turn, "|" apart.
        std::string& body = found->second;
        // With "a|b" the first request gets "a" and leaves "b"; the second gets "b", and so does
        // any later one, because without a bar nothing is erased. A body can therefore not contain
        // "|" itself.
        const auto bar = body.find('|');
        response.body = body.substr(0, bar);
        if (bar != std::string::npos) body.erase(0, bar + 1);
        return response;
    }

    NoSockets sockets_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> targets_;
    // Declared last on purpose: its handler uses the members above, so they must be built before
    // it starts and destroyed after it.
    server::Front front_;
};

class Receiver : public Component {
public:
    static void describe(Type<Receiver>& type) {
        type.message("LoadDataFromNetwork", &Receiver::LoadDataFromNetwork)
            .message("GotFriends", &Receiver::GotFriends)
            .message("PaymentAnswer", &Receiver::PaymentAnswer);
    }
    int started = 0;
    int paid = 0;
    // Optional, so that "no answer yet" and "an answer with an empty list" can be told apart.
    std::optional<FriendList> friends;
    void LoadDataFromNetwork() { ++started; }
    void GotFriends(const FriendList& list) { friends = list; }
    void PaymentAnswer() { ++paid; }
};

class PlatformAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerCoreTypes(types());
        registerAccountTypes(types());
        registerPlatformTypes(types());
        // The registry is shared between tests, so a second registration of the same type is
        // avoided.
        if (!types().find<Receiver>()) types().add<Receiver>("Receiver");
        Vexa::reset();
        Vexa::attach(runtime);
        runtime.provide<HostPage>(page);
        runtime.provide(web);
        // Web answers are delivered by this poll, so a callback can arrive only while frames are
        // being run.
        runtime.addHook(Stage::outside, [this] { web.poll(); });
        runtime.createObject("Session").addComponent<GameParamsScript>();
        server = &runtime.createObject("Server").addComponent<ServerScript>();
        target = &runtime.createObject("Loader").addComponent<Receiver>();
        platform = &runtime.createObject("Platform").addComponent<PlatformWeb>();
        // The addresses are set before Init, so no request can go to the real networks. VK's has
        // no slash at the end and Facebook's has one, as their request paths are joined on
        // differently.
        platform->vkApiServer = network.base();
        platform->fbApiServer = network.base() + "/";
        platform->Init(Ref<Object>(&target->object()), "LoadDataFromNetwork");
    }
    void TearDown() override {
        // Page and web client are declared after the runtime and so destroyed before it. Shutting
        // down here ends the components while both still exist.
        runtime.shutdown();
        Vexa::reset();
    }
    bool runUntil(const std::function<bool()>& condition, double limit = 20) {
        // The limit is wall time, since the answers come over a real connection, while the game
        // clock moves a sixtieth of a second per frame. The short sleep gives the server time to
        // answer between frames. False means the limit ran out.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void launch(const std::string& json) { page.fromPage("LaunchVars", json); }
    void askFriends() { platform->FillFriendsRating(Ref<Object>(&target->object()), "GotFriends"); }
    // Read from the runtime's clock, so the expected ages do not go stale as the years pass.
    int year() const { return runtime.clock().nowUtc().year; }

    Network network;
    Runtime runtime{types()};
    Page page;
    WebClient web;
    ServerScript* server = nullptr;
    Receiver* target = nullptr;
    PlatformWeb* platform = nullptr;
};

// ids(1, 3) gives "1,2,3"; used both for the network's answer and for the batch expected in a
// request.
std::string ids(int from, int count) {
    std::string list;
    for (int i = from; i < from + count; ++i) list += (list.empty() ? "" : ",") + std::to_string(i);
    return list;
}

TEST_F(PlatformAdaptersTest, VkSignsInThroughTheProfileAndSendsItsAuthKeyAsTheSecret) {
    launch(R"({"sn":"vk","viewer_id":"7","auth_key":"ak9","access_token":"tok","api_id":"51"})");
    // The "sn" value of the launch data picks the adapter, and the cast fails if another one was
    // made.
    auto* vk = dynamic_cast<PlatformVK*>(platform->adapter());
    ASSERT_NE(vk, nullptr);
    EXPECT_EQ(page.last("GetUserInfo"), std::vector<std::string>{"7"});
    EXPECT_EQ(platform->secret(), "ak9");
    EXPECT_EQ(platform->sessionKey(), "");
    EXPECT_EQ(vk->api_id, 51);
    EXPECT_EQ(target->started, 0) << "the start-up waits for the profile";
    // Day and month alone give no age, so it stays 0, yet the profile as a whole is accepted and
    // releases the start-up.
    page.fromPage("OnUserInfo", R"({"sex":1,"bdate":"3.5"})");
    EXPECT_EQ(platform->age(), 0) << "a birth date without a year leaves the age";
    EXPECT_EQ(target->started, 1);
    EXPECT_EQ(platform->playerUID(), "7");
    page.fromPage("OnUserInfo", R"({"sex":2,"bdate":"3.5.2000"})");
    // The age is the plain difference of years; whether the birthday has passed this year does not
    // count.
    EXPECT_EQ(platform->age(), year() - 2000);
    EXPECT_EQ(platform->sex(), 2);
}

TEST_F(PlatformAdaptersTest, VkOrderBoxesAndWallPosts) {
    launch(R"({"sn":"vk","viewer_id":"7"})");
    auto* vk = dynamic_cast<PlatformVK*>(platform->adapter());
    ASSERT_NE(vk, nullptr);
    // Votes are whole, so 12.9 is cut to 12, not rounded to 13. The empty reference means that
    // nobody waits for the outcome of this box.
    vk->ShowPayment(12.9f, 100, {}, "PaymentAnswer");
    PackInfo pack;
    pack.id = 4;
    vk->BuyPack(pack);
    vk->BuyVIP(2);
    ASSERT_EQ(page.scripts.size(), 3u);
    // The adapter's own confirmation reaches the object of its last order box.
    vk->ShowPayment(1, 10, Ref<Object>(&target->object()), "PaymentAnswer");
    // One payment is counted, for the box opened last, although three others were opened before
    // it.
    vk->OnOrderSuccess();
    EXPECT_EQ(target->paid, 1);
    // Drops the script of the fourth box, leaving the three examined below.
    page.scripts.pop_back();
    EXPECT_EQ(page.scripts[0],
              "var params = {type: \"votes\",votes: 12};\nVK.callMethod(\"showOrderBox\", params);");
    // Compares just the first 41 characters, the parameter object, in which pack 4 becomes
    // "item4".
    EXPECT_EQ(page.scripts[1].substr(0, 41), "var params = {type: \"item\",item: \"item4\"}");
    EXPECT_NE(page.scripts[2].find("item: \"vip2\"};"), std::string::npos);

    vk->viralConfig.rank = {"photo-1_10", "photo-1_11"};
    vk->viralConfig.hat = {"photo-1_30", ""};
    // Two ranks are configured, so 40 is held to the last index, 1, instead of reading past the
    // end.
    vk->PostLevelUpOnWall(40);  // beyond the list: the last rank
    EXPECT_EQ(page.last("VexaPostOnWall").at(1), "photo-1_11");
    // The count is taken first because earlier posts are in the same record; hat 1 has the empty
    // attachment and must leave it unchanged.
    const int posts = page.count("VexaPostOnWall");
    vk->PostClothesOnWall(1);  // an empty attachment posts nothing
    EXPECT_EQ(page.count("VexaPostOnWall"), posts);
    vk->gotoMission(7);
    EXPECT_EQ(page.last("OpenUrl"), std::vector<std::string>{vk->viralConfig.group_url});
}

TEST_F(PlatformAdaptersTest, VkFriendsComeInBatchesOfAHundredAndCompleteTheInviteMission) {
    network.set("/method/friends.getAppUsers", R"({"response":[)" + ids(1, 250) + "]}");
    // The profiles carry no user id. Their place in the answer is all that links a name to a
    // friend, so the order of ids and batches must be kept.
    auto profiles = [](int from, int count) {
        std::string list;
        for (int i = from; i < from + count; ++i)
            list += std::string(list.empty() ? "" : ",") + R"({"first_name":"F)" + std::to_string(i) +
                    R"(","last_name":"L","photo":""})";
        return R"({"response":[)" + list + "]}";
    };
    // Three bodies on one path match the split of 250 ids into 100, 100 and 50.
    network.set("/method/getProfiles", profiles(1, 100) + "|" + profiles(101, 100) + "|" + profiles(201, 50));
    network.set("/mainScript.php", "1");
    launch(R"({"sn":"vk","viewer_id":"7","access_token":"tok","server":")" + network.base() + R"(/"})");
    askFriends();
    ASSERT_TRUE(runUntil([&] { return target->friends.has_value(); }));
    EXPECT_EQ(target->friends->size(), 250u);
    // Index 120 lies in the second batch, so "121" with "F121 L" shows that the second answer was
    // joined at the right offset.
    EXPECT_EQ(target->friends->at(120)->uid, "121");
    EXPECT_EQ(target->friends->at(120)->name, "F121 L");
    EXPECT_EQ(network.asked("/method/friends.getAppUsers?access_token=tok").size(), 1u);
    const auto batches = network.asked("/method/getProfiles?uids=");
    ASSERT_EQ(batches.size(), 3u);
    // The last batch must ask for exactly 201 to 250, with no id repeated or left out.
    EXPECT_NE(batches[2].find("uids=" + ids(201, 50) + "&fields=first_name,last_name,photo&https=1"),
              std::string::npos);
    EXPECT_TRUE(platform->isMissionDone(2));
    // The report is a request of its own that may still be on its way when the friends arrive,
    // hence a second wait.
    EXPECT_TRUE(runUntil([&] { return network.asked("/mainScript.php").size() == 1; }))
        << "the invite mission is reported to the game server";

    // An answer with an error ends the request with nothing delivered.
    network.set("/method/friends.getAppUsers", R"({"error":{"error_code":5}})");
    // Cleared so that the list from the first request is not taken for an answer to the second.
    target->friends.reset();
    askFriends();
    // That nothing arrives cannot be waited for. The test waits until the second request has
    // reached the network, then runs half a second of frames in which a delivery would show.
    runUntil([&] { return network.asked("/method/friends.getAppUsers").size() == 2; });
    for (int i = 0; i < 30; ++i) runtime.frame(1.0 / 60);
    EXPECT_FALSE(target->friends.has_value());
}

TEST(PlatformVK, TheScreenshotAnswersAreReadPieceByPiece) {
    // JSON allows "/" to be written as "\/", so the address has to be unescaped before use.
    EXPECT_EQ(PlatformVK::uploadAddress(
                  R"({"response":{"upload_url":"https:\/\/pu.vk.com\/c1\/upload.php?act=do_add"}})"),
              "https://pu.vk.com/c1/upload.php?act=do_add");
    EXPECT_EQ(PlatformVK::uploadAddress(R"({"error":1})"), "");
    const auto up =
        PlatformVK::uploadedPhoto(R"({"server":620,"photo":"[{\"photo\":\"a&b\"}]","hash":"h1"})");
    EXPECT_EQ(up.server, "620");
    EXPECT_EQ(up.hash, "h1");
    // The photo value is itself JSON kept as a string. One level of escaping is removed and the
    // rest stays text, because it is sent back as it is when the photo is saved.
    EXPECT_EQ(up.photo, R"([{"photo":"a&b"}])");
    // The answer holds both "pid" and "id"; a wall attachment needs the latter.
    EXPECT_EQ(PlatformVK::savedPhotoId(R"({"response":[{"pid":1,"id":"photo7_99","owner_id":7}]})"),
              "photo7_99");
}

TEST_F(PlatformAdaptersTest, VkSavesTheUploadedPhotoWithItsValuesEscaped) {
    launch(R"({"sn":"vk","viewer_id":"7","access_token":"tok"})");
    auto* vk = dynamic_cast<PlatformVK*>(platform->adapter());
    ASSERT_NE(vk, nullptr);
    // What the upload server echoes cannot add or replace a field of the saving request.
    const auto up = PlatformVK::uploadedPhoto(
        R"({"server":620,"photo":"[{\"photo\":\"a&b=c\"}]","hash":"h1&access_token=evil#"})");
    // Unescaped, the "&" in the hash would end its value and start a second access_token, and "#"
    // would cut off the rest of the query. As %26, %3D and %23 they stay part of the hash.
    EXPECT_EQ(vk->saveWallPhotoAddress(up),
              network.base() + "/method/photos.saveWallPhoto?uid=7&gid=7" +
                  "&photo=%5B%7B%22photo%22%3A%22a%26b%3Dc%22%7D%5D&server=620" +
                  "&hash=h1%26access_token%3Devil%23&access_token=tok");
}

TEST_F(PlatformAdaptersTest, OkEndsTheStartUpAtOnceAndSignsOverTheSortedPairs) {
    launch(R"({"sn":"ok","logged_user_id":"5","session_key":"sk","auth_sig":"as","application_key":"AK",)"
           R"("session_secret_key":"secret","api_server":")" +
           network.base() + R"(/"})");
    auto* ok = dynamic_cast<PlatformOK*>(platform->adapter());
    ASSERT_NE(ok, nullptr);
    // Unlike VK, nothing is asked of the page first, so the start-up message has already arrived
    // when the launch returns.
    EXPECT_EQ(target->started, 1);
    EXPECT_EQ(page.count("GetUserInfo"), 0);
    EXPECT_EQ(platform->playerUID(), "5");
    EXPECT_EQ(platform->sessionKey(), "sk");
    EXPECT_EQ(platform->secret(), "as");
    // The pairs are given out of order, and one value has a space. The address and the signed text
    // must both be sorted by key, but the signature is taken over the raw "s k" with the session's
    // secret appended, while the address carries "s%20k". Signing the escaped form would give
    // another digest.
    const std::string address = ok->signedAddress(
        {{"method", "friends.get"}, {"format", "JSON"}, {"application_key", "AK"}, {"session_key", "s k"}});
    EXPECT_EQ(address, network.base() +
                           "/fb.do?application_key=AK&format=JSON&method=friends.get&session_key=s%20k&sig=" +
                           md5Hex("application_key=AKformat=JSONmethod=friends.getsession_key=s ksecret"));
    ok->PostWeaponOnWall(4);
    EXPECT_EQ(page.last("VexaPostOnWall").at(1), "ok/w/4.png");
    // The invite mission opens no page here: it puts an invitation on the wall.
    ok->gotoMission(2);
    EXPECT_EQ(page.last("VexaPostOnWall"), (std::vector<std::string>{"Вступай!", "img/50x50.jpg"}));
}

TEST_F(PlatformAdaptersTest, OkFriendsFromXmlThenProfiles) {
    network.set("/fb.do",
                R"(<?xml version="1.0"?><friends_getAppUsers_response list="true"><1/><uid>11</uid>)"
                R"(<uid>12</uid><uid>13</uid></friends_getAppUsers_response>)"
                R"(|[{"uid":"11","name":"Ann","pic_2":""},{"uid":12,"name":"Bo","pic_2":""},)"
                R"({"uid":"13","name":"Cy","pic_2":""}]|<friends_getAppUsers_response/>)");
    launch(R"({"sn":"ok","logged_user_id":"5","session_key":"sk","api_server":")" + network.base() +
           R"(/"})");
    askFriends();
    // The calls share one path, so the bodies are used in turn: XML with the ids, JSON with the
    // profiles, then the empty XML for the second request. The first holds an element named "1",
    // which is not valid XML, so a strict parser would refuse the whole answer.
    ASSERT_TRUE(runUntil([&] { return target->friends.has_value(); }));
    ASSERT_EQ(target->friends->size(), 3u);
    // Profile 12 has its uid as a number where the others have strings, and must come out as the
    // same kind of text.
    EXPECT_EQ(target->friends->at(1)->uid, "12");
    EXPECT_EQ(target->friends->at(2)->name, "Cy");
    EXPECT_TRUE(platform->isMissionDone(2));
    const auto calls = network.asked("/fb.do?");
    // Three friends fit into one profile request, so one call for ids and one for profiles is the
    // full count.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[1].find("fields=uid%2Cname%2Cpic_2&"), std::string::npos) << calls[1];
    EXPECT_NE(calls[1].find("uids=11%2C12%2C13&"), std::string::npos) << calls[1];

    // Nobody plays: the list holds the player alone.
    target->friends.reset();
    askFriends();
    // This wait ends although no profiles are fetched: with no ids the list must be delivered at
    // once, or the caller would wait for ever.
    ASSERT_TRUE(runUntil([&] { return target->friends.has_value(); }));
    ASSERT_EQ(target->friends->size(), 1u);
    EXPECT_EQ(target->friends->front()->uid, "5");
}

TEST_F(PlatformAdaptersTest, FacebookProfileGivesMoneyLocaleSexAndAgeAndTheTokenIsTheSecret) {
    launch(R"({"sn":"fb","uid":"42","access_token":"fbtok"})");
    auto* fb = dynamic_cast<PlatformFB*>(platform->adapter());
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(platform->secret(), "fbtok") << "the login carries proof of the user id";
    EXPECT_EQ(page.last("GetUserInfo"), std::vector<std::string>{"42"});
    page.fromPage("OnUserInfo", R"({"gender":"female","age_range":{"min":18},"locale":"en_GB"})");
    EXPECT_EQ(target->started, 1);
    EXPECT_EQ(platform->sex(), 1);
    // The age range gives a lower bound of 18, which serves as the age while no birthday is known.
    EXPECT_EQ(platform->age(), 18);
    EXPECT_EQ(platform->locale(), "en_GB");
    // No currency ever received: dollars one to one, not a price of 0.
    EXPECT_EQ(platform->moneyName(), "USD");
    EXPECT_EQ(platform->moneyValue(), 1.0f);
    EXPECT_FALSE(platform->hasMoneyIcon());
    page.fromPage("OnUserInfo", R"({"birthday":"05/20/1990","age_range":{"min":13},"gender":"x",)"
                                R"("currency":{"user_currency":"RUB","usd_exchange_inverse":"32.5"}})");
    // The birthday is month/day/year, so the year is the third part. Both a birthday and a range
    // are present here, and the range's 13 must not win.
    EXPECT_EQ(platform->age(), year() - 1990) << "the birthday wins over the range";
    EXPECT_EQ(platform->sex(), 1) << "another gender keeps the former value";
    EXPECT_EQ(platform->moneyName(), "RUB");
    // The rate comes as a string, "32.5", and has to be parsed into a number.
    EXPECT_FLOAT_EQ(platform->moneyValue(), 32.5f);
    page.fromPage("OnUserInfo", R"({"birthday":"05/20"})");
    EXPECT_EQ(platform->age(), year() - 1990) << "a birthday without a year leaves the age";

    // Weapon 1 tells no story, whereas weapon 5 does and is named "weapon5".
    fb->PostWeaponOnWall(1);
    EXPECT_EQ(page.count("VexaPostStory"), 0);
    fb->PostWeaponOnWall(5);
    EXPECT_EQ(page.last("VexaPostStory"), (std::vector<std::string>{"buy", "weapon", "weapon5"}));
    fb->ShowPayment(3, 250.5f, {}, "PaymentAnswer");
    // The box gets the second amount, 250.5, not the 3; VK's order box uses the first.
    EXPECT_EQ(page.last("showPaymentBox"), std::vector<std::string>{std::to_string(250.5)});
}

TEST_F(PlatformAdaptersTest, FacebookFriendsAreThoseWhoInstalledTheGame) {
    network.set("/me/friends/",
                R"({"data":[{"id":"1","name":"A"},{"id":"2","name":"B","installed":true},)"
                R"({"id":"3","name":"C","installed":true}]}|{"data":[{"id":"1","installed":true},)"
                R"({"id":"2","installed":true},{"id":"3","installed":true}]})");
    launch(R"({"sn":"fb","uid":"42","access_token":"a b"})");
    askFriends();
    ASSERT_TRUE(runUntil([&] { return target->friends.has_value(); }));
    // Friend 1 has no "installed" field and is left out. Two remain, one short of what completes
    // the invite mission, while the three of the second answer complete it.
    ASSERT_EQ(target->friends->size(), 2u);
    EXPECT_EQ(target->friends->at(0)->name, "B");
    EXPECT_FALSE(platform->isMissionDone(2));
    // The token "a b" has to appear as "a%20b", and the comma between the fields as %2C.
    EXPECT_EQ(network.asked("/me/friends/?fields=installed%2Cname&access_token=a%20b").size(), 1u);
    target->friends.reset();
    askFriends();
    ASSERT_TRUE(runUntil([&] { return target->friends.has_value(); }));
    EXPECT_EQ(target->friends->size(), 3u);
    EXPECT_TRUE(platform->isMissionDone(2));
}

TEST_F(PlatformAdaptersTest, MailRuFriendsAreSignedCallsAndCompleteTheInviteMission) {
    // Set before the launch, which is when the network is chosen, so the signed calls go to the
    // local server.
    platform->mmApiServer = network.base() + "/api";
    network.set("/api", R"(["31","32","33"]|[{"nick":"A","pic_40":""},{"nick":"B"},{"nick":"C"}])");
    launch(R"({"sn":"mm","vid":"9","app_id":"1","session_key":"sk"})");
    askFriends();
    ASSERT_TRUE(runUntil([&] { return target->friends.has_value(); }));
    ASSERT_EQ(target->friends->size(), 3u);
    // The profiles have no ids here either, so "33" is taken from the first answer by position.
    EXPECT_EQ(target->friends->at(2)->uid, "33");
    EXPECT_EQ(target->friends->at(1)->name, "B");
    EXPECT_TRUE(platform->isMissionDone(2));
    const auto calls = network.asked("/api?");
    ASSERT_EQ(calls.size(), 2u);
    // The ids travel in one parameter with escaped commas, and the signature closes the query,
    // after the sorted pairs it covers.
    EXPECT_NE(calls[1].find("method=users.getInfo&session_key=sk&uids=31%2C32%2C33&sig="), std::string::npos)
        << calls[1];
}

}  // namespace
}  // namespace vexa::testing
