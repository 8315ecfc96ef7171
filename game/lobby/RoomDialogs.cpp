/*
 * Runs two lobby dialogs: one gathers the settings of a new room, the other asks for a room's
 * password. The popup lists hold display texts, and two index vectors filled in step with them
 * turn a selected text back into a game type or a map number. A change of game type rebuilds the
 * map list, and the selected map decides the preview picture. The create click packs the choices
 * into a record, then either runs a stored callback or asks the OnlineManager for the room.
 */
#include "game/lobby/RoomDialogs.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/UIPopupListEx.h"

namespace vexa {

namespace {

/// The game types a new room may have, in the order the dialog offers them.
constexpr GameType kOffered[] = {GameType::shooter, GameType::teams, GameType::survival};

// Gives the position of the first equal text, or -1 when there is none, so callers test the sign
// before they index with it.
int indexOf(const std::vector<std::string>& items, const std::string& value) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace

void NewServerDialog::describe(Type<NewServerDialog>& type) {
    type.field("gametype", &NewServerDialog::gametype)
        .field("map", &NewServerDialog::map, true)
        .field("preview", &NewServerDialog::preview, true)
        .field("password", &NewServerDialog::password)
        .field("privateToggle", &NewServerDialog::privateToggle, true)
        .field("spectatorToggle", &NewServerDialog::spectatorToggle, true)
        .message("onGameType", &NewServerDialog::onGameType)
        .message("onMap", &NewServerDialog::onMap)
        .message("onToggle", &NewServerDialog::onToggle)
        .message("onCreateClick", &NewServerDialog::onCreateClick);
}

void NewServerDialog::onCreate() {
    if (!gametype) return;
    gametype->items.clear();
    _itemsIndex.clear();
    for (GameType t : kOffered) {
        gametype->items.push_back(Localize::at("gameTypeStr", static_cast<int>(t)));
        _itemsIndex.push_back(static_cast<int>(t));
    }
    gametype->onChange.add(this, &NewServerDialog::onGameType);
    if (map) map->onChange.add(this, &NewServerDialog::onMap);
    // onGameType returns at once while _itemsIndex is empty, so the first value is set only after
    // both lists are filled.
    gametype->setValue(gametype->items.front());
}

void NewServerDialog::onEnable() {
    if (password) password->setValue(std::string());
    // Brings the password row in line with the toggle as it stands now, without waiting for a
    // click.
    onToggle();
}

int NewServerDialog::getGameType() const {
    if (!gametype) return _itemsIndex.empty() ? 0 : _itemsIndex.front();
    const int i = indexOf(gametype->items, gametype->value());
    // A text that is not in the list falls back to the first offered type, or to 0 when nothing
    // has been filled in yet.
    if (i < 0 || i >= static_cast<int>(_itemsIndex.size()))
        return _itemsIndex.empty() ? 0 : _itemsIndex.front();
    return _itemsIndex[static_cast<std::size_t>(i)];
}

std::string NewServerDialog::getPWD() const { return password ? password->value() : std::string(); }

bool NewServerDialog::isSpectator() const { return spectatorToggle && spectatorToggle->value(); }

void NewServerDialog::onToggle() {
    if (!password || !privateToggle) return;
    // The field's parent is switched, not the field itself, so whatever else sits under that
    // parent appears and disappears with it.
    if (Object* parent = password->object().parent()) parent->setActive(privateToggle->value());
}

void NewServerDialog::onGameType() {
    if (_itemsIndex.empty() || !Vexa::OH) return;
    const int t = getGameType();
    std::vector<std::string> names;
    _mapsIndex.clear();
    const auto& maps = Vexa::OH->builtInMaps;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        // Bit t of the flags allows game type t: flags of 5 (binary 101) list the map for types 0
        // and 2 but not for type 1. Editor maps are left out whatever their flags.
        if ((maps[i].gameTypesFlags & (1 << (t % 32))) == 0 || maps[i].editor) continue;
        std::string name = Localize::at("buildinMapName", static_cast<std::int64_t>(i));
        names.push_back(name.empty() ? maps[i].name : name);
        // Skipped maps make list positions differ from map numbers. If maps 0, 2 and 5 pass,
        // _mapsIndex is {0, 2, 5} and the second row means map 2.
        _mapsIndex.push_back(static_cast<int>(i));
    }
    if (map) {
        map->items = names;
        if (!names.empty()) map->setValue(names.front());
    }
    // Called directly so that the preview is also brought up to date when there is no map list or
    // no map fits the type.
    onMap();
}

void NewServerDialog::onMap() {
    if (!preview || !Vexa::OH) return;
    Ref<Texture> picture;
    const int i = map ? indexOf(map->items, map->value()) : -1;
    const auto& maps = Vexa::OH->builtInMaps;
    if (i >= 0 && i < static_cast<int>(_mapsIndex.size()))
        if (const auto at = static_cast<std::size_t>(_mapsIndex[static_cast<std::size_t>(i)]);
            at < maps.size())
            picture = maps[at].mapPicture;
    preview->texture = picture;
    preview->object().setActive(static_cast<bool>(picture));
}

void NewServerDialog::onCreateClick() {
    object().setActive(false);
    OnlineManager::RoomsInfo record;
    record.gameType = static_cast<std::uint16_t>(getGameType());
    record.roomMapNumber = 0;
    if (map) {
        const int i = indexOf(map->items, map->value());
        if (i >= 0 && i < static_cast<int>(_mapsIndex.size()))
            record.roomMapNumber = _mapsIndex[static_cast<std::size_t>(i)];
    }
    record.roomPassword = getPWD();
    if (cb) {
        // The callback is moved out and cb cleared before the call, so it runs once, and a new
        // callback it may store in cb is not wiped afterwards.
        AsyncCallback run = std::move(cb);
        cb = nullptr;
        run();
        return;
    }
    if (Ref<OnlineManager> manager = OnlineManager::instance()) manager->createRoom(record, false);
}

void PasswordDialog::describe(Type<PasswordDialog>& type) {
    type.field("label", &PasswordDialog::label, true)
        .field("input", &PasswordDialog::input)
        .message("OnClick", &PasswordDialog::OnClick);
}

void PasswordDialog::onEnable() {
    if (input) input->setValue(std::string());
}

void PasswordDialog::OnClick() {
    // The lobby sees only a marker, never the password: the typed text goes with the join and
    // the room's server refuses a wrong one as a failed join.
    const std::string typed = input ? input->value() : std::string();
    if (Ref<OnlineManager> manager = OnlineManager::instance()) manager->joinRoom(room, typed);
    object().setActive(false);
}

void OnlineManager::ShowPasswordRequest(const RoomsInfo& room) {
    // The room is stored after the dialog opens; onEnable clears only the input, and OnClick reads
    // the room later.
    if (Ref<PasswordDialog> dialog = Mox2UI::FindAndOpenDialog<PasswordDialog>("password_dialog"))
        dialog->room = room;
}

}  // namespace vexa
