// Chat through the avatars: a line travels on the sender's own avatar and shows in every
// receiving HUD, to all or only to the sender's team, with a throttle per sending avatar.
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/hud/HUDChat.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {
constexpr float kChatBurstGap = 2;  ///< seconds between lines that count as one burst
constexpr int kChatBurstLines = 3;  ///< lines of a burst that still show

void addToChat(const std::string& line) {
    if (UIHUD* hud = combat::hud(); hud && hud->chat) hud->chat->Add(line);
}
}  // namespace

void PlayerScript::describeChat(Type<PlayerScript>& type) {
    type.roomMessage("_ChatMessage", &PlayerScript::_ChatMessage)
        .roomMessage("_ChatTeamMessage", &PlayerScript::_ChatTeamMessage);
}

std::string PlayerScript::chatLine(const std::string& name, bool isDead, const std::string& message) {
    return name + (isDead ? "(RIP)" : "") + ": " + message;
}

void PlayerScript::ChatPlayerMessage(const std::string& message, bool toTeam) {
    const std::string line = chatLine(playerName, dead, message);
    if (toTeam)
        ChatTeamMessage(line, team);
    else
        ChatMessage(line);
}

void PlayerScript::ChatMessage(const std::string& message) {
    if (message.empty()) return;
    if (combat::room(runtime()))
        sendRoomMessage("_ChatMessage", Target::All, {Value(message)});
    else
        _ChatMessage(message, MessageInfo{});
}

void PlayerScript::ChatTeamMessage(const std::string& message, int toTeam) {
    if (message.empty() || !combat::room(runtime())) return;
    sendRoomMessage("_ChatTeamMessage", Target::All, {Value(message), Value(std::int32_t{toTeam})});
}

bool PlayerScript::chatFilter(const MessageInfo& info) {
    if (info.isDirect()) return true;
    if (RoomClient* room = combat::room(runtime()); room && info.sender == room->localActor()) return true;
    Ref<NetView> myView = view();
    if (!myView || info.sender != myView->owner()) return false;
    const float now = runtime().time();
    _lastNNChatMsg = now < _lastChatMessage + kChatBurstGap ? _lastNNChatMsg + 1 : 0;
    _lastChatMessage = now;
    return _lastNNChatMsg < kChatBurstLines;
}

void PlayerScript::_ChatMessage(const std::string& _message, const MessageInfo& info) {
    if (chatFilter(info)) addToChat(_message);
}

void PlayerScript::_ChatTeamMessage(const std::string& _message, std::int32_t toTeam,
                                    const MessageInfo& info) {
    if (!chatFilter(info)) return;
    BattleControllerScript* bcs = combat::match();
    if (_teamColor.empty() && bcs)
        for (const Color& c : bcs->teamColor) _teamColor.push_back(GameUtils::HexColor(c));
    // A peer's team number must name a team colour.
    if (toTeam < 0 || static_cast<std::size_t>(toTeam) >= _teamColor.size()) return;
    if (!bcs || !bcs->ps || toTeam != bcs->ps->team) return;
    addToChat("[" + _teamColor[static_cast<std::size_t>(toTeam)] + "] [Team]" + _message + "[-]");
}

}  // namespace vexa
