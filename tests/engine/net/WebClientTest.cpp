/*
 * Runs WebClient against a LoopbackServer in the same process, from plain GETs to timeouts, aborts
 * and refused addresses. route() picks the reply by path, and the server's record of requests
 * shows what really went over the wire. Many cases go through run(), which starts a request and
 * waits on the client until it is done. Logged errors are gathered as well, so a test can see what
 * the client reported.
 */
#include "engine/net/WebClient.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/net/LoopbackServer.h"

namespace vexa {
namespace {

using testing::LoopbackServer;

// Answers by path; anything unknown is a 404.
std::string route(const LoopbackServer::Request& r) {
    const std::string& t = r.target;
    // A prefix match, so "/text-after", "/text-second" and a target with parameters get this body
    // too; the other paths must match exactly.
    if (t.rfind("/text", 0) == 0) return LoopbackServer::answer(200, "OK", "hello, мир");
    if (t == "/missing") return LoopbackServer::answer(404, "Not Found", "no such page");
    if (t == "/set") return LoopbackServer::answer(200, "OK", "", "Set-Cookie: sid=abc123; Path=/\r\n");
    if (t == "/echo-cookie") {
        auto it = r.headers.find("cookie");
        return LoopbackServer::answer(200, "OK", it == r.headers.end() ? "" : it->second);
    }
    if (t == "/redirect") return LoopbackServer::answer(302, "Found", "", "Location: /text-after\r\n");
    if (t == "/big") return LoopbackServer::answer(200, "OK", std::string(200000, 'x'));
    if (t == "/hang") return LoopbackServer::hang;
    if (t == "/close") return LoopbackServer::close;
    if (t == "/form" || t == "/head") return LoopbackServer::answer(200, "OK", "done");
    return LoopbackServer::answer(404, "Not Found", "");
}

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        receiver = log::addReceiver([this](std::string_view message, std::string_view, LogKind kind) {
            if (kind == LogKind::Error) errors.emplace_back(message);
        });
    }
    // The receiver holds this fixture's address, so it must go before the fixture does.
    void TearDown() override { log::removeReceiver(receiver); }

    std::shared_ptr<WebRequest> run(std::shared_ptr<WebRequest> request) {
        client.start(request);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. On a timeout the
        // request is still returned and the caller's checks run on it.
        EXPECT_TRUE(client.waitFor(*request, 10)) << request->url();
        return request;
    }

    // Declared before the client and so destroyed after it: the client is gone before the server
    // shuts down.
    LoopbackServer server{route};
    WebClient client;
    int receiver = 0;
    std::vector<std::string> errors;
};

TEST_F(WebClientTest, GetSendsTheAddressVerbatimAndGivesTheAnswer) {
    // "%2B" would arrive as "+" if the client decoded the address, and ";" as "%3B" if it escaped
    // it.
    const std::string target = "/text;jsessionid=7?a=1;b=%2B&c=d";
    auto r = run(WebRequest::get(server.url(target)));
    ASSERT_TRUE(r->ok()) << r->error();
    EXPECT_EQ(server.requests().at(0).method, "GET");
    EXPECT_EQ(server.requests().at(0).target, target);
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->text(), "hello, мир");
    EXPECT_EQ(r->bytes().size(), std::string("hello, мир").size());
    EXPECT_EQ(r->finalUrl(), server.url(target));
    // "hello, " is 7 bytes and the three Cyrillic letters take 2 each, hence 13. The odd casing
    // shows that the lookup ignores case.
    EXPECT_EQ(r->responseHeader("content-LENGTH"), "13");
    EXPECT_EQ(r->progress(), 1.0f);
}

TEST_F(WebClientTest, FailingStatusIsAnError) {
    bool called = false;
    auto r = WebRequest::get(server.url("/missing"));
    // Stores done.done() and not simply true, so the request must already count as finished when
    // its callback runs.
    r->onDone([&](WebRequest& done) { called = done.done(); });
    run(r);
    EXPECT_TRUE(called);
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->status(), 404);
    EXPECT_EQ(r->error(), "HTTP/1.1 404 Not Found");
    // The server did send "no such page", but a failed request gives no bytes.
    EXPECT_TRUE(r->bytes().empty());
}

TEST_F(WebClientTest, FormPostKeepsOrderAndEscapesUtf8) {
    auto r = run(WebRequest::postForm(server.url("/form"),
                                      {{"z", "a+b/c=d^e&f"}, {"a", "Привет мир"}, {"requestCode", "1"}}));
    ASSERT_TRUE(r->ok()) << r->error();
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
    // A space becomes "+", a literal plus "%2B", and a Cyrillic letter two escapes, one per UTF-8
    // byte. The fields keep the order given, z before a.
    EXPECT_EQ(
        seen.body,
        "z=a%2Bb%2Fc%3Dd%5Ee%26f&a=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82+%D0%BC%D0%B8%D1%80&requestCode=1");
}

TEST_F(WebClientTest, MultipartPostCarriesFieldsAndFiles) {
    // The photo's length of 6 is given because its bytes include a NUL, where a plain literal
    // would end after 4.
    auto r = run(WebRequest::postMultipart(
        server.url("/form"),
        {{"id", "42"}, {"photo", std::string("\x89PNG\0\1", 6), "shot.png", "image/png"}}));
    ASSERT_TRUE(r->ok()) << r->error();
    auto seen = server.requests().at(0);
    // The boundary is the client's choice, so the comparison stops just before it.
    EXPECT_EQ(seen.headers["content-type"].rfind("multipart/form-data; boundary=", 0), 0u);
    // The blank line right after the name shows that a plain field carries no file name or type.
    EXPECT_NE(seen.body.find("name=\"id\"\r\n\r\n42\r\n"), std::string::npos);
    EXPECT_NE(seen.body.find("name=\"photo\"; filename=\"shot.png\"\r\nContent-Type: image/png\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(seen.body.find(std::string("\x89PNG\0\1", 6)), std::string::npos);
    EXPECT_LT(seen.body.find("name=\"id\""), seen.body.find("name=\"photo\""));
}

TEST_F(WebClientTest, HeadGivesTheStatusWithinAMinute) {
    auto probe = WebRequest::head(server.url("/head"));
    EXPECT_EQ(probe->timeout(), 60);
    run(probe);
    EXPECT_TRUE(probe->ok()) << probe->error();
    EXPECT_EQ(probe->status(), 200);
    EXPECT_EQ(server.requests().at(0).method, "HEAD");
    auto missing = run(WebRequest::head(server.url("/nothing")));
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(missing->ok());
}

TEST_F(WebClientTest, CookiesAreKeptAcrossRequestsUntilCleared) {
    EXPECT_EQ(run(WebRequest::get(server.url("/echo-cookie")))->text(), "");
    run(WebRequest::get(server.url("/set")));
    // The Path attribute stays with the client; the name and value go back.
    EXPECT_EQ(run(WebRequest::get(server.url("/echo-cookie")))->text(), "sid=abc123");
    client.clearCookies();
    EXPECT_EQ(run(WebRequest::get(server.url("/echo-cookie")))->text(), "");
}

TEST_F(WebClientTest, RedirectsAreFollowed) {
    auto r = run(WebRequest::get(server.url("/redirect")));
    ASSERT_TRUE(r->ok()) << r->error();
    EXPECT_EQ(r->text(), "hello, мир");
    EXPECT_EQ(r->finalUrl(), server.url("/text-after"));
    EXPECT_EQ(r->url(), server.url("/redirect"));
}

TEST_F(WebClientTest, NoFailureStallsTheOthers) {
    auto hanging = WebRequest::get(server.url("/hang"));
    // One second must outlast the good request, which is checked while this one still hangs, yet
    // end within the 5 s wait below.
    hanging->setTimeout(1.0);
    auto dropped = WebRequest::get(server.url("/close"));
    auto refused = WebRequest::get("http://127.0.0.1:1/text");  // nobody listens on port 1
    auto fine = WebRequest::get(server.url("/text"));
    for (auto& r : {hanging, dropped, refused, fine}) client.start(r);
    ASSERT_TRUE(client.waitFor(*fine, 5));
    EXPECT_TRUE(fine->ok());
    EXPECT_FALSE(hanging->done());  // still waiting, yet it held nothing up
    ASSERT_TRUE(client.waitFor(*dropped, 5));
    ASSERT_TRUE(client.waitFor(*refused, 5));
    ASSERT_TRUE(client.waitFor(*hanging, 5));
    for (auto& r : {hanging, dropped, refused}) {
        EXPECT_FALSE(r->ok()) << r->url();
        EXPECT_FALSE(r->error().empty()) << r->url();
    }
    EXPECT_EQ(hanging->status(), 0);
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(WebClientTest, RequestsAreMadeBeforeTheyStart) {
    auto r = WebRequest::get(server.url("/text"));
    // Polling must not pick up a request that was made but not started.
    client.poll();
    EXPECT_EQ(r->state(), WebRequest::State::Created);
    EXPECT_FALSE(client.waitFor(*r, 0.1));
    EXPECT_TRUE(server.requests().empty());
    run(r);
    EXPECT_TRUE(r->ok());
    client.start(r);  // a second start changes nothing
    client.poll();
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WebClientTest, CallbacksMayChainAndTheirExceptionsAreLogged) {
    auto second = WebRequest::get(server.url("/text-second"));
    auto first = WebRequest::get(server.url("/text"));
    // Starts another request from inside a callback and then throws: the second must still run,
    // and the exception must end up in the log instead of reaching the waiting test.
    first->onDone([&](WebRequest&) {
        client.start(second);
        throw std::runtime_error("handler broke");
    });
    run(first);
    ASSERT_TRUE(client.waitFor(*second, 5));
    EXPECT_TRUE(second->ok());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("handler broke"), std::string::npos);
}

TEST_F(WebClientTest, AbortEndsARequestAsFailed) {
    auto r = WebRequest::get(server.url("/hang"));
    bool called = false;
    r->onDone([&](WebRequest&) { called = true; });
    client.start(r);
    client.poll();
    client.abort(*r);
    // There is no poll after abort(), so the callback has to run inside abort() itself.
    EXPECT_TRUE(called);
    EXPECT_EQ(r->error(), "aborted");
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(WebClientTest, OversizedAnswersAndOtherSchemesAreRefused) {
    WebClient small({.maximumBody = 1000});
    auto big = WebRequest::get(server.url("/big"));
    small.start(big);
    ASSERT_TRUE(small.waitFor(*big, 5));
    EXPECT_FALSE(big->ok());
    EXPECT_TRUE(big->bytes().empty());
    // The same body passes through the fixture's client, so the refusal above came from the limit
    // of 1000.
    auto whole = run(WebRequest::get(server.url("/big")));
    EXPECT_EQ(whole->bytes().size(), 200000u);
    EXPECT_EQ(whole->bytesExpected(), 200000u);
    auto local = run(WebRequest::get("file:///etc/hostname"));
    EXPECT_FALSE(local->ok());
    EXPECT_NE(local->error().find("file"), std::string::npos) << local->error();
    EXPECT_TRUE(local->bytes().empty());
}

}  // namespace
}  // namespace vexa
