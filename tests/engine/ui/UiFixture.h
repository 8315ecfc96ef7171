#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Ui.h"

namespace vexa::testing {

inline const char* playRegular = "/usr/share/fonts/truetype/play/Play-Regular.ttf";

/// A game component that records the events and messages it gets.
class UiProbe : public Component {
public:
    static void describe(Type<UiProbe>& type) {
        type.message("OnClick", &UiProbe::OnClick)
            .message("OnPress", &UiProbe::OnPress)
            .message("OnSelect", &UiProbe::OnSelect)
            .message("OnHover", &UiProbe::OnHover)
            .message("OnDrag", &UiProbe::OnDrag)
            .message("OnDragEnd", &UiProbe::OnDragEnd)
            .message("OnScroll", &UiProbe::OnScroll)
            .message("OnPlay", &UiProbe::OnPlay);
    }
    std::vector<std::string> seen;
    glm::vec2 dragged{0};
    int played = 0;

private:
    void OnClick() { seen.push_back("click"); }
    void OnPress(bool down) { seen.push_back(down ? "press" : "release"); }
    void OnSelect(bool on) { seen.push_back(on ? "select" : "deselect"); }
    void OnHover(bool on) { seen.push_back(on ? "hover" : "unhover"); }
    void OnDrag(glm::vec3 d) {
        dragged += glm::vec2(d);
        if (seen.empty() || seen.back() != "drag") seen.push_back("drag");
    }
    void OnDragEnd() { seen.push_back("dragend"); }
    void OnScroll(float) { seen.push_back("scroll"); }
    void OnPlay() { ++played; }
};

inline TypeRegistry& uiTypes() {
    static bool done = [] {
        registerUiTypes(types());
        types().add<UiProbe>("UiProbe");
        return true;
    }();
    (void)done;
    return types();
}

/// A runtime with the kit on a 1000 x 600 screen whose root is 600 units high, so that one
/// unit is one pixel and the root's centre is pixel (500, 300).
class UiTest : public ::testing::Test {
protected:
    UiTest() : runtime(uiTypes()), ui(runtime) {
        ui.setScreenSize({1000, 600});
        if (std::filesystem::exists(playRegular)) {
            font = Font::load(playRegular);
            ui.setDefaultFont(font.get());
        }
        root = &runtime.createObject("UI Root");
        root->addComponent<UIRoot>();
        errorsHandle = log::addReceiver([this](std::string_view m, std::string_view, LogKind k) {
            if (k == LogKind::Error || k == LogKind::Exception) errors.emplace_back(m);
        });
    }
    ~UiTest() override { log::removeReceiver(errorsHandle); }

    /// An object under `parent` (the root by default) at a position in units.
    Object& make(const std::string& name, glm::vec2 at = {0, 0}, Object* parent = nullptr) {
        Object& o = runtime.createObject(name);
        o.setParent(parent ? parent : root, false);
        o.transform().setLocalPosition({at.x, at.y, 0});
        return o;
    }
    /// A sized sprite with a collider: something to press.
    Object& box(const std::string& name, glm::vec2 at, glm::ivec2 size, int depth = 0,
                Object* parent = nullptr) {
        Object& o = make(name, at, parent);
        auto& s = o.addComponent<UISprite>();
        s.setSize(size);
        s.setDepth(depth);
        o.addComponent<UICollider>();
        return o;
    }
    Object& fromJson(const std::string& json, Object* parent = nullptr) {
        return runtime.build(Json::parse(json, {.comments = true}), parent ? parent : root);
    }
    void frame() { runtime.frame(1.0 / 60); }
    /// Presses and lets go at a pixel.
    void click(glm::vec2 pixel, InputScheme scheme = InputScheme::Mouse) {
        ui.pointerDown(1, pixel, scheme);
        ui.pointerUp(1, pixel, scheme);
    }
    /// The pixel of a point in the root's space.
    static glm::vec2 px(glm::vec2 units) { return units + glm::vec2(500, 300); }
    bool hasFont() const { return font != nullptr; }

    Runtime runtime;
    UISystem ui;
    std::unique_ptr<Font> font;
    Object* root = nullptr;
    std::vector<std::string> errors;
    int errorsHandle = 0;
};

}  // namespace vexa::testing
