/*
 * Turns immediate GUI calls into Dear ImGui windows and draws the result with a small GL program
 * of its own. beginFrame() feeds the input to the context, resets the per-frame state and
 * publishes it through ImGui's UserData, where the free functions find it; endFrame() withdraws
 * it, orders the windows by depth and draws them. Outside a scroll view an element gets a bare
 * window of its own, while inside one it is placed in the scrolling window. Matrix, tint and depth
 * apply to the calls after them and return to their defaults at the next beginFrame().
 */
#include "engine/render/Gui.h"

#include <cstdio>
#include <vector>

#include <GLES3/gl3.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/Gpu.h"
#include "engine/render/Texture.h"

namespace vexa {

namespace {

// The attribute locations match the pointers set in the constructor and again for each draw
// command in endFrame(). Positions come in as pixels and u_projection takes them to clip space.
const char* guiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// The font atlas is white with the glyph shapes in its alpha, so one multiplication serves text
// and images alike.
const char* guiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

// ImGui carries a texture as a pointer-sized id; ours are GL names.
ImTextureID toImGui(GLuint name) {
    return reinterpret_cast<ImTextureID>(  // NOLINT(performance-no-int-to-ptr): an id, never dereferenced
        static_cast<std::uintptr_t>(name));
}
GLuint fromImGui(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id)); }

// Clicking such a window does not bring it to the front, so the order set in endFrame() holds.
// beginScrollView() takes two of these flags out again.
constexpr ImGuiWindowFlags itemWindowFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;

}  // namespace

// The GL objects last as long as the ImmediateGui; everything from the scale down is reset by
// beginFrame().
struct ImmediateGui::State {
    ImGuiContext* context = nullptr;
    GLuint program = 0, vao = 0, vertices = 0, indices = 0, fontTexture = 0;
    GLint projection = -1, sampler = -1;
    // The context generation the GL names belong to; the destructor deletes them only while it is
    // still current.
    std::uint32_t generation = 0;

    // What the GUI calls of this frame have set.
    glm::vec2 scale{1}, offset{0};
    glm::vec4 tint{1};
    int depth = 0;
    // Counts elements and scroll views together. The number goes into the window names, so no two
    // windows of a frame share one.
    int items = 0;
    // Above zero while a scroll view is open, which makes element() place its content there
    // instead of opening a window.
    int scrollDepth = 0;
    std::string nextName;  ///< the identity of the next control, when set
    struct Placed {
        int depth;
        int order;
        ImGuiWindow* window;
    };
    // Filled as windows open and sorted in endFrame(). The windows themselves belong to ImGui.
    std::vector<Placed> placed;

    // Maps GUI units to pixels: with scale 2 and offset 10, x = 5 lands on 20. Sizes go through
    // toSize(), which leaves the offset out.
    ImVec2 toScreen(glm::vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    ImVec2 toSize(glm::vec2 s) const { return {s.x * scale.x, s.y * scale.y}; }
};

namespace {

// UserData is set only between beginFrame() and endFrame(), so a call at another time throws
// instead of changing the state of a finished frame.
ImmediateGui::State& current() {
    auto* state = static_cast<ImmediateGui::State*>(ImGui::GetIO().UserData);
    if (!state) throw std::logic_error("GUI call outside a GUI frame");
    return *state;
}

// Starts from the style's present colour. Inside element() the six colours pushed there already
// carry the tint, so asking for one of them again would apply it twice: a tint of 0.5 would end as
// 0.25.
ImVec4 tinted(ImGuiCol which) {
    ImVec4 c = ImGui::GetStyle().Colors[which];
    glm::vec4 t = current().tint;
    return {c.x * t.r, c.y * t.g, c.z * t.b, c.w * t.a};
}

/// Runs `draw` inside the element's own small window (or in place inside a scroll view), so that the
/// element takes the pointer only where it is.
template <class Draw>
auto element(const gui::Rect& r, Draw&& draw) {
    auto& s = current();
    // Numbered by order of call, so an element meets the same ImGui window next frame only while
    // the number of elements before it stays the same.
    int id = s.items++;
    ImGui::PushID(id);
    ImGui::PushStyleColor(ImGuiCol_Text, tinted(ImGuiCol_Text));
    ImGui::PushStyleColor(ImGuiCol_Button, tinted(ImGuiCol_Button));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, tinted(ImGuiCol_ButtonHovered));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, tinted(ImGuiCol_ButtonActive));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, tinted(ImGuiCol_FrameBg));
    ImGui::PushStyleColor(ImGuiCol_CheckMark, tinted(ImGuiCol_CheckMark));
    // Undoes the pushes on each way out, including an exception from `draw`. The 6 has to match
    // the number of colours pushed above.
    struct Pop {
        ~Pop() {
            ImGui::PopStyleColor(6);
            ImGui::PopID();
        }
    } pop;
    if (s.scrollDepth > 0) {
        // Counts from the start of the window's content, so the scale applies but the screen
        // offset does not; ImGui adds the scrolling itself.
        ImGui::SetCursorPos({r.x * s.scale.x, r.y * s.scale.y});
        return draw(s.toSize({r.width, r.height}));
    }
    char name[32];
    std::snprintf(name, sizeof name, "##gui%d", id);
    ImGui::SetNextWindowPos(s.toScreen({r.x, r.y}));
    // ImGui takes a size of 0 as a request to fit the window to its content, hence the minimum of
    // one unit.
    ImGui::SetNextWindowSize(s.toSize({std::max(r.width, 1.0f), std::max(r.height, 1.0f)}));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // ImGui's default minimum window size would enlarge small elements and let them take the
    // pointer beyond their rectangle.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
    ImGui::Begin(name, nullptr, itemWindowFlags);
    // Begin() has already read these three, so they are taken off before `draw` can pass them on
    // to anything it opens.
    ImGui::PopStyleVar(3);
    ImGui::SetWindowFontScale(s.scale.y);
    s.placed.push_back({s.depth, id, ImGui::GetCurrentWindow()});
    // Declared after `pop`, so it is destroyed first: End() returns to the window in which
    // PushID() was called, and PopID() then takes the id off that same window's stack.
    struct End {
        ~End() { ImGui::End(); }
    } end;
    return draw(s.toSize({r.width, r.height}));
}

}  // namespace

ImmediateGui::ImmediateGui(const std::string& fontPath, float fontPixels)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    IMGUI_CHECKVERSION();
    // The context current before is put back at the end, so creating a GUI does not disturb
    // another one. With none before, the new context stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    s.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    // Without these names ImGui writes no settings or log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "vexa-gles3";
    // Allows ImGui to give draw commands a vertex offset, so that 16-bit indices can serve lists
    // of more than 65536 vertices. endFrame() has to apply that offset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Maps ImGui's keys to positions in KeysDown, which beginFrame() fills in the order of
    // GuiInput::Key.
    io.KeyMap[ImGuiKey_Tab] = GuiInput::Tab;
    io.KeyMap[ImGuiKey_LeftArrow] = GuiInput::Left;
    io.KeyMap[ImGuiKey_RightArrow] = GuiInput::Right;
    io.KeyMap[ImGuiKey_UpArrow] = GuiInput::Up;
    io.KeyMap[ImGuiKey_DownArrow] = GuiInput::Down;
    io.KeyMap[ImGuiKey_Home] = GuiInput::Home;
    io.KeyMap[ImGuiKey_End] = GuiInput::End;
    io.KeyMap[ImGuiKey_Delete] = GuiInput::Delete;
    io.KeyMap[ImGuiKey_Backspace] = GuiInput::Backspace;
    io.KeyMap[ImGuiKey_Enter] = GuiInput::Enter;
    io.KeyMap[ImGuiKey_Escape] = GuiInput::Escape;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4;
    style.FrameRounding = 4;
    style.Colors[ImGuiCol_WindowBg] = {0.086f, 0.125f, 0.18f, 0.88f};

    ImFont* font = nullptr;
    if (!fontPath.empty()) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.PixelSnapH = true;
        font = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), fontPixels, &config,
                                            io.Fonts->GetGlyphRangesCyrillic());
        if (!font) log::error("cannot load the GUI font {}", fontPath);
    }
    // Used for an empty path and for a font that did not load, so the atlas built next has a font
    // either way.
    if (!font) io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &s.fontTexture);
    glBindTexture(GL_TEXTURE_2D, s.fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Text is drawn with this id, which endFrame() turns back into the GL name to bind.
    io.Fonts->SetTexID(toImGui(s.fontTexture));

    s.program = gpu::compileProgram(guiVertex, guiFragment, "gui");
    s.projection = glGetUniformLocation(s.program, "u_projection");
    s.sampler = glGetUniformLocation(s.program, "u_texture");
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, gpu::bufferOffset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, gpu::bufferOffset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          gpu::bufferOffset(offsetof(ImDrawVert, col)));
    // Bound while the vertex array is bound, which remembers it, so endFrame() can fill the index
    // buffer without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBindVertexArray(0);
    s.generation = gpu::contextGeneration();
    if (previous) ImGui::SetCurrentContext(previous);
}

ImmediateGui::~ImmediateGui() {
    State& s = *state_;
    if (s.generation == gpu::contextGeneration()) {
        glDeleteTextures(1, &s.fontTexture);
        glDeleteProgram(s.program);
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
    }
    // Holds no GL objects, so it is destroyed whatever became of the GL context.
    ImGui::DestroyContext(s.context);
}

void ImmediateGui::beginFrame(glm::ivec2 screenSize, float deltaTime, const GuiInput& input) {
    State& s = *state_;
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    io.UserData = &s;
    // At least one pixel each way, because endFrame() divides by this size.
    io.DisplaySize = {static_cast<float>(std::max(screenSize.x, 1)),
                      static_cast<float>(std::max(screenSize.y, 1))};
    // ImGui requires a time step above zero; a first or paused frame counts as a sixtieth of a
    // second.
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
    io.MousePos = {input.mouse.x, input.mouse.y};
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = input.buttons[i];
    io.MouseWheel = input.wheel;
    for (int k = 0; k < GuiInput::KeyCount; ++k) io.KeysDown[k] = input.keys[k];
    io.KeyCtrl = input.control;
    io.KeyShift = input.shift;
    if (!input.text.empty()) io.AddInputCharactersUTF8(input.text.c_str());
    s.scale = glm::vec2(1);
    s.offset = glm::vec2(0);
    s.tint = glm::vec4(1);
    s.depth = 0;
    s.items = 0;
    s.scrollDepth = 0;
    s.nextName.clear();
    s.placed.clear();
    // Comes last because it works from the input and display size set above.
    ImGui::NewFrame();
}

void ImmediateGui::endFrame() {
    State& s = *state_;
    ImGui::SetCurrentContext(s.context);
    // Highest depth to the front first, so the lowest ends frontmost; equal depths keep call order.
    std::stable_sort(s.placed.begin(), s.placed.end(),
                     [](const State::Placed& a, const State::Placed& b) { return a.depth > b.depth; });
    for (auto& p : s.placed) ImGui::BringWindowToDisplayFront(p.window);
    // Collects the windows in display order, so the sorting has to be done before it.
    ImGui::Render();
    // From here on the GUI functions throw until the next beginFrame().
    ImGui::GetIO().UserData = nullptr;
    drawCalls_ = 0;

    ImDrawData* data = ImGui::GetDrawData();
    // An empty frame leaves the GL state untouched and reports zero draw calls.
    if (!data || data->CmdListsCount == 0) return;
    glm::vec2 size(data->DisplaySize.x, data->DisplaySize.y);
    glm::mat4 projection(1);
    // Maps pixels with a downward y to clip space. On an 800x600 screen the point (400, 150)
    // becomes x = 400 * 2 / 800 - 1 = 0 and y = 1 - 150 * 2 / 600 = 0.5.
    projection[0][0] = 2 / size.x;
    projection[1][1] = -2 / size.y;
    projection[3][0] = -1;
    projection[3][1] = 1;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glUseProgram(s.program);
    glUniformMatrix4fv(s.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(s.sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // This binding is not part of the vertex array, and both the upload and the attribute
        // pointers below refer to it.
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(
            GL_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
            list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(
            GL_ELEMENT_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
            list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            ImVec4 clip = cmd.ClipRect;
            // An empty rectangle shows nothing, and glScissor rejects a negative width or height.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // GL counts the scissor from the bottom edge, ImGui from the top. On a screen 600
            // high, a clip from y = 100 to 150 starts at 600 - 150 = 450 and is 50 high.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(size.y - clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D, fromImGui(cmd.GetTexID()));
            GLenum type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // GL ES 3.0 has no base vertex, so each command draws from its offset with indices as stored.
            glVertexAttribPointer(
                0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                gpu::bufferOffset(cmd.VtxOffset * sizeof(ImDrawVert) + offsetof(ImDrawVert, pos)));
            glVertexAttribPointer(
                1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                gpu::bufferOffset(cmd.VtxOffset * sizeof(ImDrawVert) + offsetof(ImDrawVert, uv)));
            glVertexAttribPointer(
                2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                gpu::bufferOffset(cmd.VtxOffset * sizeof(ImDrawVert) + offsetof(ImDrawVert, col)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type,
                           gpu::bufferOffset(cmd.IdxOffset * sizeof(ImDrawIdx)));
            ++drawCalls_;
        }
    }
    glBindVertexArray(0);
    // A scissor left on would also cut off later clears and draws. Blending stays on and face
    // culling off, so whatever draws next must set those for itself.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// ImGui settles this flag in NewFrame(), so the answer reflects the input given to the latest
// beginFrame(). The context that was current is put back afterwards.
bool ImmediateGui::wantsPointer() const {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(state_->context);
    bool wants = ImGui::GetIO().WantCaptureMouse;
    ImGui::SetCurrentContext(previous);
    return wants;
}

namespace gui {

// Takes the lengths of the first two columns as scale and the third as offset, so rotation and
// mirroring are lost: a column of (-2, 0) still scales by 2.
void setMatrix(const glm::mat3& m) {
    auto& s = current();
    s.scale = {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
    s.offset = glm::vec2(m[2]);
}

void setColor(Color c) {
    Color k = c.clamped();
    current().tint = {k.r, k.g, k.b, k.a};
}
Color color() {
    glm::vec4 t = current().tint;
    return {t.r, t.g, t.b, t.a};
}
void setDepth(int depth) { current().depth = depth; }

// The background uses a colour that element() does not push, so the tint is applied here. The text
// colour is already tinted.
void box(const Rect& r, std::string_view text) {
    element(r, [&](ImVec2 size) {
        ImVec2 p = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddRectFilled(p, {p.x + size.x, p.y + size.y},
                                                  ImGui::GetColorU32(tinted(ImGuiCol_WindowBg)),
                                                  ImGui::GetStyle().WindowRounding);
        if (!text.empty()) {
            ImVec2 t = ImGui::CalcTextSize(text.data(), text.data() + text.size());
            // Centres the text, 80 pixels in a box of 200 starting 60 in; text wider than the box
            // starts at its left edge instead of before it.
            ImGui::SetCursorScreenPos({p.x + std::max((size.x - t.x) * 0.5f, 0.0f), p.y + 2});
            ImGui::TextUnformatted(text.data(), text.data() + text.size());
        }
    });
}

void label(const Rect& r, std::string_view text) {
    element(r, [&](ImVec2 size) {
        // The wrap position is measured inside the window, not from the text. In a scroll view the
        // cursor may stand at 20, and a width of 100 then wraps at 120.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + size.x);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
    });
}

void drawTexture(const Rect& r, const Texture* texture, Color tint) {
    if (!texture) return;
    element(r, [&](ImVec2 size) {
        // Image() ignores the style colours pushed by element(), so the current tint is multiplied
        // in here.
        glm::vec4 t = glm::vec4(tint.r, tint.g, tint.b, tint.a) * current().tint;
        // Our textures keep their bottom row first; the GUI's v runs downward.
        ImGui::Image(toImGui(gpu::textureName(*texture)), size, {0, 1}, {1, 0}, {t.r, t.g, t.b, t.a});
    });
}

void setNextControlName(std::string_view name) { current().nextName = name; }

namespace {

/// The control's label, followed by the name that gives it its identity when one was set for it.
std::string controlLabel(std::string_view text) {
    auto& s = current();
    std::string label(text);
    if (!s.nextName.empty()) label += "##" + s.nextName;
    s.nextName.clear();
    return label;
}

}  // namespace

bool button(const Rect& r, std::string_view text) {
    const std::string label = controlLabel(text);
    return element(r, [&](ImVec2 size) { return ImGui::Button(label.c_str(), size); });
}

bool toggle(const Rect& r, bool value, std::string_view text) {
    const std::string label = controlLabel(text);
    // Checkbox() flips the local copy when clicked. The caller has to keep the result and pass it
    // in next frame, or the toggle falls back.
    return element(r, [&](ImVec2) {
        bool v = value;
        ImGui::Checkbox(label.c_str(), &v);
        return v;
    });
}

glm::vec2 beginScrollView(const Rect& r, glm::vec2 scroll, const Rect& content) {
    auto& s = current();
    int id = s.items++;
    char name[32];
    std::snprintf(name, sizeof name, "##scroll%d", id);
    ImGui::SetNextWindowPos(s.toScreen({r.x, r.y}));
    ImGui::SetNextWindowSize(s.toSize({std::max(r.width, 1.0f), std::max(r.height, 1.0f)}));
    // Measured from the area's own corner, so the offset of the content counts too: x = 10 with a
    // width of 300 needs 310.
    ImGui::SetNextWindowContentSize(s.toSize({content.x + content.width, content.y + content.height}));
    ImGui::SetNextWindowScroll({scroll.x * s.scale.x, scroll.y * s.scale.y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    // Lets the wheel scroll this window and gives it a background. The vertical bar is forced on,
    // although the shared flags hide scrollbars.
    ImGui::Begin(name, nullptr,
                 (itemWindowFlags & ~ImGuiWindowFlags_NoScrollWithMouse & ~ImGuiWindowFlags_NoBackground) |
                     ImGuiWindowFlags_AlwaysVerticalScrollbar);
    ImGui::PopStyleVar();
    s.placed.push_back({s.depth, id, ImGui::GetCurrentWindow()});
    ++s.scrollDepth;
    // Read after Begin() and divided by the scale, so the caller keeps GUI units that can be
    // passed back in as they are.
    return {ImGui::GetScrollX() / s.scale.x, ImGui::GetScrollY() / s.scale.y};
}

void endScrollView() {
    auto& s = current();
    // A call without an open scroll view is ignored, as End() would otherwise close a window that
    // was not opened here. Each opened view needs its call before endFrame().
    if (s.scrollDepth == 0) return;
    --s.scrollDepth;
    ImGui::End();
}

}  // namespace gui
}  // namespace vexa
