#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"

namespace vexa {

/// The developer console: keeps every line of the log, shows them full-screen after a long swipe
/// down from the top, and runs typed commands. A command word w runs the console's own "CMD_w"
/// or is broadcast as that named message with the command's words, so that any component can
/// offer commands.
class GUIConsole : public Component {
public:
    static void describe(Type<GUIConsole>& type);
    ~GUIConsole() override;

    struct ConsoleMessage {
        std::string message;
        std::string stackTrace;
        LogKind type = LogKind::Info;
    };

    static constexpr float version = 1.0f;
    static constexpr std::string_view _separators = " ";
    static constexpr int margin = 20;
    static constexpr std::string_view collapseText = "Collapse";
    static constexpr std::string_view collapseTooltip = "Hide repeated messages.";
    static constexpr std::string_view clearText = "Clear";
    static constexpr std::string_view clearTooltip = "Clear the contents of the console.";

    std::vector<ConsoleMessage> entries;
    glm::vec2 scrollPos{0};
    bool show = false;
    bool collapse = true;
    bool _waitForUp = false;
    glm::vec3 _waitDownPos{0};
    std::string cmd;

    void Clear() { entries.clear(); }
    void Execute(const std::string& args);
    void HandleLog(std::string_view message, std::string_view stackTrace, LogKind type);

    // The console's own commands; each takes the command line's words, the command first. Other
    // components receive the same list as a record (`Arg::byReference`).
    void CMD_clr(const std::vector<std::string>& words);
    void CMD_set(const std::vector<std::string>& words);
    void CMD_get(const std::vector<std::string>& words);
    void CMD_geti(const std::vector<std::string>& words);
    void CMD_getf(const std::vector<std::string>& words);

    /// The swipe rule: the pointer's press and release in screen fractions (y up). Answers the
    /// new `show`.
    static bool swipe(bool shown, glm::vec2 down, glm::vec2 up);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onUpdate() override;
    void onGui() override;

private:
    Routine readKeyboard();
    int receiver_ = -1;
};

}  // namespace vexa
