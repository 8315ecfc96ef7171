/*
 * Exercises the handler that serves the web page and its files, using a temporary folder filled
 * before each test. A test builds the handler with its own settings, then sends requests straight
 * to it without a socket. The checks cover the settings written into the page, compression,
 * content types, entity tags and the names that are refused.
 */
#include "server/web/WebPage.h"

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace vexa::server {
namespace {

namespace fs = std::filesystem;

// Unpacks a gzip body in one call. Z_FINISH reports the stream's end only if the whole output
// fits, so a body that unpacks to more than most + 1 bytes fails the check.
std::string gunzip(const std::string& bytes, std::size_t most) {
    z_stream z{};
    // For zlib, 15 is the largest window and the added 16 makes it expect a gzip wrapper instead
    // of a zlib one.
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    std::string out(most + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    // The buffer was made at full size, so it is cut to the bytes really produced before
    // comparing.
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Matches the name exactly, including case, and returns the first hit. A missing header and an
// empty one look the same to the caller.
std::string headerOf(const HttpResponse& r, std::string_view name) {
    for (const auto& [key, value] : r.headers)
        if (key == name) return value;
    return {};
}

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vexa-web-page-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // The marker in the head is the spot that the handler replaces with the settings script.
        write("index.html", "<html><head><!--vexa-server-settings--></head><body>" + std::string(2000, 'x') +
                                "</body></html>");
        write("vexa.wasm", std::string(4096, '\1'));
        write("small.js", "let a = 1;");
        fs::create_directories(folder / "inner");
        write("inner/secret.txt", "no");
        fs::create_directories(folder.parent_path() / ("vexa-web-page-outside-" + std::to_string(getpid())));
    }
    void TearDown() override {
        fs::remove_all(folder);
        fs::remove_all(folder.parent_path() / ("vexa-web-page-outside-" + std::to_string(getpid())));
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // The test must assign handler first. An empty result means the handler declined the path,
    // which differs from answering 404. By default the request accepts gzip, and it carries
    // If-None-Match only when a tag is given.
    std::optional<HttpResponse> get(const std::string& target, bool gzip = true, std::string tag = {}) {
        HttpRequest r;
        r.method = "GET";
        r.target = target;
        if (gzip) r.headers.emplace_back("Accept-Encoding", "gzip, deflate, br");
        if (!tag.empty()) r.headers.emplace_back("If-None-Match", tag);
        return handler(r);
    }

    fs::path folder;
    HttpHandler handler;
};

TEST_F(WebPageTest, ServesThePageWithTheServersSettingsWrittenIn) {
    handler = makeWebPageHandler({folder.string(), "phrase \"</script><b>", true});
    auto page = get("/", false);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->contentType, "text/html; charset=utf-8");
    EXPECT_EQ(headerOf(*page, "Content-Encoding"), "");
    // The phrase cannot end the script element it is written into.
    EXPECT_NE(page->body.find("window.vexaServer={passPhrase:\"phrase "
                              "\\\"\\u003c/script\\u003e\\u003cb\\u003e\",sandbox:true}"),
              std::string::npos);
    EXPECT_EQ(page->body.find("<!--vexa-server-settings-->"), std::string::npos);
}

TEST_F(WebPageTest, CompressesForBrowsersThatAcceptItAndGivesTypes) {
    handler = makeWebPageHandler({folder.string(), "", false});
    auto wasm = get("/web/vexa.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->contentType, "application/wasm");
    EXPECT_EQ(headerOf(*wasm, "Content-Encoding"), "gzip");
    EXPECT_LT(wasm->body.size(), 4096u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of control bytes.
    EXPECT_TRUE(gunzip(wasm->body, 8192) == std::string(4096, '\1'));
    auto small = get("/web/small.js");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->contentType, "text/javascript; charset=utf-8");
    EXPECT_EQ(headerOf(*small, "Content-Encoding"), "");  // too small to be worth it
    EXPECT_EQ(small->body, "let a = 1;");
}

TEST_F(WebPageTest, AnswersNotModifiedForTheFileTheBrowserHas) {
    handler = makeWebPageHandler({folder.string(), "", false});
    auto first = get("/web/vexa.wasm");
    std::string tag = headerOf(*first, "ETag");
    ASSERT_FALSE(tag.empty());
    // Sending back the tag just received must give 304 with no body, while a tag that does not
    // match gets the file again.
    auto again = get("/web/vexa.wasm", true, tag);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    EXPECT_EQ(get("/web/vexa.wasm", true, "\"other\"")->status, 200);
}

TEST_F(WebPageTest, ServesOnlyPlainNamesOfItsFolder) {
    handler = makeWebPageHandler({folder.string(), "", false});
    // inner/secret.txt does exist, so its 404 comes from the rule on names; missing.js has an
    // acceptable name but no file.
    for (std::string target : {"/web/inner/secret.txt", "/web/../vexa-web-page-outside", "/web/.hidden",
                               "/web/%2e%2e/x", "/web/", "/web/missing.js"}) {
        auto r = get(target);
        ASSERT_TRUE(r) << target;
        EXPECT_EQ(r->status, 404) << target;
    }
    EXPECT_FALSE(get("/mainScript.php")) << "other paths are left to the next handler";
    // The get helper always sends GET, so this request is built by hand. The file exists, which
    // leaves the method as the reason for 405.
    HttpRequest post;
    post.method = "POST";
    post.target = "/web/small.js";
    EXPECT_EQ(handler(post)->status, 405);
}

TEST(WebPageNames, TypesAndNames) {
    EXPECT_EQ(webContentType("a.css"), "text/css; charset=utf-8");
    // A name without an extension falls back to the generic binary type.
    EXPECT_EQ(webContentType("archive"), "application/octet-stream");
    EXPECT_TRUE(isServedFileName("vexa-page.js"));
    EXPECT_FALSE(isServedFileName("a/b.js"));
    EXPECT_FALSE(isServedFileName("a b.js"));
    EXPECT_FALSE(isServedFileName(".."));
}

}  // namespace
}  // namespace vexa::server
