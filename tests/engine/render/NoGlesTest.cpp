#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Window.h"

namespace vexa {
namespace {

// Its own program, because the driver reads the setting once, when the first context is made.
TEST(Window, WithoutOpenGlEs3TheErrorIsOneClearLine) {
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    WindowSettings ws;
    ws.headless = true;
    try {
        Window w(ws);
        FAIL() << "a context opened: " << w.describe();
    } catch (const RenderError& e) {
        std::string what = e.what();
        EXPECT_EQ(what.rfind("no OpenGL ES 3.0", 0), 0u) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace vexa
