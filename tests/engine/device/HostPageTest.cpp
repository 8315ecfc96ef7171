/*
 * Checks both directions of traffic with the web page around the program, using a fake page that
 * records scripts and does not run them. Outgoing calls become JavaScript text with their
 * arguments written as literals. Incoming calls name an object, a method and at most one text, and
 * go to the receiver set beforehand.
 */
#include "engine/device/StandIns.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(HostPage, CallsBecomeScriptsWithQuotedArguments) {
    FakeHostPage page;
    std::vector<HostPage::Argument> args = {std::string("a\"b</script>\n"), 1.5, std::nan(""),
                                            std::string("ок")};
    page.call("VK.callMethod", args);
    page.evaluate("window.focus();");
    ASSERT_EQ(page.scripts.size(), 2u);
    // The quote and the line break are escaped to stay within the string literal, and NaN, which
    // JSON can't express, becomes null.
    EXPECT_EQ(page.scripts[0], "VK.callMethod(\"a\\\"b</script>\\n\",1.5,null,\"ок\");");
    EXPECT_EQ(page.scripts[1], "window.focus();");
}

TEST(HostPage, RefusesFunctionNamesThatAreNotPlainPaths) {
    FakeHostPage page;
    for (const char* bad : {"", "alert(1);f", "a..b", ".a", "a.", "1a", "a b", "a[0]"}) {
        EXPECT_FALSE(isPageFunctionName(bad)) << bad;
        // The name goes into the script unquoted, so call drops a bad one without throwing and
        // records nothing.
        page.call(bad, {});
    }
    EXPECT_TRUE(page.scripts.empty());
    for (const char* good : {"InviteFrends", "window.top.$x", "a1._b"})
        EXPECT_TRUE(isPageFunctionName(good)) << good;
}

TEST(HostPage, ThePageCallsAnObjectsMethodWithOneTextOrNone) {
    FakeHostPage page;
    std::vector<std::string> heard;
    page.setReceiver([&](std::string_view object, std::string_view method, std::optional<std::string> arg) {
        heard.push_back(std::string(object) + "." + std::string(method) + "(" + arg.value_or("none") + ")");
    });
    page.pageCalls("SN", "OnUserInfo", std::string("{}"));
    page.pageCalls("SN", "SendSettingsToPlayer", std::nullopt);
    EXPECT_EQ(heard, (std::vector<std::string>{"SN.OnUserInfo({})", "SN.SendSettingsToPlayer(none)"}));

    NoHostPage desktop;
    // Without a page these calls have nowhere to go and must simply return.
    desktop.call("InviteFrends", {});
    desktop.evaluate("x()");
}

}  // namespace
}  // namespace vexa
