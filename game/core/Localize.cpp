/*
 * Keeps the game's texts in one static State and puts them on widgets. LocalizeUtils::load sorts
 * the rows of a locale file into tables, named texts and the hash map, and Localize::T reads them
 * back by key. The hash does two jobs: it holds rows that fit no declared name, and it caches what
 * T found in the named texts and tables. MoxLocalize asks T for its key when it starts, when it is
 * enabled again and on OnLocalize, so text already on screen changes at one of those moments and
 * not during load.
 */
#include "game/core/Localize.h"

#include <array>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/DataUtils.h"

namespace vexa {

namespace {

// The names that load and T treat as named texts; a row under a name missing here and from
// kTableNames goes to the hash. The array size must match the list: too many names do not compile,
// and too few leave empty names at the end, which defaults() would register as well.
constexpr std::array<std::string_view, 185> kFieldNames{
    "mode_lock",
    "no",
    "yes",
    "ok",
    "dialog_cancel",
    "onl_unknown_map",
    "onl_players_online",
    "daily_tip",
    "is_one_day",
    "is_one_week",
    "is_one_mounth",
    "is_two_weeks",
    "is_unlimit",
    "no_money",
    "is_reload",
    "is_time_left",
    "is_days_left",
    "is_hours_left",
    "is_max",
    "is_min_level_to_buy",
    "is_ammo_info",
    "is_initial_ammo",
    "vip_info",
    "player_level",
    "xp_next",
    "is_no_item",
    "items",
    "itema",
    "item",
    "sec",
    "tab_score",
    "BCS_end_round",
    "BCS_endGame_timeout",
    "BCS_endGame_ban",
    "BCS_endGame_noSuvivours",
    "BCS_endGame_gameOver",
    "BCS_endGame_lostConnection",
    "BCS_endGame_tryAgain",
    "BCS_ban_from_server",
    "BCS_disable_miscrophone",
    "BCS_to_speak_press",
    "BCS_enable_microphone",
    "BCS_then_press_allow",
    "BCS_get_VIP_to_speak",
    "BCS_exp",
    "BCS_choose_team",
    "score",
    "BCS_enter",
    "ui_loading",
    "BCS_speak_then_release",
    "BCS_speaker_disabled",
    "howto_play",
    "howto_walk",
    "howto_placeCube1",
    "howto_removeCube1",
    "howto_inventory",
    "howto_savemap",
    "howto_chat",
    "howto_fullscreen",
    "howto_options",
    "speedHackDetected",
    "params_health",
    "params_armor",
    "param_speed",
    "param_defend",
    "player_joined",
    "server_error",
    "ban_cheater",
    "opt_empty_screen",
    "connect_failed",
    "create_room_failed",
    "ps_press_for_respawn",
    "ps_touch_for_respawn",
    "ps_you_dead_try_again",
    "ps_survival_dead",
    "ps_survival_if_VIP",
    "ps_use_vita_water",
    "ps_press_for_use_vita_water",
    "ps_before_respawn_secs",
    "ps_health_and_armor_restored",
    "ss_loading",
    "social_tell_friends",
    "social_menu",
    "social_invite_friends",
    "social_group",
    "social_invite_num_friends",
    "social_tell_about_game",
    "social_install_game",
    "trig_mission_exit",
    "plazm_grenade_gun",
    "seconds",
    "secondu",
    "secondy",
    "minutes",
    "minutu",
    "minuty",
    "monsters",
    "monstra",
    "monstru",
    "viral_title",
    "player_exit",
    "need_bullets_nothing",
    "need",
    "to_drive_press",
    "no_place_to_drive",
    "press_to_end_drive",
    "social_folow_fanpage",
    "you_killed",
    "you_was_killed_by",
    "killed",
    "to_next_round_last",
    "shooter_end_battle",
    "dead_by_nature",
    "dead_himself",
    "dead_by_zombie",
    "he_saved",
    "you_saved",
    "he_saved_you",
    "headshot",
    "offer_title",
    "sale_title",
    "offer_open_shop",
    "offer_open_bank",
    "you_have_flag",
    "your_flag_captured",
    "flag_has_been_captured",
    "takes_flag",
    "dropped_flag",
    "flag",
    "cant_take_flag_no_players",
    "you_returned_flag",
    "your_team_is",
    "frags_killed",
    "zombies_killed",
    "mission_done",
    "need_level",
    "no_weapon_upgrade",
    "playerLevel",
    "needParamsToBuy1",
    "needParamsToBuyLevel",
    "Unlock",
    "Upgrade",
    "bcs_respawn_in",
    "ms_lock",
    "ms_unlock",
    "nick_taken",
    "BCS_press_pickup",
    "BCS_touch_pickup",
    "BCS_press_disarm",
    "BCS_touch_disarm",
    "ui_locked",
    "pack",
    "bombPlanted",
    "bombDisarmed",
    "BCS_blue_win",
    "BCS_red_win",
    "battleRoyale_win",
    "battleRoyale_lose",
    "disarm_msg",
    "plant_msg",
    "social_rate",
    "findClan",
    "createForX",
    "clan_url_default",
    "clan_fail_new",
    "ys_delete",
    "ui_inputnametag",
    "ui_tagbusy",
    "clan_war_wait",
    "ui_orderyes",
    "ui_orderlimit",
    "ui_ihaveclan",
    "ui_opencasepaid",
    "domination_wait",
    "domination_done",
    "ui_loading_bundles",
    "update_app",
    "restart_app",
    "lagger",
    "ui_gametypeservers",
    "ui_gametypeplayers",
    "ui_chooseserverbutton",
    "ui_loading_profile",
    "ui_loading_data",
    "ui_buy_for",
};

// A name listed here makes load collect its rows into a list by index. Tables are tested before
// named texts there, so a name in both arrays would never reach its named text.
constexpr std::array<std::string_view, 32> kTableNames{
    "BonusTypeStr", "MissionType",      "TaskType",        "ItemsTypes",          "ClothesType",
    "monsterName",  "gameItemsNames",   "gameItemsDesc",   "specItemsName",       "specItemsDesc",
    "RankName",     "advices",          "gameTypeStr",     "buildinMapName",      "teamName",
    "graphStrs",    "weaponNames",      "weaponSkinNames", "clothesName",         "skinName",
    "bulletsNames", "strTutor",         "miniStrTutor",    "mission_name",        "task_name",
    "winner_place", "flag_color_name",  "bonusName",       "weapon_upgrade_name", "DailyTask",
    "ui_infoarmor", "ui_infoarmorperk",
};

}  // namespace

// The two optional maps tell "declared but unset" (none) from "not declared" (no entry); field()
// and table() turn the second into nullptr.
struct Localize::State {
    std::map<std::string, Text, std::less<>> fields;
    std::map<std::string, Table, std::less<>> tables;
    std::map<std::string, std::string, std::less<>> hash;
    std::string connectionError = "Connection error: {0}";
    std::string downloadGamedataOk = "Game will download {0} KiB";

    State() { defaults(); }

    // Declares the names first, as none, then gives some of them built-in texts. A new default
    // needs its name in the array above too, or fieldNames() and tableNames() will not list it.
    // Clearing the maps destroys their entries, so pointers taken earlier from field() or table()
    // must not be used after a reset.
    void defaults() {
        fields.clear();
        tables.clear();
        hash.clear();
        for (std::string_view n : kFieldNames) fields.emplace(std::string(n), std::nullopt);
        for (std::string_view n : kTableNames) tables.emplace(std::string(n), std::nullopt);
        // Seven empty texts: indexes 0 to 6 exist and read as empty, so T("task_name[2]") gives an
        // empty text and T("task_name[7]") gives the key itself.
        tables["task_name"] = std::vector<std::string>(7);
        fields["pack"] = "Pack";
        fields["bombPlanted"] = "bombPlanted";
        fields["bombDisarmed"] = "bombDisarmed";
        fields["BCS_blue_win"] = "Победили синие";
        fields["BCS_red_win"] = "Победили красные";
        fields["disarm_msg"] = "Осталось {0:0} секунд";
        fields["plant_msg"] = "Осталось {0:0} секунд";
        fields["social_rate"] = "Оценить";
        fields["findClan"] = "findClan";
        fields["createForX"] = "Создать за {0}";
        fields["clan_war_wait"] = "Wait players";
        fields["domination_wait"] = "Hold for {0} sec";
        fields["domination_done"] = "Dominated!";
        tables["DailyTask"] = std::vector<std::string>{"Убить", "Убить из {0}", "Убить в голову",
                                                       "Убить в голову из {0}", "Убить взрывом"};
        fields["ui_loading_bundles"] = "Downloading {0}/{1} KiB";
        fields["update_app"] = "Please update app!";
        fields["restart_app"] = "Please restart app";
        fields["lagger"] = "You ping is too HIGH";
        fields["ui_loading_profile"] = "Autorizing";
        fields["ui_loading_data"] = "Loading Profile";
    }
};

// Built on first use, so a lookup made while other static objects are being set up still finds the
// defaults in place.
Localize::State& Localize::state() {
    static State s;
    return s;
}

void Localize::reset() { state().defaults(); }

std::span<const std::string_view> Localize::fieldNames() { return kFieldNames; }
std::span<const std::string_view> Localize::tableNames() { return kTableNames; }

// The pointer leads into the map and stays valid while other entries change, because map nodes do
// not move. Writing through it does not touch a copy that T has already cached in the hash.
Localize::Text* Localize::field(std::string_view name) {
    auto& f = state().fields;
    auto it = f.find(name);
    return it == f.end() ? nullptr : &it->second;
}

Localize::Table* Localize::table(std::string_view name) {
    auto& t = state().tables;
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

// Differs from T in two ways: a missing element gives an empty text and not the key, and nothing
// is cached. The index is checked while still 64 bits wide and signed, so a negative one never
// turns into a huge position.
std::string Localize::at(std::string_view name, std::int64_t index) {
    const Table* t = table(name);
    if (!t || !*t || index < 0 || static_cast<std::size_t>(index) >= (*t)->size()) return {};
    return (**t)[static_cast<std::size_t>(index)];
}

const std::map<std::string, std::string, std::less<>>& Localize::hash() { return state().hash; }

const std::string& Localize::connection_error() { return state().connectionError; }
const std::string& Localize::download_gamedata_ok() { return state().downloadGamedataOk; }

namespace {

/// A key's name and index: "name[i]" or the whole key with index 0.
/// The most entries a locale table may take from a file.
constexpr std::int32_t kTableEntriesAtMost = 4096;

// "weaponNames[12]" splits into "weaponNames" and 12; the parser is handed "12]", closing bracket
// included. A plain key gets index 0, so a row with a bare table name fills that table's first
// element.
std::pair<std::string, std::int32_t> splitKey(std::string_view key) {
    const auto open = key.find('[');
    if (open == std::string_view::npos) return {std::string(key), 0};
    return {std::string(key.substr(0, open)), DataUtils::IntParseFast(key.substr(open + 1))};
}

}  // namespace

// The order of the steps decides the answer. A declared text that is still unset returns none at
// once, without a look at `def`. A given `def` also comes before the table lookup, so an indexed
// key that is not yet in the hash returns `def` even when the table holds that element.
Localize::Text Localize::T(std::string_view key, const Text& def) {
    State& s = state();
    if (auto it = s.hash.find(key); it != s.hash.end()) return it->second;
    if (const Text* f = field(key)) {
        // An unset text is not cached, so a later call can still find it once it has been set.
        if (*f) s.hash[std::string(key)] = **f;
        return *f;
    }
    if (def) return def;
    if (key.find('[') == std::string_view::npos) return std::string(key);
    const auto [name, index] = splitKey(key);
    const Table* t = table(name);
    // A key that names no table, or an index beyond it, shows as itself.
    if (!t || !*t || index < 0 || static_cast<std::size_t>(index) >= (*t)->size()) return std::string(key);
    const std::string value = (**t)[static_cast<std::size_t>(index)];
    // Stored under the full key, index included, so the next call for the same element ends at the
    // first lookup.
    s.hash[std::string(key)] = value;
    return value;
}

// The last character is dropped without being looked at; only the first one decides whether the
// field counts as quoted. For example, a field written as "say ""hi""" with its outer quotes
// becomes say "hi".
std::string LocalizeUtils::extractString(std::string_view str) {
    if (str.empty() || str.front() != '"') return std::string(str);
    // A lone quote has nothing between its ends: the empty text.
    if (str.size() < 2) return {};
    return text::replace(str.substr(1, str.size() - 2), "\"\"", "\"");
}

// Merges the file into the present state: named texts and tables that it does not mention keep
// what they had, while the hash starts empty. Table rows are gathered in `lists` and moved over at
// the end, so a table never mixes old and new elements.
void LocalizeUtils::load(std::string_view csv) {
    Localize::State& s = Localize::state();
    if (csv.size() >= 3 && static_cast<unsigned char>(csv[0]) == 0xEF &&
        static_cast<unsigned char>(csv[1]) == 0xBB && static_cast<unsigned char>(csv[2]) == 0xBF)
        csv.remove_prefix(3);
    // Must go before the rows are read: cached texts of the previous locale would otherwise win in
    // T over the new ones, since T looks here first.
    s.hash.clear();
    std::map<std::string, std::vector<std::string>, std::less<>> lists;

    std::size_t pos = 0;
    bool header = true;
    // With `<=` a last pass may see an empty line at the end of the text; it has no semicolon and
    // is skipped. Each pass moves `pos` on by at least one, which ends the loop.
    while (pos <= csv.size()) {
        std::size_t end = csv.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = csv.size();
        const std::string_view line = csv.substr(pos, end - pos);
        pos = end;
        // A carriage return followed by a line feed counts as one break. Quotes play no part in
        // finding the end of a row, so a text with several lines has to write its breaks as a
        // backslash and an n.
        if (pos < csv.size() && csv[pos] == '\r' && pos + 1 < csv.size() && csv[pos + 1] == '\n')
            pos += 2;
        else
            pos += 1;
        if (header) {
            header = false;
            continue;
        }
        // The first semicolon ends the key, even inside quotes; later ones belong to the value.
        const auto semicolon = line.find(';');
        if (semicolon == std::string_view::npos) continue;
        const std::string key = extractString(line.substr(0, semicolon));
        const std::string value = text::replace(extractString(line.substr(semicolon + 1)), "\\n", "\n");
        const bool indexed = key.find('[') != std::string::npos;
        const auto [name, index] = splitKey(key);
        if (Localize::Table* t = Localize::table(name)) {
            (void)t;
            auto& list = lists[name];
            if (index >= kTableEntriesAtMost) {
                // The tables hold a few dozen texts; an index past any of them is a damaged file,
                // and making room for it could take all the memory there is.
                log::warning("locale {} has an index past its table", key);
            } else if (index >= 0) {
                // Rows may come in any order and leave gaps: indexes 0 and 2 alone give three
                // elements, with 1 left empty.
                if (list.size() <= static_cast<std::size_t>(index))
                    list.resize(static_cast<std::size_t>(index) + 1);
                // An empty value still makes room for its element, but does not wipe a text that
                // an earlier row put there.
                if (!value.empty()) list[static_cast<std::size_t>(index)] = value;
            }
            continue;
        }
        // An empty value counts as set here: T then returns an empty text and not none.
        if (Localize::Text* f = Localize::field(name)) {
            *f = value;
            continue;
        }
        if (s.hash.count(name)) log::error("Duplicate locale {}", name);
        if (!indexed)
            s.hash[name] = value;
        else
            s.hash[name + "[" + std::to_string(index) + "]"] = value;
    }
    // The pointer needs no check, since a name enters `lists` only after table() has found it. The
    // whole table is replaced, defaults included, so its new size follows from the highest index
    // in the file; for RankName that size is also the level count in Levels.
    for (auto& [name, list] : lists) *Localize::table(name) = std::move(list);
}

void MoxLocalize::describe(Type<MoxLocalize>& type) {
    type.field("key", &MoxLocalize::key, true).message("OnLocalize", &MoxLocalize::OnLocalize);
}

void MoxLocalize::onStart() {
    mStarted = true;
    apply();
}

// Before onStart this does nothing, which leaves the first text to onStart; later it picks up a
// locale that was loaded while the object was disabled.
void MoxLocalize::onEnable() {
    if (mStarted) apply();
}

void MoxLocalize::OnLocalize() { apply(); }

// The key is taken from the label once and then kept. By the next call the label shows the
// translated text, which could no longer serve as a key.
void MoxLocalize::apply() {
    // Without a key the label's own text, as the layout wrote it, is the key.
    if (key.empty())
        if (Ref<UILabel> label = object().getComponent<UILabel>()) key = label->text();
    if (key.empty()) return;
    // A named text that is unset gives none, and the widget keeps what it shows.
    if (auto t = Localize::T(key)) setValue(*t);
}

// Tries the label first, then a text field, then a sprite, and changes just one of them. For a
// sprite the text is the name of a picture, so a locale can swap images too.
void MoxLocalize::setValue(const std::string& value) {
    if (value.empty()) return;
    if (Ref<UILabel> label = object().getComponent<UILabel>()) {
        // The label of a text field shows the field's hint: the hint is what changes.
        for (Object* o = &object(); o; o = o->parent())
            if (Ref<UIInput> input = o->getComponent<UIInput>(); input && input->label == label) {
                input->setDefaultText(value);
                return;
            }
        label->setText(value);
    } else if (Ref<UIInput> input = object().getComponent<UIInput>()) {
        input->setDefaultText(value);
    } else if (Ref<UISprite> sprite = object().getComponent<UISprite>()) {
        sprite->setSpriteName(value);
        sprite->makePixelPerfect();
    }
}

void LocHlp::describe(Type<LocHlp>&) {}

}  // namespace vexa
