/*
 * Exercises the lobby's screens with no room server behind them: choosers, options, the touch
 * layout, the online tab, the room and region dialogs, the friends list and the private room's
 * layout rules. The Screens fixture builds a fresh runtime for each of its tests, gives it the
 * services the screens look up, and adds the profile and session holder they read. A test of a tab
 * or dialog usually creates its object switched off, attaches and wires the component, and only
 * then switches it on, so that activation finds the fields filled. It then acts as a player would
 * and checks widgets, stored preferences or the online manager.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/base/Preferences.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/lobby/ControlsMenu.h"
#include "game/lobby/FriendsLobbyMenu.h"
#include "game/lobby/OnlineMenu.h"
#include "game/lobby/OptionsMenu.h"
#include "game/lobby/PrivateRoomMenu.h"
#include "game/lobby/Registration.h"
#include "game/lobby/RoomDialogs.h"
#include "game/match/OnlineManager.h"
#include "game/ui/Registration.h"
#include "game/ui/UIPopupListEx.h"
#include "tests/game/lobby/LobbyTypes.h"

namespace vexa {
namespace {

/// Counts "ApplyConfig" broadcasts.
class ConfigListener : public Component {
public:
    // Ties the message name to the method. A broadcast goes by name, so without this entry it
    // would pass the listener by and heard would stay 0.
    static void describe(Type<ConfigListener>& type) {
        type.message("ApplyConfig", &ConfigListener::ApplyConfig);
    }
    int heard = 0;
    void ApplyConfig() { ++heard; }
};

// The type table is shared by the whole program while a Screens object is built for each test, so
// the static flag lets the work happen once. The find checks cover types that other tests in the
// same program may have added first; the presence of UIPopupListEx is taken as the sign that
// registerUiGameTypes has already run.
void registerOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    testing::registerLobbyScreenTypes();
    if (!types().find<UIPopupListEx>()) registerUiGameTypes(types());
    if (!types().find<ConfigListener>()) types().add<ConfigListener>("ConfigListener");
}

/// A runtime with preferences, the profile and the session holder, and no room server.
struct Screens : ::testing::Test {
    // The process id in the file name keeps test processes that run side by side from sharing
    // preferences. The services are provided before the first component is created, so that the
    // profile and the holder can already look them up, and the closing frame runs once with both
    // in place before a test body starts.
    Screens()
        : preferences(std::filesystem::temp_directory_path(),
                      "vexa-lobby-screens-" + std::to_string(::getpid()) + ".json") {
        Vexa::reset();
        Vexa::attach(runtime);
        runtime.provide(preferences);
        runtime.provide(client);
        runtime.provide(net);
        gps = &runtime.createObject("Profile").addComponent<GameParamsScript>();
        holder = &runtime.createObject("Holder").addComponent<ObjectsHolderScript>();
        frame();
    }
    // Shutdown comes first because the members are destroyed after this body in reverse order, net
    // and preferences before the runtime they were provided to. Vexa is static, so it is reset to
    // keep it from pointing at this test's objects. The file goes last, which also removes
    // anything stored during the shutdown, and the next test starts with no stored values.
    ~Screens() override {
        runtime.shutdown();
        Vexa::reset();
        std::filesystem::remove(preferences.path());
    }
    void frame() { runtime.frame(1.0 / 60); }
    template <class T>
    T& make(const std::string& name, Object* parent = nullptr) {
        Object& o = runtime.createObject(name);
        // The parent is set before the component is added, so under a tab that is switched off the
        // component arrives in a hierarchy that is already inactive.
        if (parent) o.setParent(parent);
        return o.addComponent<T>();
    }

    // The clock stands still at 0, so no amount of frames makes time pass for the client.
    RoomClient client{[] { return 0.0; }, makeWebSocketTransport};
    // The comma operator runs registerOnce before types() is handed over, so the runtime is built
    // on a table that already holds the lobby's classes. The declaration order matters as well:
    // net takes references to client and runtime, which therefore have to stand above it.
    Runtime runtime{(registerOnce(), types())};
    Preferences preferences;
    // The template lookup answers nullptr for every name, so these tests cannot get a networked
    // object out of a template.
    RoomNet net{runtime, client, [](std::string_view) -> Template* { return nullptr; }};
    GameParamsScript* gps = nullptr;
    ObjectsHolderScript* holder = nullptr;
};

TEST_F(Screens, ChoosersClampAndWrapAndReportEachChange) {
    auto& chooser = make<LRButton>("Quality");
    auto& label = make<UILabel>("Value");
    chooser.label = Ref<UILabel>(&label);
    int changes = 0;
    chooser.onChange.add([&] { ++changes; });
    // Setting the states counts as a change too: the four moves that follow, to 3, 0, 3 and 0,
    // make four reports, and this call makes up the 5 expected at the end.
    chooser.setStates({"Low", "Medium", "High", "Ultra"});
    chooser.setIndex(7);
    EXPECT_EQ(chooser.index(), 3) << "past the end is the last";
    EXPECT_EQ(label.text(), "Ultra");
    chooser.onRight();
    EXPECT_EQ(chooser.index(), 0) << "right on the last wraps to the first";
    chooser.onLeft();
    EXPECT_EQ(chooser.index(), 3) << "left on the first wraps to the last";
    chooser.setIndex(-2);
    EXPECT_EQ(chooser.index(), 0);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(LRButton::current(), &chooser);
}

TEST_F(Screens, OptionsStoreEveryPreferenceOnCloseAndAnnounceIt) {
    auto& listener = make<ConfigListener>("Hud");
    Object& tab = runtime.createObject("options_menu");
    tab.setActive(false);
    auto& options = tab.addComponent<OptionsMenu>();
    // Builds a slider with its percentage label. The label is the slider's first child, which is
    // why both the wiring here and the check further down reach it through child(0).
    auto slider = [&](const char* name) {
        auto& s = make<UISlider>(name, &tab);
        make<UILabel>(std::string(name) + "Value", &s.object());
        auto& percent = s.object().addComponent<SliderValue>();
        percent.label = s.object().child(0).getComponent<UILabel>();
        return Ref<UISlider>(&s);
    };
    options.sounds = slider("Sound");
    options.music = slider("Music");
    options.mouse = slider("Mouse");
    options.lefthanded = Ref<UIToggle>(&make<UIToggle>("LeftHanded", &tab));
    options.hideChat = Ref<UIToggle>(&make<UIToggle>("HideChat", &tab));
    // The mouse slider runs from 0 to 1 and is stretched over this range when stored: the middle
    // position gives 0.5 + 0.5 * (10 - 0.5) = 5.25. Reopening goes the other way, (5.25 - 0.5) /
    // 9.5 = 0.5.
    gps->mouseSensMin = 0.5f;
    gps->mouseSensMax = 10;
    tab.setActive(true);
    frame();

    options.mouse->setValue(0.5f);
    // The label cuts the fraction off instead of rounding, so 0.756 reads 75% and not 76%, while
    // the preference keeps the full 0.756.
    options.sounds->setValue(0.756f);
    EXPECT_EQ(options.sounds->object().child(0).getComponent<UILabel>()->text(), "75%");
    options.lefthanded->set(true);
    tab.setActive(false);

    EXPECT_FLOAT_EQ(preferences.getFloat("mouseSens", 0), 5.25f);
    EXPECT_FLOAT_EQ(preferences.getFloat("soundVol", 0), 0.756f);
    EXPECT_EQ(preferences.getInt("lefthanded", -1), 1);
    // The default of -1 tells a stored 0 from a missing key: the untouched chat toggle is written
    // as well.
    EXPECT_EQ(preferences.getInt("hideChat", -1), 0);
    EXPECT_TRUE(holder->lefthanded);
    EXPECT_EQ(listener.heard, 1);

    // Opening again shows what was stored; closing without a change still stores and announces.
    options.mouse->setValue(0);
    tab.setActive(true);
    EXPECT_FLOAT_EQ(options.mouse->value(), 0.5f);
    EXPECT_TRUE(options.lefthanded->value());
    tab.setActive(false);
    EXPECT_EQ(listener.heard, 2);
}

TEST_F(Screens, TheTouchLayoutResetPutsControlsBackAndForgetsTheStoredLayout) {
    Object& tab = runtime.createObject("controls_menu");
    tab.setActive(false);
    auto& editor = tab.addComponent<ControlsMenu>();
    Object& fire = runtime.createObject("fire");
    fire.setParent(&tab);
    // This position, held before the tab first opens, is what the reset must return to. The later
    // reopening loads the stored (-20, 7, 3), and that must not replace the remembered default.
    fire.transform().setLocalPosition({100, 50, 3});
    editor.dragControls = {Ref<Object>(&fire)};
    tab.setActive(true);
    fire.transform().setLocalPosition({-20, 7, 3});
    tab.setActive(false);
    EXPECT_TRUE(preferences.hasKey("controls_00")) << "closing stores the layout of this screen";
    tab.setActive(true);
    EXPECT_EQ(fire.transform().localPosition(), glm::vec3(-20, 7, 3)) << "the stored layout comes back";
    // The reset acts at once on the open tab, both on the control and on the stored key; no
    // closing is needed.
    editor.SetDefaultPos();
    EXPECT_EQ(fire.transform().localPosition(), glm::vec3(100, 50, 3));
    EXPECT_FALSE(preferences.hasKey("controls_00"));
}

TEST_F(Screens, TheOnlineTabReconnectsAfterALossButNotForAnOfflineGame) {
    auto& manager = make<OnlineManager>("Online");
    Object& tab = runtime.createObject("online_menu");
    tab.setActive(false);
    tab.addComponent<OnlineMenu>();
    tab.setActive(true);
    frame();
    // Opening the tab may already have set the manager to work. Stopping its routines and clearing
    // the process makes sure that whatever the checks see afterwards comes from the OnDisconnected
    // message.
    manager.stopAllRoutines();
    manager._process = OnlineManager::Process::none;

    client.setOfflineMode(true);
    tab.sendMessage("OnDisconnected");
    EXPECT_EQ(manager._process, OnlineManager::Process::none) << "going offline is no loss";

    client.setOfflineMode(false);
    tab.sendMessage("OnDisconnected");
    EXPECT_EQ(manager._process, OnlineManager::Process::connect);

    struct Case {
        int count, day, slot;
    };
    // The day is held within 0 and count - 1: of 3 slots, day 99 gives 2, day -4 gives 0 and day 1
    // stays 1. With no slots at all the answer is 0, so a caller must check the count before using
    // it as an index.
    for (Case c : {Case{1, 5, 0}, Case{3, 99, 2}, Case{3, -4, 0}, Case{3, 1, 1}, Case{0, 3, 0}})
        EXPECT_EQ(OnlineMenu::daySlot(c.count, c.day), c.slot) << c.count << " " << c.day;
}

TEST_F(Screens, TheCreateButtonLooksDisabledForNonVipsUntilTheTabOpensForAVip) {
    make<OnlineManager>("Online");
    Object& tab = runtime.createObject("online_menu");
    tab.setActive(false);
    auto& menu = tab.addComponent<OnlineMenu>();
    auto& create = make<UIButton>("Create", &tab);
    menu.createButton = Ref<UIButton>(&create);
    tab.setActive(true);
    frame();
    // The button keeps working as a component: it is the button's own disabled look and
    // refusal that the player sees.
    EXPECT_FALSE(create.isEnabled());
    EXPECT_TRUE(create.enabled());

    // The VIP end is moved far ahead while the tab is open. The frame alone does not refresh the
    // button; switching the tab off and on does.
    gps->vipEnd = 1e9f;
    frame();
    EXPECT_FALSE(create.isEnabled()) << "becoming VIP takes effect at the next activation";
    tab.setActive(false);
    tab.setActive(true);
    frame();
    EXPECT_TRUE(create.isEnabled());
}

TEST_F(Screens, AnyButtonInsideAListedModeEntryPlaysThatMode) {
    auto& manager = make<OnlineManager>("Online");
    Object& tab = runtime.createObject("online_menu");
    auto& menu = tab.addComponent<OnlineMenu>();
    // The Play button is created inside the entry first and so is its child(0). The Picture button
    // added to the listed entry later comes after it and leaves that index valid.
    auto entry = [&](const std::string& name, GameType mode) -> Object& {
        auto& e = make<OnlineModePlay>(name, &tab);
        e.mode = mode;
        e.startButton = Ref<UIButton>(&make<UIButton>("Play", &e.object()));
        return e.object();
    };
    Object& listed = entry("Mode13", GameType::survival);
    Object& unlisted = entry("Mode4", GameType::teams);
    menu.Gamemodes = {listed.getComponent<OnlineModePlay>()};
    frame();
    // Clears the manager before a click and returns the game type it holds afterwards. The value
    // -7 is no mode, so getting it back means the click was ignored, as for the entry that is
    // missing from Gamemodes. The handler takes no argument, so the click has to go through the
    // button for the menu to find the entry it lies in.
    auto press = [&](UIButton& button) {
        manager.stopAllRoutines();
        manager._gameType = -7;
        button.onClick.add([&] { menu.onGameTypeClick(); });
        button.uiClick();
        return manager._gameType;
    };
    struct Case {
        UIButton* button;
        int played;
    };
    for (Case c : {Case{&make<UIButton>("Picture", &listed), 13},
                   Case{listed.child(0).getComponent<UIButton>().tryGet(), 13},
                   Case{unlisted.child(0).getComponent<UIButton>().tryGet(), -7}})
        EXPECT_EQ(press(*c.button), c.played) << c.button->object().name();
}

TEST_F(Screens, TheNewRoomDialogOffersThreeTypesTheirMapsAndHandsItsChoicesToItsCallbackOnce) {
    LocalizeUtils::load(
        "key;value\ngameTypeStr[2];Deathmatch\ngameTypeStr[4];Team battle\ngameTypeStr[13];Survival\n"
        "buildinMapName[0];Quarry\nbuildinMapName[1];Lab\nbuildinMapName[2];Crypt\nbuildinMapName[3];Yard\n");
    auto mapFor = [](int flags, bool editor) {
        ObjectsHolderScript::BuiltInMap m;
        m.gameTypesFlags = flags;
        m.editor = editor;
        return m;
    };
    // Bit n of the flags admits game type n. Quarry serves types 2 and 4, Lab type 4 but as an
    // editor map, Crypt type 13 and Yard type 2, so the type list comes out as 2, 4 and 13.
    holder->builtInMaps = {mapFor(1 << 2 | 1 << 4, false), mapFor(1 << 4, true), mapFor(1 << 13, false),
                           mapFor(1 << 2, false)};
    Object& dialogObject = runtime.createObject("dialog_new_server");
    dialogObject.setActive(false);
    auto& dialog = dialogObject.addComponent<NewServerDialog>();
    dialog.gametype = Ref<UIPopupListEx>(&make<UIPopupListEx>("Type", &dialogObject));
    dialog.map = Ref<UIPopupListEx>(&make<UIPopupListEx>("Map", &dialogObject));
    Object& box = runtime.createObject("PasswordBox");
    box.setParent(&dialogObject);
    dialog.password = Ref<UIInput>(&make<UIInput>("Password", &box));
    dialog.privateToggle = Ref<UIToggle>(&make<UIToggle>("Private", &dialogObject));
    dialog.privateToggle->onChange.add(&dialog, &NewServerDialog::onToggle);  // as the scene binds it
    dialogObject.setActive(true);
    frame();

    EXPECT_EQ(dialog.gametype->items, (std::vector<std::string>{"Deathmatch", "Team battle", "Survival"}));
    EXPECT_EQ(dialog.getGameType(), 2);
    struct Case {
        const char* type;
        std::vector<std::string> maps;
        std::vector<int> index;
    };
    // The map list is rebuilt for the chosen type, and _mapsIndex leads from a row back to the
    // built-in table: for Deathmatch the second row, Yard, is map 3. Deathmatch is the choice on
    // opening, so putting it last makes selecting it a real change.
    for (const Case& c : {Case{"Team battle", {"Quarry"}, {0}}, Case{"Survival", {"Crypt"}, {2}},
                          Case{"Deathmatch", {"Quarry", "Yard"}, {0, 3}}}) {
        dialog.gametype->setValue(c.type);
        EXPECT_EQ(dialog.map->items, c.maps) << c.type << ": an editor map is never offered";
        EXPECT_EQ(dialog._mapsIndex, c.index) << c.type;
        EXPECT_EQ(dialog.map->value(), c.maps.front()) << c.type;
    }

    dialog.gametype->setValue("Survival");
    dialog.privateToggle->set(true);
    EXPECT_TRUE(box.activeSelf());
    dialog.password->setValue("Secret");
    dialog.privateToggle->set(false);
    EXPECT_FALSE(box.activeSelf());
    int runs = 0;
    std::string seen;
    // The choices are read inside the callback because that is where a caller gets them: 13 for
    // Survival, then the password. The callback is dropped after its run, so a second opening
    // cannot fire it again.
    dialog.cb = [&] {
        ++runs;
        seen = std::to_string(dialog.getGameType()) + " " + dialog.getPWD();
    };
    dialog.onCreateClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "13 Secret") << "the password stands even with the private switch off";
    EXPECT_FALSE(dialog.cb);
    EXPECT_FALSE(dialogObject.activeSelf());

    dialogObject.setActive(true);
    frame();
    EXPECT_EQ(dialog.getPWD(), "");
    EXPECT_EQ(dialog.getGameType(), 13) << "a reopened dialog keeps its choice";
    // The localisation table is not part of the fixture, so the test itself loads one without
    // entries at its end.
    LocalizeUtils::load("key;value\n");
}

TEST_F(Screens, TheRegionDialogListsTheEnabledRegionsInOrderAndMakesTheChoicePreferredAndBest) {
    RoomRegions regions({{"eu", "ws://eu"}, {"us", "ws://us"}, {"asia", "ws://asia"}}, preferences);
    // The enabled names are given as asia, us, yet the list shows us, asia: the order comes from
    // the region table and not from this call. The first one listed is the choice on opening.
    regions.setEnabled({"asia", "us"});
    runtime.provide(regions);
    Object& dialogObject = runtime.createObject("dialog_choose_server");
    dialogObject.setActive(false);
    auto& dialog = dialogObject.addComponent<SelectServerDialog>();
    dialog.gametype = Ref<UIPopupListEx>(&make<UIPopupListEx>("List", &dialogObject));
    dialogObject.setActive(true);
    frame();
    EXPECT_EQ(dialog.gametype->items, (std::vector<std::string>{"us", "asia"}));
    EXPECT_EQ(dialog.gametype->value(), "us");

    dialog.gametype->setValue("asia");
    dialog.onSelectBtn();
    EXPECT_EQ(regions.preferred(), "asia");
    EXPECT_EQ(regions.best(), "asia");
    EXPECT_FALSE(dialogObject.activeSelf());
    // The regions are a local of this test while the runtime belongs to the fixture and lives on,
    // so they are withdrawn before they go out of scope.
    runtime.withdraw(regions);
}

OnlineManager::RoomsInfo listed(std::string name, int players, int max, std::string pw = {},
                                bool friends = false) {
    OnlineManager::RoomsInfo r;
    r.name = std::move(name);
    r.players = players;
    r.maxPlayers = max;
    r.roomPassword = std::move(pw);
    r.gameWithFriends = friends;
    // Without a map, a room whose name has no tail is left with the unknown-map title.
    r.roomMapNumber = OnlineManager::noMap;
    return r;
}

TEST_F(Screens, TheFriendsListSelectsSortsAndTitlesRooms) {
    const std::vector<OnlineManager::RoomsInfo> rooms{
        listed("4000aaBob", 2, 10), listed("2000abAnna", 5, 10, "*", true), listed("", 0, 0),
        listed("4000acBobby", 7, 8), listed("2000ad", 1, 10, {}, true)};
    auto names = [](const std::vector<OnlineManager::RoomsInfo>& picked) {
        std::vector<std::string> out;
        for (const auto& r : picked) out.push_back(r.name);
        return out;
    };
    // An empty search picks the friends' rooms and a search text picks by name among all rooms,
    // friends or not. Both put more players first: 5 before 1, and Bobby's 7 before Bob's 2. The
    // record with the empty name appears in neither.
    EXPECT_EQ(names(FriendsLobbyMenu::select(rooms, "")), (std::vector<std::string>{"2000abAnna", "2000ad"}));
    EXPECT_EQ(names(FriendsLobbyMenu::select(rooms, "Bob")),
              (std::vector<std::string>{"4000acBobby", "4000aaBob"}));
    EXPECT_TRUE(FriendsLobbyMenu::select(rooms, "bob").empty()) << "the search is case-sensitive";

    // The title is what follows the first six symbols: 4000aaBob gives Bob, and 2000ad has nothing
    // left, so the map's title is used. In the Cyrillic name below, the six symbols take seven
    // bytes, and a cut at byte six would split a letter.
    EXPECT_EQ(FriendsLobbyMenu::titleOf(rooms[0]), "Bob");
    EXPECT_EQ(FriendsLobbyMenu::titleOf(rooms[4]), Localize::text("onl_unknown_map"));
    // A stranger's code that holds a two-byte letter is cut by symbols, so the title stays whole text.
    EXPECT_EQ(FriendsLobbyMenu::titleOf(listed("4000aЖВася", 1, 10)), "Вася");

    // A row shows the lock of the room it was given, not of an empty record.
    Object& rowObject = runtime.createObject("Row");
    auto& row = rowObject.addComponent<RoomItem>();
    auto& lock = make<UISprite>("Lock", &rowObject);
    row.locked = Ref<UISprite>(&lock);
    frame();
    row.setRoom(rooms[1]);
    EXPECT_FLOAT_EQ(lock.alpha(), 1);
    row.setRoom(rooms[0]);
    EXPECT_FLOAT_EQ(lock.alpha(), 1) << "set once, at the first record";
    // A new row is needed to see the open lock, because the first one keeps the lock of its first
    // record.
    auto& open = runtime.createObject("Open").addComponent<RoomItem>();
    auto& noLock = make<UISprite>("Lock", &open.object());
    open.locked = Ref<UISprite>(&noLock);
    open.setRoom(rooms[0]);
    EXPECT_FLOAT_EQ(noLock.alpha(), 0);
}

TEST(RoomScreenRules, LayoutsAndColumns) {
    EXPECT_EQ(PrivateRoomMenu::layoutOf(GameMode::teams, 0), 1);
    EXPECT_EQ(PrivateRoomMenu::layoutOf(GameMode::teams, 1), 0) << "a squad is one list";
    EXPECT_EQ(PrivateRoomMenu::layoutOf(GameMode::shooter, 0), 0);
    // The team values are built as 32-bit integers on purpose, as a Value also carries its type:
    // the text "1" is no team.
    const Value zero(std::int32_t{0}), one(std::int32_t{1}), spectator(std::int32_t{-2}),
        far(std::int32_t{5});
    const Value text("1");
    struct Case {
        const Value* team;
        int columns, column;
    };
    // With one column everybody stands in column 0, even without a team. With two, teams 0 and 1
    // give their own column, and a missing team, the spectator's -2, a 5 or a text give -1,
    // meaning no column.
    for (Case c : {Case{nullptr, 1, 0}, Case{&spectator, 1, 0}, Case{nullptr, 2, -1}, Case{&zero, 2, 0},
                   Case{&one, 2, 1}, Case{&spectator, 2, -1}, Case{&far, 2, -1}, Case{&text, 2, -1}})
        EXPECT_EQ(PrivateRoomMenu::columnOf(c.team, c.columns), c.column)
            << (c.team ? describeValue(*c.team) : "none") << " of " << c.columns;
}

}  // namespace
}  // namespace vexa
