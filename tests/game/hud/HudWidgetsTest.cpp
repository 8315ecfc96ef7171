/*
 * Tests the widgets and menus of a match one at a time: a test builds the components it needs in
 * the fixture's runtime, wires their references by hand, then calls them or steps frames and reads
 * back texts, colours and positions. Much of what the widgets show comes from shared state, namely
 * the Vexa globals, the mission catalogue, the loaded translations and the currently pressed
 * button, so a test fills these before the frame or call that reads them. Screens are often built
 * hidden and shown once their fields are set, because they read their data at showing.
 * Controllers, avatars and the server script are disabled where they serve just as data or as a
 * queue to count. Objects that a test keeps on its stack, such as templates, textures and
 * services, are merely referred to by the widgets.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/input/TouchKit.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/EndRound.h"
#include "game/hud/HUDMenus.h"
#include "game/hud/HUDNotices.h"
#include "game/hud/MiniMap.h"
#include "game/hud/Registration.h"
#include "game/hud/ScoreBoard.h"
#include "game/hud/TeamStartMenu.h"
#include "game/hud/UIHUD.h"
#include "game/lobby/PrivateRoomMenu.h"
#include "game/match/BattleControllerScript.h"
#include "game/modes/ShooterModes.h"
#include "game/player/PlayerScript.h"
#include "game/player/Spectator.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"
#include "tests/game/ScreenFixture.h"

namespace vexa {
namespace {

class HudTest : public ScreenFixture {
protected:
    UILabel& label(const std::string& name, Object* parent = nullptr) { return make<UILabel>(name, parent); }
    /// A match controller and a local avatar that stay still: neither updates.
    PlayerScript& matchWithAvatar() {
        // The widgets find the match through the global and the local avatar through the
        // controller's own reference, so both links are set here. A test changes fields of the
        // returned avatar to steer what the HUD shows.
        Object& game = runtime.createObject("Match");
        BattleControllerScript& bcs = game.addComponent<BattleControllerScript>();
        bcs.setEnabled(false);
        Object& avatar = runtime.createObject("Avatar");
        PlayerScript& ps = avatar.addComponent<PlayerScript>();
        ps.setEnabled(false);
        Vexa::BCS = Ref<BattleControllerScript>(&bcs);
        bcs.ps = Ref<PlayerScript>(&ps);
        return ps;
    }
    /// A 1000 x 600 interface that prints in the game's font, and its root.
    Object& printingRoot(UISystem& ui) {
        ui.setScreenSize({1000, 600});
        // Tests that measure printed text need real glyph widths, so this font has to be installed
        // on the machine.
        font_ = Font::load("/usr/share/fonts/truetype/play/Play-Regular.ttf");
        ui.setDefaultFont(font_.get());
        Object& root = runtime.createObject("UI");
        root.addComponent<UIRoot>();
        return root;
    }
    // The interface gets a plain pointer to the font. Held by the fixture, the font outlives the
    // interface, which is a local object of each test that uses it.
    std::unique_ptr<Font> font_;
};

// ---- Value widgets --------------------------------------------------------------------------

TEST_F(HudTest, TimerShowsMinutesAndSecondsAndNeverANegativeTime) {
    HUDTimer& timer = make<HUDTimer>("Timer");
    timer.label = Ref<UILabel>(&label("Label", &timer.object()));
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 is 62 x 60 + 5: the minutes run past 59 and do not turn into hours. The negative time
    // shows as zero. The row with 185 stands last because the check after the loop reads the value
    // it leaves.
    for (Case c : {Case{3725, "62:05"}, Case{59, "00:59"}, Case{-3, "00:00"}, Case{185, "03:05"}}) {
        timer.setTimer(c.seconds);
        EXPECT_EQ(timer.label->text(), c.text) << c.seconds;
    }
    EXPECT_EQ(timer.timer(), 185);
}

TEST_F(HudTest, BarShowsTheRemainderAndRedrawsOnlyOnAChange) {
    HUDBar& bar = make<HUDBar>("Bar");
    bar.label = Ref<UILabel>(&label("Label", &bar.object()));
    UIProgressBar& progress = make<UIProgressBar>("Progress", &bar.object());
    bar.bar = Ref<UIProgressBar>(&progress);
    // With this set the label counts what is left, 5 - 1.5 = 3.5, while the bar itself is still
    // filled by the value, 1.5 / 5 = 0.3.
    bar.showOneMinus = true;
    bar.setMaxvalue(5);
    bar.setValue(1.5f);
    EXPECT_EQ(bar.label->text(), "3.5");
    EXPECT_NEAR(progress.value(), 0.3f, 1e-6);

    // A foreign text in the label betrays a redraw: it survives only if setting the same value
    // again writes nothing.
    bar.label->setText("scene text");
    bar.setValue(1.5f);  // the same value draws nothing
    EXPECT_EQ(bar.label->text(), "scene text");

    bar.showOneMinus = false;
    bar.format = "Planting {0:F1} s";
    bar.setValue(2.25f);
    // F1 asks for one decimal. 2.25 is exact in binary, a true tie, and the tie goes to the even
    // digit: 2.2 and not 2.3.
    EXPECT_EQ(bar.label->text(), "Planting 2.2 s");
    // Without a precision a whole number prints with no decimals.
    EXPECT_EQ(formatNumber("{0}", 100), "100");
}

TEST_F(HudTest, ValueKeepsTheLabelForAnEmptyValue) {
    HUDValue& value = make<HUDValue>("Value");
    value.lable = Ref<UILabel>(&label("Label", &value.object()));
    value.setValue(Arg(12));
    EXPECT_EQ(value.lable->text(), "12");
    // An empty argument is no value at all, so the 12 stays; clearing the label would take an
    // explicit text.
    value.setValue(Arg());
    EXPECT_EQ(value.lable->text(), "12");
    value.setValue(Arg(std::string("---")));
    EXPECT_EQ(value.lable->text(), "---");
}

TEST_F(HudTest, SecondsTimerCountsDownOncePerWholeSecond) {
    SecondsTimer& timer = make<SecondsTimer>("Countdown");
    timer.label = Ref<UILabel>(&label("Label", &timer.object()));
    timer.label->setText("5");
    // The label and the counter are set by hand to the same start, as the component takes over
    // from whatever it finds there.
    timer.timersecond = 5;
    std::vector<std::string> shown;
    // Seven seconds are two more than the countdown needs, which shows that it stops at 0.
    for (int i = 0; i < 60 * 7; ++i) {
        runtime.frame(1.0 / 60);
        // Keeps the changes of the text only, so the comparison below proves that no number is
        // skipped, repeated later or negative.
        if (shown.empty() || shown.back() != timer.label->text()) shown.push_back(timer.label->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(timer.timersecond, 0);
}

TEST_F(HudTest, TeamBoxesHighlightOnlyTheOwnTeam) {
    HUDTeams& teams = make<HUDTeams>("Teams");
    for (int i = 0; i < 2; ++i) {
        HUDTeamScore& box = make<HUDTeamScore>("Box" + std::to_string(i), &teams.object());
        box.bg = Ref<UISprite>(&make<UISprite>("Bg", &box.object()));
        // The place in this list is the team's number.
        teams.teams.emplace_back(&box);
    }
    teams.UpdateTeam(1);
    EXPECT_EQ(teams.teams[0]->bg->alpha(), 0.f);
    EXPECT_EQ(teams.teams[1]->bg->alpha(), 1.f);
}

TEST_F(HudTest, StarsAreBuiltFromTheTemplateAndColouredByTeam) {
    HudStars& stars = make<HudStars>("Stars");
    stars.grid = Ref<UIGrid>(&make<UIGrid>("Grid", &stars.object()));
    stars.bg = Ref<UISprite>(&make<UISprite>("Bg", &stars.object()));
    Json star =
        Json::parse(R"({"name": "Star", "components": [{"type": "UISprite", "spriteName": "star_0"}]})");
    // The widget refers to this template and clones it for its stars, so it must stay alive as
    // long as they are being built.
    Template tpl(runtime, "Star", star);
    stars.star = Ref<Template>(&tpl);
    stars.ShowStars(3);
    // The background is widened together with the row: 120 for three stars.
    EXPECT_EQ(stars.bg->width(), 120);
    ASSERT_EQ(stars.stars.size(), 3u);
    // The picture's number is the team plus one: team 1 gives star_2, and -1, nobody's, gives
    // star_0.
    stars.ToggleStar(2, 1);
    EXPECT_EQ(stars.stars[2]->spriteName(), "star_2");
    stars.ToggleStar(0, -1);
    EXPECT_EQ(stars.stars[0]->spriteName(), "star_0");
    stars.ToggleStar(7, 0);  // beyond the row: nothing
    stars.ShowStars(1);
    // The surplus stars leave the scene with the frame, so the children are counted after it.
    frames(1);
    EXPECT_EQ(stars.grid->object().childCount(), 1u);
}

TEST_F(HudTest, AmmoShowsClipAndReserveOrTheirSumForSingleShots) {
    HUDAmmo& ammo = make<HUDAmmo>("Ammo");
    ammo.label = Ref<UILabel>(&label("Count", &ammo.object()));
    ammo.labeltotal = Ref<UILabel>(&label("Total", &ammo.object()));
    ammo.sprite = Ref<UISprite>(&make<UISprite>("Bullet", &ammo.object()));
    ammo.names = {"bullet_pistol", "bullet_rifle"};

    // A clip size of one marks a weapon without a magazine. Its 0 loaded and 5 spare rounds print
    // as one sum, 5, and the second label is emptied.
    UIHUD::showAmmo(ammo, 0, 1, 0, 5);
    EXPECT_EQ(ammo.label->text(), "5");
    EXPECT_EQ(ammo.labeltotal->text(), "");
    // With a clip of 30 the two numbers stay apart, 12 and /60. The picture index 9 exceeds the
    // two names and falls back to the last.
    UIHUD::showAmmo(ammo, 9, 30, 12, 60);
    EXPECT_EQ(ammo.label->text(), "12");
    EXPECT_EQ(ammo.labeltotal->text(), "/60");
    EXPECT_EQ(ammo.sprite->spriteName(), "bullet_rifle");  // beyond the names: the last
}

TEST_F(HudTest, StatisticsPanelFollowsTheGameType) {
    UIHUD& hud = make<UIHUD>("HUD");
    auto panel = [&](const char* name) { return Ref<Object>(&runtime.createObject(name)); };
    hud.shooterStats = panel("shooter");
    hud.survivalStats = panel("survival");
    hud.teamsStats = panel("teams");
    hud.ctfStats = panel("ctf");
    hud.dominatingStats = panel("dominating");
    hud.mission0Stats = panel("mission");
    struct Case {
        int gameType, missionType;
        const char* panel;
    };
    // Several types share a panel: 9 and 12 use that of the teams, 10 that of the shooter, 13 that
    // of survival. For type 5 the mission's own type decides: 8 shows the survival panel, 1 the
    // mission's.
    for (Case c : {Case{1, 0, "survival"}, Case{2, 0, "shooter"}, Case{4, 0, "teams"}, Case{5, 8, "survival"},
                   Case{5, 1, "mission"}, Case{6, 0, "ctf"}, Case{7, 0, "dominating"}, Case{9, 0, "teams"},
                   Case{10, 0, "shooter"}, Case{12, 0, "teams"}, Case{13, 0, "survival"}}) {
        Ref<Object> p = hud.statsPanelFor(c.gameType, c.missionType);
        ASSERT_TRUE(p) << c.gameType;
        EXPECT_EQ(p->name(), c.panel) << c.gameType;
    }
    // Types without a panel give an empty reference, which the caller has to expect.
    for (int none : {0, 3, 8}) {
        EXPECT_FALSE(hud.statsPanelFor(none, 0)) << none;
    }
}

TEST_F(HudTest, ActivityHintHidesWithTheBarAFewTenthsAfterTheLastCall) {
    matchWithAvatar();
    UIHUD& hud = make<UIHUD>("HUD");
    hud.activityMessage = Ref<UILabel>(&label("Hint", &hud.object()));
    hud.activityProgress = Ref<HUDBar>(&make<HUDBar>("Progress", &hud.object()));
    // Half a second of calls is longer than the hint lives after a single one, so it stays up only
    // because each call renews its time.
    for (int i = 0; i < 30; ++i) {
        hud.ActivityMessage("Defuse");
        hud.ActivityProgress();
        runtime.frame(1.0 / 60);
        ASSERT_TRUE(hud.activityMessage->object().activeSelf());
    }
    // Half a second without a call is enough for both the text and the bar to go.
    frames(30);
    EXPECT_FALSE(hud.activityMessage->object().activeSelf());
    EXPECT_FALSE(hud.activityProgress->object().activeSelf());
}

TEST_F(HudTest, AmmoPanelHidesForAWeaponOutsideTheTable) {
    PlayerScript& ps = matchWithAvatar();
    Object& holder = runtime.createObject("Inventory");
    InventoryScript& inv = holder.addComponent<InventoryScript>();
    Vexa::IS = Ref<InventoryScript>(&inv);
    // The weapon lies on the test's stack and the inventory merely refers to it, so later changes
    // to it, such as the clip index below, are seen by the HUD at the next frame.
    WeaponParamsObj rifle("Rifle");
    rifle.UsingBullets = 1;
    rifle.clipSize = {30};
    inv.weaponParams = {Ref<WeaponParamsObj>(&rifle)};
    ps.bullets = {60};
    // The loaded rounds and, one line up, the spare ones are lists with a place for the table's
    // single weapon.
    ps.clips = {12};
    Object& model = runtime.createObject("RifleModel");
    ps.weaponGOScript = Ref<WeaponScript>(&model.addComponent<WeaponScript>());
    ps.weaponGOScript->setEnabled(false);

    UIHUD& hud = make<UIHUD>("HUD");
    HUDAmmo& ammo = make<HUDAmmo>("Ammo", &hud.object());
    ammo.label = Ref<UILabel>(&label("Count", &ammo.object()));
    ammo.labeltotal = Ref<UILabel>(&label("Total", &ammo.object()));
    hud.ammo = Ref<HUDAmmo>(&ammo);
    ps.currentWeapon = 0;
    frames(1);
    EXPECT_TRUE(ammo.object().activeSelf());
    EXPECT_EQ(ammo.label->text(), "12");
    EXPECT_EQ(ammo.labeltotal->text(), "/60");
    // Index 3 exceeds the single clip size. Falling back to 30 keeps the two numbers apart; a size
    // of one would have printed their sum, 72.
    rifle.currentClipSizeIndex = 3;  // past the table's levels: the weapon's own clip size, the last
    frames(1);
    EXPECT_EQ(ammo.label->text(), "12");
    EXPECT_EQ(ammo.labeltotal->text(), "/60");
    // The table has one weapon, so 1 is the first index past its end; 300 lies far beyond and -1
    // is no index at all.
    for (int outside : {1, 300, -1}) {
        ps.currentWeapon = outside;
        frames(1);
        EXPECT_FALSE(ammo.object().activeSelf()) << outside;
    }
    EXPECT_EQ(ammo.label->text(), "12");  // the labels stay as they were
}

// ---- Chat -----------------------------------------------------------------------------------

TEST_F(HudTest, ChatKeepsFiftyParagraphsAndForgetsEachAfterFifteenSeconds) {
    HUDChat& chat = make<HUDChat>("Chat");
    frames(1);
    for (int i = 0; i < 51; ++i) chat.Add("line " + std::to_string(i));
    ASSERT_EQ(chat.mParagraphs.size(), 50u);
    EXPECT_EQ(chat.mParagraphs.front().text, "line 1");
    // All lines were added within one frame and carry the same time, so they expire together.
    float added = chat.mParagraphs.front().time;
    while (runtime.time() <= added + HUDChat::kLifetime) {
        runtime.frame(0.25);
        // The step that crosses the lifetime already removes a paragraph, so the full count is
        // checked only before it. That step leaves 49 and the extra frame after the loop 48.
        if (runtime.time() <= added + HUDChat::kLifetime) {
            ASSERT_EQ(chat.mParagraphs.size(), 50u);
        }
    }
    frames(1);
    EXPECT_EQ(chat.mParagraphs.size(), 48u);  // one paragraph leaves per frame
}

TEST_F(HudTest, ChatShowsTheNewestLinesThatFitAndScrollsOnlyWhenTheyOverflow) {
    HUDChat& chat = make<HUDChat>("Chat");
    UILabel& log = label("Log", &chat.object());
    // At 20 units a line and no extra spacing, the box of 200 below holds ten lines.
    log.setFontSize(20);
    log.setLineSpacing(1);
    log.setOverflow(UILabel::Overflow::ClampContent);
    log.setSize({380, 200});  // ten lines
    chat.textLabel = Ref<UILabel>(&log);
    UIScrollBar& bar = make<UIScrollBar>("Bar", &chat.object());
    chat.scrollBar = Ref<UIProgressBar>(&bar);
    frames(1);
    for (const char* line : {"one", "two", "three"}) chat.Add(line);
    EXPECT_EQ(log.text(), "one\ntwo\nthree");
    // Three lines fit, so nothing can be scrolled and the bar fills its track. A drag then leaves
    // the view at 1, its lower end.
    EXPECT_EQ(chat.scrollHeight(), 0);
    EXPECT_EQ(bar.barSize(), 1.f);
    chat.OnDrag({0, -100});
    EXPECT_EQ(chat.scrollValue(), 1.f);

    for (int i = 0; i < 12; ++i) chat.Add("line " + std::to_string(i));
    EXPECT_EQ(chat.mTotalLines, 15);
    // Fifteen lines less the ten visible ones leave five to scroll.
    EXPECT_EQ(chat.scrollHeight(), 5);
    EXPECT_EQ(log.text().substr(0, 6), "line 2");  // the newest ten
    // 0 is the top of the log and 1 its end. With five hidden lines, a fifth of the way is exactly
    // one line.
    chat.setScrollValue(0);
    EXPECT_EQ(log.text().substr(0, 3), "one");
    chat.OnScroll(-0.05f);  // a fifth of the way down: one line further
    EXPECT_EQ(log.text().substr(0, 3), "two");
}

TEST_F(HudTest, DraggingOverTheChatLogScrollsIt) {
    UISystem ui(runtime);
    ui.setScreenSize({1000, 600});
    Object& root = runtime.createObject("UI");
    root.addComponent<UIRoot>();
    HUDChat& chat = make<HUDChat>("Chat", &root);
    // The pointer finds the chat by this collider; it covers the same area as the label.
    chat.object().addComponent<UICollider>().size = {380, 200};
    UILabel& log = label("Log", &chat.object());
    log.setFontSize(20);
    log.setLineSpacing(1);
    log.setOverflow(UILabel::Overflow::ClampContent);
    log.setSize({380, 200});  // ten lines
    chat.textLabel = Ref<UILabel>(&log);
    frames(1);
    for (int i = 0; i < 15; ++i) chat.Add("line " + std::to_string(i));
    // The log follows its newest line, so it is moved to the top first to give the drag a way to
    // go.
    chat.setScrollValue(0);
    ASSERT_EQ(log.text().substr(0, 6), "line 0");
    // The chat sits at the middle of a 1000 x 600 screen, and the press at (500, 300) lands on it.
    ui.pointerDown(0, {500, 300});
    // 60 pixels are three lines of 20, and three of five hidden lines would be 0.6 of the way,
    // above the 0.5 checked below.
    ui.pointerMove(0, {500, 360});  // three lines' height of a five-line overflow
    ui.pointerUp(0, {500, 360});
    EXPECT_GT(chat.scrollValue(), 0.5f);
    EXPECT_NE(log.text().substr(0, 6), "line 0");
}

TEST_F(HudTest, ChatLineOfASpectatorIsDroppedAndTheInputCloses) {
    HUDChat& chat = make<HUDChat>("Chat");
    UIInput& input = make<UIInput>("Input", &chat.object());
    chat.input = Ref<UIInput>(&input);
    frames(1);
    chat.Begin(false);
    ASSERT_TRUE(chat.isChat);
    input.setValue("hello");
    // The answer tells whether the line was sent; without a match or an avatar it is refused.
    EXPECT_FALSE(sendChatLine("hello", false));  // no match, no avatar
    // Return closes the input and clears it even though the line goes nowhere; otherwise a
    // spectator would be stuck with an open input.
    chat.onChatReturn();
    EXPECT_FALSE(chat.isChat);
    EXPECT_FALSE(input.object().activeSelf());
    EXPECT_EQ(input.value(), "");
}

TEST_F(HudTest, ChatLogShowsOnlyTheLinesItsLabelPrintsInsideItsBox) {
    UISystem ui(runtime);
    Object& root = printingRoot(ui);
    struct Case {
        int fontSize;
        float spacing;
        int height;
    };
    // In two of the cases the box does not hold a whole number of lines: 16 x 1.1 is 17.6 a line
    // and 110 / 17.6 is 6.25, and 150 / 28.8 is about 5.2. Rounding up would print a line outside
    // the box.
    for (Case c : {Case{16, 1.1f, 110}, Case{20, 1, 200}, Case{24, 1.2f, 150}}) {
        HUDChat& chat = make<HUDChat>("Chat", &root);
        UILabel& log = label("Log", &chat.object());
        log.setFontSize(c.fontSize);
        log.setLineSpacing(c.spacing);
        log.setOverflow(UILabel::Overflow::ClampContent);
        log.setSize({380, c.height});
        chat.textLabel = Ref<UILabel>(&log);
        frames(1);
        for (int i = 0; i < 30; ++i) chat.Add("line " + std::to_string(i));
        std::string why;
        // The label measures itself with the real font, independently of the chat's own line
        // count, and gives its reason for the failure message.
        EXPECT_FALSE(log.overflows(&why)) << c.fontSize << ": " << why;
        const std::string& shown = log.text();
        // If the log shows a single line there is no line break; rfind then gives npos, npos + 1
        // wraps to 0, and the whole text is compared.
        EXPECT_EQ(shown.substr(shown.rfind('\n') + 1), "line 29") << c.fontSize;  // the newest stays in view
        // The chat is removed before the next case, and the frame completes the removal.
        chat.object().destroy();
        frames(1);
    }
}

TEST_F(HudTest, ChatButtonSendsTheTypedLineToEveryoneOnlyWhenTheKeyboardIsDone) {
    Input input;
    runtime.provide(input);
    PlayerScript& ps = matchWithAvatar();
    ps.playerName = "Ann";
    ps.team = 1;
    UIHUD& hud = make<UIHUD>("HUD");
    HUDChat& chat = make<HUDChat>("Chat", &hud.object());
    hud.chat = Ref<HUDChat>(&chat);
    // The sent line reaches the log through the controller's HUD, so this link is needed besides
    // the global one.
    Vexa::BCS->hud = Ref<UIHUD>(&hud);
    HUDChatInput& button = make<HUDChatInput>("ChatButton");
    struct Case {
        const char* typed;
        KeyCode closing;
        std::size_t lines;  ///< in the log afterwards
    };
    // Return sends to all players (a line for the team alone would need a room); Escape drops it.
    for (Case c : {Case{"gg", KeyCode::Return, 1}, Case{"no", KeyCode::Escape, 1}}) {
        // Clicking opens the on-screen keyboard; the button then watches it from frame to frame.
        button.OnClick();
        EXPECT_TRUE(input.keyboard().active) << c.typed;
        input.inject(InputEvent::textEvent(c.typed));
        // Injected events wait until they are polled, so the text is typed here and not when it is
        // injected.
        input.pollEvents({});
        frames(3);  // the watch waits while the keyboard is open
        EXPECT_TRUE(button.keyboardOpen()) << c.typed;
        // The closing key alone separates the two cases: after Escape the log must still hold just
        // the line of the first case, "Ann: gg".
        input.inject(InputEvent::keyEvent(c.closing, true));
        input.pollEvents({});
        // The watch notices the closed keyboard in a frame, not in the poll itself.
        frames(2);
        EXPECT_FALSE(button.keyboardOpen()) << c.typed;
        ASSERT_EQ(chat.mParagraphs.size(), c.lines) << c.typed;
        EXPECT_EQ(chat.mParagraphs.back().text, "Ann: gg") << c.typed;
    }
}

// ---- Kill feed, bonuses and messages --------------------------------------------------------

TEST_F(HudTest, KillFeedShowsFiveRowsAndDefaultIconsForUnknownWeapons) {
    HUDKills& kills = make<HUDKills>("Kills");
    // The row's component looks for its parts by these child names.
    Json row = Json::parse(R"({"name": "Row", "components": [{"type": "KilledItem"}], "children": [
        {"name": "Killer", "components": [{"type": "UILabel"}]},
        {"name": "Victim", "components": [{"type": "UILabel"}]},
        {"name": "Icon", "components": [{"type": "UISprite"}]}]})");
    Template tpl(runtime, "Row", row);
    kills.item = Ref<Template>(&tpl);
    kills.grenade_sprite = "kill_grenade";
    kills.landmine_sprite = "kill_mine";
    kills.turel_sprite = "kill_turret";
    frames(1);
    // The rows are made in advance at the start, five of them, and this is also the most that can
    // show at once.
    ASSERT_EQ(kills._itemPool.size(), 5u);

    struct Case {
        int weapon;
        const char* icon;
    };
    // Without a weapon table every id lies beyond it.
    for (Case c :
         {Case{-6, "kill_turret"}, Case{-5, "kill_mine"}, Case{-3, "kill_grenade"}, Case{-1, "dead_dead_1"},
          Case{-7, "dead_dead_1"}, Case{250, "dead_dead_1"}, Case{70000, "dead_dead_1"}}) {
        // -6, -5 and -3 have pictures of their own; other negative numbers and ids past the table
        // get the default skull.
        EXPECT_EQ(kills.iconName(c.weapon), c.icon) << c.weapon;
    }

    // A weapon of the table shows its own icon, by the file name of its HUD icon.
    Object& holder = runtime.createObject("Inventory");
    InventoryScript& inv = holder.addComponent<InventoryScript>();
    Vexa::IS = Ref<InventoryScript>(&inv);
    WeaponParamsObj pistol("Pistol"), bare("Bare");
    // The folder and the extension are cut off: "hud/HudPistol.png" names the sprite HudPistol.
    pistol.hudicon.path = "hud/HudPistol.png";
    inv.weaponParams = {Ref<WeaponParamsObj>(&pistol), Ref<WeaponParamsObj>(&bare)};
    EXPECT_EQ(kills.iconName(0), "HudPistol");
    EXPECT_EQ(kills.iconName(1), "");             // no icon: the row shows none
    EXPECT_EQ(kills.iconName(2), "dead_dead_1");  // beyond the table

    for (int i = 0; i < 6; ++i)
        kills.Add("killer", "victim " + std::to_string(i), 250, glm::vec4(1), glm::vec4(1));
    // The sixth kill finds the pool of five used up, so the row count stays at five.
    EXPECT_EQ(kills.showBonuses.size(), 5u);
    // 100 frames are 1.67 s. The rows expire after 90 frames and leave one by one, so the last is
    // gone by about the 95th.
    frames(100);  // 1.5 s later: the rows leave one per frame
    EXPECT_EQ(kills.showBonuses.size(), 0u);
    // Expired rows return to the pool instead of being destroyed, ready for the next kills.
    EXPECT_EQ(kills._itemPool.size(), 5u);
}

TEST_F(HudTest, SystemMessageStaysThenFadesAndTheLastPushedShowsFirst) {
    SystemMessages& sm = make<SystemMessages>("SM");
    sm.label = Ref<UILabel>(&label("Label", &sm.object()));
    sm.panel = Ref<UIPanel>(&sm.object().addComponent<UIPanel>());
    frames(1);
    EXPECT_EQ(sm.panel->alpha(), 0.f);
    sm.ShowMessage("Bomb planted", glm::vec4(1, 0, 0, 1), 10);
    frames(1);
    EXPECT_EQ(sm.label->text(), "Bomb planted");
    // With the frame before it this makes 531 frames, 8.85 of the ten seconds, and the message is
    // still opaque. Another 25 frames reach 9.27 s, where the fade has begun.
    frames(60 * 9 - 10);
    EXPECT_EQ(sm.panel->alpha(), 1.f);
    frames(25);
    EXPECT_LT(sm.panel->alpha(), 1.f);

    // A new message takes over in the middle of the fade and starts opaque again, rather than
    // inheriting the faded panel.
    sm.ShowMessage("Red team wins", glm::vec4(1), 10);
    frames(1);
    EXPECT_EQ(sm.label->text(), "Red team wins");
    EXPECT_EQ(sm.panel->alpha(), 1.f);

    // A blank message of a hundredth of a second drives out the ten-second one, so that the pushed
    // messages get their turn.
    sm.ShowMessage("", glm::vec4(1), 0.01f);
    frames(2);
    // Pushed messages form a stack: B, pushed last, shows first, and A follows when B's half
    // second is over. The 40 frames waited below are 0.67 s.
    sm.PushMessage("A", glm::vec4(1), 0.5f);
    sm.PushMessage("B", glm::vec4(1), 0.5f);
    frames(2);
    EXPECT_EQ(sm.label->text(), "B");
    frames(40);
    EXPECT_EQ(sm.label->text(), "A");
}

TEST_F(HudTest, MessageLinesStandOnAPlateThatFitsThemAndGoesWithTheLastLine) {
    UISystem ui(runtime);
    Object& root = printingRoot(ui);
    // The lines are read from the profile behind the global, not handed to the widget.
    auto& profile = runtime.createObject("Profile").addComponent<GameParamsScript>();
    Vexa::GPS = Ref<GameParamsScript>(&profile);
    HUDMessages& messages = make<HUDMessages>("Messages", &root);
    messages.label = Ref<UILabel>(&label("Lines", &messages.object()));
    // The plate starts hidden and is a child of the label.
    messages.back = Ref<UISprite>(&make<UISprite>("Back", &messages.label->object(), false));
    frames(1);
    EXPECT_FALSE(messages.back->object().activeSelf());

    // A line's age counts from this time, so it must be the runtime's clock and not zero.
    const float now = runtime.time();
    profile.MessagesStrs.push_back({"Rex joined", Color::white(), now});
    profile.MessagesStrs.push_back({"Ivy joined the long way round", Color::white(), now});
    frames(1);
    ASSERT_TRUE(messages.back->object().activeSelf());
    const glm::vec2 printed = messages.label->printedSize();
    EXPECT_GT(printed.y, 0);
    // The plate has to reach beyond the printed text in both directions, and the longer second
    // line sets its width.
    EXPECT_GT(messages.back->width(), printed.x);
    EXPECT_GT(messages.back->height(), printed.y);

    // Eight seconds outlast the lines; with no text left the plate must go as well, or an empty
    // box would stay on the screen.
    frames(60 * 8);  // past the lines' time
    EXPECT_EQ(messages.label->text(), "");
    EXPECT_FALSE(messages.back->object().activeSelf());
}

// ---- Aim aids -------------------------------------------------------------------------------

TEST_F(HudTest, CrosshairEasesTowardItsSpreadAndNeverBelowTheMinimum) {
    HUDCrosshair& cross = make<HUDCrosshair>("Cross");
    cross.l = Ref<UISprite>(&make<UISprite>("L", &cross.object()));
    cross.l->transform().setLocalPosition(glm::vec3(-20, 0, 0));
    frames(1);
    EXPECT_EQ(cross._spread, HUDCrosshair::kMinSpread);  // a left part left of the centre
    // Sets the speed of the easing to 8 a second, the factor used in the check below.
    cross.reset(8);
    cross.spread = 40;
    float before = cross._spread;
    cross.step(1.f / 60);
    // A step covers the remaining distance times speed times the frame's length: 8 / 60, about
    // 0.13 of the way to 40.
    EXPECT_NEAR(cross._spread - before, (40 - before) * 8.f / 60, 1e-4);
    cross.spread = 0;
    // Easing alone would only creep toward 0. The spread ends exactly at the minimum because it is
    // clamped there, which is why an exact comparison works.
    for (int i = 0; i < 200; ++i) cross.step(1.f / 60);
    EXPECT_EQ(cross._spread, HUDCrosshair::kMinSpread);
    EXPECT_EQ(cross.l->transform().localPosition().x, -HUDCrosshair::kMinSpread);
}

TEST_F(HudTest, EdgeClampAndRingAngles) {
    // The point moves along its ray from the centre, (500, 300), until it stands 10 pixels inside
    // the edge. Being level with the centre it keeps its height, and x goes from 700 to 990.
    glm::vec3 p = HUDPoints::ScreenPointEdgeClamp({700, 300}, 10, {1000, 600});
    EXPECT_NEAR(p.x, 990, 1e-3);
    EXPECT_NEAR(p.y, 300, 1e-3);
    // The angle runs counter-clockwise from the right, in degrees, as atan2 of the forward and the
    // sideways part gives it.
    EXPECT_NEAR(DamageSprite::angleFor({0, 0, 5}), 90, 1e-4);    // ahead
    EXPECT_NEAR(DamageSprite::angleFor({5, 0, 0}), 0, 1e-4);     // right
    EXPECT_NEAR(DamageSprite::angleFor({0, 0, -5}), -90, 1e-4);  // behind
}

TEST_F(HudTest, PointMarkersWaitForAListMirrorPointsBehindAndClampThemInsideTheScreen) {
    HUDPoints& points = make<HUDPoints>("Points");
    Template mark(runtime, "Mark", Json::parse(R"({"name": "Mark", "components": [{"type": "UISprite"}]})"));
    points.item = Ref<Template>(&mark);
    // A child from the scene shows whether the widget touches its children before it has been
    // given a list.
    make<UISprite>("Placeholder", &points.object());
    frames(1);
    EXPECT_EQ(points.object().childCount(), 1u);  // no list yet: the widget is left alone

    const glm::vec2 screen = glm::vec2(Mox2UI::screenPixels());
    points.hasList = true;
    // The third number is the depth, and a negative one lies behind the camera. The points are one
    // in sight, one behind and one off the upper left corner.
    points.list = {
        {screen.x / 2, screen.y / 2, 5}, {screen.x / 2, screen.y / 2, -3}, {-40, screen.y + 40, 2}};
    frames(2);
    ASSERT_EQ(points.uipoints.size(), 3u);
    struct Case {
        glm::vec3 pixel;
        const char* why;
    };
    // Behind the camera the signs turn: (w/2, h/2, -3) becomes (-w/2, -h/2, 3), and the clamp
    // brings that to (10, 10). The corner point (-40, h + 40) is clamped to (10, h - 10).
    const Case cases[] = {
        {{screen.x / 2, screen.y / 2, 5}, "in sight"},
        {{10, 10, 3}, "straight behind: mirrored, then 10 pixels inside the edges"},
        {{10, screen.y - 10, 2}, "beyond a corner"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(points.uipoints[i]) << cases[i].why;
        EXPECT_TRUE(points.uipoints[i]->activeSelf()) << cases[i].why;
        // The markers stand in interface units, so the expected pixel goes through the same
        // conversion as the widget's.
        EXPECT_EQ(points.uipoints[i]->transform().localPosition(), Mox2UI::ScreenPoint(cases[i].pixel))
            << cases[i].why;
    }
    const Object* first = points.uipoints[0].tryGet();
    frames(1);
    EXPECT_EQ(points.uipoints[0].tryGet(), first);  // the same count reuses the markers

    // Removing hides the markers at once; the objects and their list entries go in the frames
    // after it.
    points.Remove();
    EXPECT_FALSE(points.uipoints[0]->activeSelf());
    frames(2);
    EXPECT_TRUE(points.uipoints.empty());
    EXPECT_EQ(points.object().childCount(), 0u);
}

TEST_F(HudTest, FloatingTextTakesATextOrTheFifthListElement) {
    PointTextScript& text = make<PointTextScript>("Points");
    text.SetText(Arg(std::string("+25")));
    EXPECT_EQ(text.text(), "+25");
    // Of a list the fifth element is the text; the numbers before it are passed over.
    text.SetText(Arg(Arg::List{Arg(1), Arg(32), Arg(0.5f), Arg(0.5f), Arg(std::string("Flag taken"))}));
    EXPECT_EQ(text.text(), "Flag taken");
    // A bare number is neither a text nor a list, so the last text stays.
    text.SetText(Arg(7));
    EXPECT_EQ(text.text(), "Flag taken");
}

TEST_F(HudTest, MinimapOffsetTakesHalfThePictureWidthTwice) {
    MiniMap& map = make<MiniMap>("Map");
    Ref<Texture> none;
    map.setUp(none, {300, 200}, {2, 2}, {65, 20, 33}, 220);
    // The level's centre is half its size in whole units: 65 / 2 is 32 and 33 / 2 is 16. It is set
    // even without a picture.
    EXPECT_EQ(map._ct, glm::vec3(32, 10, 16));
    auto picture = std::make_unique<Texture>(512, 256);
    map.setUp(Ref<Texture>(picture.get()), {300, 200}, {2, 2}, {64, 20, 32}, 220);
    // Half the picture's width, 256, is taken from both sides: 300 - 256 = 44 and 200 - 256 = -56.
    // Half the height would give 72 for the second.
    EXPECT_EQ(map._offset, glm::vec2(44, -56));
    EXPECT_EQ(map._maxdist, 50.f);
    // A point over the level's centre lands on the offset itself, with the second part's sign
    // turned. Its height of 5 has no effect.
    glm::vec3 at = map.mapPosition({32, 5, 16});
    EXPECT_EQ(at, glm::vec3(44, 56, 0));
}

TEST_F(HudTest, MinimapMarksShowTeamsShotsDeathsAndReachAndTheZoneLiesWhereItStands) {
    PlayerScript& me = matchWithAvatar();
    BattleControllerScript& bcs = *Vexa::BCS;
    bcs.gameMode = GameMode::teams;
    bcs.teamColor = {Color(1, 0, 0), Color(0, 0, 1)};
    // The avatar is kept away from the level's centre, so that the shift of the picture under it
    // can be measured at the end.
    me.type = 0;
    me.team = 0;
    me.transform().setPosition({70, 0, 60});

    MiniMap& map = make<MiniMap>("Radar");
    map.tx = Ref<UITexture>(&make<UITexture>("Map", &map.object()));
    // The zone's picture is a child of the map's picture, so it moves with it; it starts hidden
    // and is shown by EnableKillCube.
    map.txCube = Ref<UITexture>(&make<UITexture>("Zone", &map.tx->object(), false));
    Texture dot(4, 4), arrow(4, 4);
    // The sprites are told apart by the texture's name, which the checks below compare.
    dot.setName("dot");
    arrow.setName("arrow");
    map.point = Ref<Texture>(&dot);
    map.arrow = Ref<Texture>(&arrow);
    Template mark(runtime, "Mark", Json::parse(R"({"name": "Mark", "components": [{"type": "UISprite"}]})"));
    map.item = Ref<Template>(&mark);
    Texture picture(256, 256);
    map.setUp(Ref<Texture>(&picture), {128, 128}, {1, 1}, {128, 64, 128}, 120);  // reach 50 units
    ASSERT_EQ(map._maxdist, 50.f);

    const glm::vec4 black(0, 0, 0, 1), red(1, 0, 0, 1), blue(0, 0, 1, 1);
    struct Case {
        const char* who;
        int team;
        bool dead;
        bool firedLately;
        glm::vec3 offset;  ///< from the local avatar
        float alpha;
        glm::vec4 colour;  ///< checked when shown
        const char* sprite;
    };
    // A mate is shown in the team's colour, or in black when dead. An enemy shows after a shot; a
    // silent one stays hidden near and far. A dead enemy is hidden 10 units away but shown in
    // black at 40. Beyond the reach of 50 the dot becomes an arrow.
    const Case cases[] = {
        {"a living mate", 0, false, false, {10, 0, 0}, 1, red, "dot"},
        {"a dead mate", 0, true, false, {10, 0, 0}, 1, black, "dot"},
        {"an enemy that fired", 1, false, true, {0, 0, 40}, 1, blue, "dot"},
        {"a silent enemy near", 1, false, false, {10, 0, 0}, 0, {}, ""},
        {"a silent enemy far", 1, false, false, {40, 0, 0}, 0, {}, ""},
        {"a dead enemy near", 1, true, false, {10, 0, 0}, 0, {}, ""},
        {"a dead enemy far", 1, true, false, {40, 0, 0}, 1, black, "dot"},
        {"a mate out of reach", 0, false, false, {100, 0, 0}, 1, red, "arrow"},
    };
    // The local player takes the first entry, and the others follow in the order of the cases, so
    // case i has marker i + 1.
    bcs.playersInfo.push_back({.ps = Ref<PlayerScript>(&me)});
    std::vector<PlayerScript*> others;
    for (const Case& c : cases) {
        PlayerScript& p = make<PlayerScript>(c.who);
        p.setEnabled(false);
        p.type = 1;
        p.team = c.team;
        p.dead = c.dead;
        // A shot far in the past keeps the silent ones silent; the clock starts near zero, where a
        // default of 0 would look like a recent shot.
        p.lastShotTime = -100;
        p.transform().setPosition(me.transform().position() + c.offset);
        bcs.playersInfo.push_back({.ps = Ref<PlayerScript>(&p)});
        others.push_back(&p);
    }
    frames(1);
    // The shot is dated after the first frame, with the clock's present time, so it is still fresh
    // in the frame that is checked.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].firedLately) others[i]->lastShotTime = runtime.time();
    Object& zone = runtime.createObject("Zone");
    zone.transform().setPosition({84, 40, 54});
    map.killCube = Ref<Object>(&zone);
    map.EnableKillCube();
    frames(1);

    ASSERT_EQ(map._points.size(), std::size(cases) + 1);
    EXPECT_EQ(map._points[0]->alpha(), 0.f);  // the local player has no marker
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const UISprite& marker = *map._points[i + 1];
        EXPECT_EQ(marker.alpha(), c.alpha) << c.who;
        // A hidden marker keeps whatever colour and sprite it had, so these are not compared.
        if (c.alpha == 0) continue;
        EXPECT_EQ(marker.color(), c.colour) << c.who;
        EXPECT_EQ(marker.spriteName(), c.sprite) << c.who;
        // The mate at 100 units is drawn at the rim: the offset (100, 0, 0) is shortened to (50,
        // 0, 0) with its direction kept.
        const glm::vec3 reach = glm::length(c.offset) > 50 ? glm::normalize(c.offset) * 50.f : c.offset;
        EXPECT_EQ(marker.transform().localPosition(), map.mapPosition(me.transform().position() + reach))
            << c.who;
    }
    // The avatar sits at the radar's middle; the zone's picture lies on the level's picture
    // where the zone stands.
    EXPECT_EQ(map.tx->transform().localPosition(), glm::vec3(-6, 4, 0));
    // The level's centre is (64, 64) on the ground. The avatar at (70, 60) shifts the picture by
    // (-6, 4), and the zone at (84, 54) lies at (84 - 64, 54 - 64) = (20, -10) on it.
    EXPECT_EQ(map.txCube->transform().localPosition(), glm::vec3(20, -10, 0));
}

// ---- End of a round ---------------------------------------------------------------------------

TEST_F(HudTest, ResultScreenCountsDownOnlyWhereTheNextRoundFollows) {
    PlayerScript& ps = matchWithAvatar();
    (void)ps;
    BattleControllerScript& bcs = *Vexa::BCS;
    EndRoundMenu& menu = make<EndRoundMenu>("EndRoundPVP");
    SecondsTimer& timer = make<SecondsTimer>("Countdown", &menu.object());
    menu.timer = Ref<SecondsTimer>(&timer);
    UIButton& next = make<UIButton>("Continue", &menu.object());
    menu.continueBtn = Ref<UIButton>(&next);
    // Without the countdown the card closes up round the button, and opens again for the next.
    UISprite& card = make<UISprite>("Box", &menu.object());
    card.setHeight(280);
    next.object().transform().setLocalPosition(glm::vec3(0, -90, 0));
    menu.card = Ref<UIWidget>(&card);
    struct Case {
        GameType gameType;
        EndGameType end;
        bool countdown;
    };
    // The countdown leads to the next round on its own, so it runs for wins and losses of the
    // round-based types and for a lost mission. Leaving, a network error and a battle royale have
    // no next round to start.
    for (Case c :
         {Case{GameType::shooter, EndGameType::win, true}, Case{GameType::teams, EndGameType::lose, true},
          Case{GameType::shooter, EndGameType::exit, false},
          Case{GameType::teams, EndGameType::netError, false},
          Case{GameType::BattleRoyale, EndGameType::win, false},
          // A won mission is reported from the rewards: no reload may come first.
          Case{GameType::mission, EndGameType::win, false},
          Case{GameType::mission, EndGameType::lose, true}}) {
        // The cases share one menu; a start still scheduled by the last case would make the next
        // one look as if it had a countdown.
        menu.cancelInvoke();
        bcs.gameType = c.gameType;
        EndGameStats stats;
        stats.endGameType = c.end;
        menu.EndRound(stats, 120, "Round over");
        EXPECT_EQ(timer.object().activeSelf(), c.countdown) << static_cast<int>(c.gameType);
        EXPECT_EQ(menu.isInvoking("AutoStart"), c.countdown) << static_cast<int>(c.gameType);
        EXPECT_EQ(timer.timersecond, 5);
        // The card shrinks about its middle, so its lower edge rises by half the band and the
        // button moves up by that half. Repeating the cases also proves that the changes do not
        // add up.
        EXPECT_EQ(card.height(), c.countdown ? 280 : 280 - EndRoundMenu::kCountdownBand);
        EXPECT_EQ(next.object().transform().localPosition().y,
                  c.countdown ? -90.f : -90.f + EndRoundMenu::kCountdownBand / 2.f);
    }
    // In survival the continue button waits for the countdown to be hidden.
    bcs.gameType = GameType::survival;
    EndGameStats survived;
    survived.endGameType = EndGameType::win;
    menu.EndRound(survived, 300, "Wave 5");
    // Hidden from the start of the screen, so the player cannot go on before the countdown ends.
    EXPECT_FALSE(next.object().activeSelf());
}

TEST_F(HudTest, TheRewardsShowTheMatchsTimeWithItsUnitApart) {
    // The unit is a translated word, and the time shows as the number, a space and that word.
    LocalizeUtils::load("key;value\nsec;sec\n");
    EndRoundNewDialog& dialog = make<EndRoundNewDialog>("konec_raunda_NEW");
    dialog.timeLabel = Ref<UILabel>(&label("Time", &dialog.object()));
    dialog.Open(EndGameStats{}, 3, "Round over");
    EXPECT_EQ(dialog.timeLabel->text(), "3 sec");
}

TEST_F(HudTest, RewardsAnimateTheExperienceFromTheLevelBeforeTheMatch) {
    EndRoundNewDialog& dialog = make<EndRoundNewDialog>("konec_raunda_NEW");
    dialog.expLabel = Ref<UILabel>(&label("Exp", &dialog.object()));
    dialog.showFullTime = 2;
    EndGameStats stats;
    stats.playerExp = 100;
    stats.deltaExp = 0;
    // A level beyond the rank table must not be used as an index into it.
    stats.playerLevel = 999;  // beyond the rank table
    dialog.Open(stats, 60, "Victory");
    // The time is passed in, so the end of the two-second animation and its middle can be drawn
    // without stepping frames, and in either order.
    dialog.animate(dialog.startTime + 5);
    std::string still = dialog.expLabel->text();
    dialog.animate(dialog.startTime + 1);
    EXPECT_EQ(dialog.expLabel->text(), still);  // nothing gained: the labels keep the start values
    EXPECT_EQ(dialog.startLevel(), 999);        // without rank names the level stands as it is
    LocalizeUtils::load("key;value\nRankName[0];Recruit\nRankName[1];Private\n");
    // With two names loaded the highest known rank is 1, so the level 999 is brought down to it.
    EXPECT_EQ(dialog.startLevel(), 1);
    EXPECT_EQ(EndRoundNewDialog::RankName(999), "Private");
}

/// A video service that holds each result until the test gives it.
class HeldAdverts : public Adverts {
public:
    bool ready(std::string_view) const override { return true; }
    void show(std::string_view placement, std::function<void(AdvertResult)> done) override {
        shown.emplace_back(placement);
        // Keeping the callback instead of calling it lets a test look at the state between the
        // click and the video's result.
        pending = std::move(done);
    }
    std::vector<std::string> shown;
    std::function<void(AdvertResult)> pending;
};

TEST_F(HudTest, TheDoubledRewardOfAWonMissionStillReportsTheWinWhateverTheVideoDoes) {
    matchWithAvatar();
    BattleControllerScript& bcs = *Vexa::BCS;
    bcs.gameType = GameType::mission;
    bcs._missionId = 4;
    Object& server = runtime.createObject("Server");
    ServerScript& ss = server.addComponent<ServerScript>();
    ss.setEnabled(false);  // requests stay in the queue
    Vexa::SS = Ref<ServerScript>(&ss);
    HeldAdverts ads;
    runtime.provide<Adverts>(ads);
    EndRoundNewDialog& dialog = make<EndRoundNewDialog>("konec_raunda_NEW");
    UIButton& x2 = make<UIButton>("X2", &dialog.object());
    dialog.x2 = Ref<UIButton>(&x2);
    EndGameStats won;
    won.endGameType = EndGameType::win;
    won.deltaMoney = 85;
    struct Case {
        AdvertResult result;
        std::size_t requests;  // the gold of a finished video, then the mission's report
    };
    // A finished video queues two requests, the gold and the mission's report. A skipped or failed
    // one still queues the report, or the won mission would be lost.
    for (Case c :
         {Case{AdvertResult::Finished, 2}, Case{AdvertResult::Skipped, 1}, Case{AdvertResult::Failed, 1}}) {
        // The button is hidden after its use, so each case shows it again.
        x2.object().setActive(true);
        dialog.Open(won, 60, "Victory");
        // The disabled server script never empties its queue, so the requests of earlier cases
        // remain and only the growth counts.
        const std::size_t before = ss.queued();
        // The handler learns from this global which button was pressed. It is cleared right after
        // the call so that later handlers do not take it for theirs.
        UIButton::current() = dialog.x2;
        dialog._exitDialog();
        UIButton::current() = {};
        ASSERT_TRUE(ads.pending);
        EXPECT_EQ(ss.queued(), before) << "nothing happens until the video's result";
        // The callback is moved out and the slot emptied before it runs, so the next case finds a
        // callback there only if a new video was asked for.
        auto done = std::move(ads.pending);
        ads.pending = {};
        done(c.result);
        EXPECT_EQ(ss.queued(), before + c.requests) << static_cast<int>(c.result);
        EXPECT_FALSE(x2.object().activeSelf());
    }
    // One showing for each of the three cases, all for the same placement.
    EXPECT_EQ(ads.shown, (std::vector<std::string>(3, "rewardedVideo")));
    // The service is a local object, and the runtime must forget it before it goes out of scope.
    runtime.withdraw<Adverts>(ads);
}

TEST_F(HudTest, ARisenLevelShowsTheLevelUpAfterTheRewardsAndItsContinueReportsTheWonMission) {
    matchWithAvatar();
    BattleControllerScript& bcs = *Vexa::BCS;
    bcs.gameType = GameType::mission;
    Object& server = runtime.createObject("Server");
    ServerScript& ss = server.addComponent<ServerScript>();
    ss.setEnabled(false);  // requests stay in the queue
    Vexa::SS = Ref<ServerScript>(&ss);
    HeldAdverts ads;
    runtime.provide<Adverts>(ads);
    LocalizeUtils::load("key;value\nRankName[0];Recruit\nRankName[1];Private\nRankName[2];Corporal\n");
    // The dialogs are children of this root, as in the scene, so that the rewards can reach the
    // level-up screen.
    Mox2UI& ui = make<Mox2UI>("UI");
    EndRoundNewDialog& rewards = make<EndRoundNewDialog>("konec_raunda_NEW", &ui.object());
    // Starts hidden; the rewards have to open it.
    NewLevelDialog& levelUp = make<NewLevelDialog>("dialog_levelup", &ui.object(), false);
    levelUp.level = Ref<UILabel>(&label("Level", &levelUp.object()));
    frames(1);
    EndGameStats won;
    won.endGameType = EndGameType::win;
    won.playerLevel = 1;
    won.newLevel = 5;  // beyond the rank names
    rewards.Open(won, 60, "Victory");
    // No button is marked as pressed, so this is a plain exit and not the one for the doubled
    // reward.
    rewards.exitDialog();
    EXPECT_FALSE(rewards.object().activeSelf());
    ASSERT_TRUE(levelUp.object().activeSelf());
    // The dialog keeps the real level, 5, and only the shown name is limited to the last of the
    // three ranks.
    EXPECT_EQ(levelUp.newlevel, 5);
    EXPECT_EQ(levelUp.level->text(), "Corporal");
    const std::size_t before = ss.queued();
    UIButton& next = make<UIButton>("Continue", &levelUp.object());
    // The pressed button is the continue button and not one that offers a video, so the handler
    // goes straight to the report.
    UIButton::current() = Ref<UIButton>(&next);
    levelUp.onContinueClick();
    UIButton::current() = {};
    EXPECT_EQ(ss.queued(), before + 1) << "the won mission is reported";
    EXPECT_TRUE(ads.shown.empty()) << "never the video";
    runtime.withdraw<Adverts>(ads);
}

TEST_F(HudTest, AFinishedVideoRevivesTheLostMissionAndHidesTheOffer) {
    PlayerScript& ps = matchWithAvatar();
    ps.dead = true;
    BattleControllerScript& bcs = *Vexa::BCS;
    bcs.gameType = GameType::mission;
    // The mission is over before the offer appears; reviving has to bring the process back from
    // end to game as well as the player from death.
    bcs.setGameProcess(GameProcess::end);
    HeldAdverts ads;
    runtime.provide<Adverts>(ads);
    ReviveMenu& offer = make<ReviveMenu>("popup_revive");
    offer.onPlay();
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"rewardedVideo"}));
    ASSERT_TRUE(ads.pending);
    EXPECT_TRUE(offer.object().activeSelf()) << "the offer waits for the video";
    // The offer stays up until this point, so a video that does not finish would not have cost the
    // player the offer beforehand.
    ads.pending(AdvertResult::Finished);
    EXPECT_EQ(bcs.gameProcess(), GameProcess::game);
    EXPECT_FALSE(ps.dead) << "the player respawns";
    EXPECT_FALSE(offer.object().activeSelf());
    runtime.withdraw<Adverts>(ads);
}

// ---- Touch lessons ----------------------------------------------------------------------------

TEST_F(HudTest, TouchLessonsPassByLookingFirstThenWalking) {
    TouchKit kit;
    // At any point the look zone alone passes the hit test. The touch positions below then decide
    // which control they belong to.
    kit.setHitTest(
        [&](std::string_view zone, glm::vec2) { return zone == kit.zone(TouchKit::kLookZone).name(); });
    runtime.provide(kit);
    UITutorial& tutorial = make<UITutorial>("Tutorial");
    frames(1);
    // Feeds a single touch and runs a frame, since the tutorial reads the kit in its update. The
    // began flag is derived from the phase to keep the two in agreement.
    auto touch = [&](glm::vec2 at, TouchPhase phase) {
        Touch t;
        t.position = at;
        t.phase = phase;
        t.began = phase == TouchPhase::Began;
        kit.update(std::vector<Touch>{t}, {1000, 600});
        runtime.frame(1.0 / 60);
    };
    const glm::vec2 stick{140, 168}, look{700, 300};
    touch(stick, TouchPhase::Began);  // walking before looking teaches nothing yet
    // The finger is lifted between the touches, so the next one begins anew and is not taken for
    // the same finger moving on.
    touch(stick, TouchPhase::Ended);
    EXPECT_EQ(tutorial._nnevent, 0);
    touch(look, TouchPhase::Began);
    EXPECT_EQ(tutorial._nnevent, 1);
    touch(look, TouchPhase::Ended);
    touch(stick, TouchPhase::Began);
    // The same touch that taught nothing at the start now passes the second lesson, because the
    // first is done.
    EXPECT_EQ(tutorial._nnevent, 2);
    runtime.withdraw(kit);
}

TEST_F(HudTest, ThePausePanelShowsTheRunningMissionAndResumeClosesTheCurrentMenu) {
    LocalizeUtils::load("key;value\nMissionType[3];Kill {0} {1}\nmonsters;monsters\nmonstra;monsters\n");
    // Two missions of one type with different counts, 3 and 7, show in the text which of them was
    // picked.
    MissionBox::missions = {MissionDesc{}, MissionDesc{}};
    MissionBox::missions[0].id = 1;
    MissionBox::missions[0].type = MissionType::killNMonsters;
    MissionBox::missions[0].config = {3};
    MissionBox::missions[1].id = 2;
    MissionBox::missions[1].type = MissionType::killNMonsters;
    MissionBox::missions[1].config = {7};
    auto& holder = make<ObjectsHolderScript>("Holder");
    holder.tempMap = std::make_shared<ObjectsHolderScript::TempMap>();
    // This is the mission's id and not its place: id 2 is the second record.
    holder.tempMap->missionId = 2;
    Object& menu = runtime.createObject("Menu");
    // Hidden while it is put together, so the components do not wake before the label is set.
    menu.setActive(false);
    auto& pause = menu.addComponent<MissionPause>();
    pause.mission = Ref<UILabel>(&label("Mission", &menu));
    auto& resume = menu.addComponent<PauseMenu>();
    menu.addComponent<Mox2MenuBase>();
    menu.setActive(true);  // the mission is read at each showing
    EXPECT_EQ(pause.mission->text(), MissionBox::GetMissionDesc(MissionBox::missions[1]));
    EXPECT_NE(pause.mission->text().find('7'), std::string::npos);
    EXPECT_EQ(Mox2UI::currentMenu().tryGet(), &menu);
    // Resuming closes whichever menu is current and leaves none current, rather than just hiding
    // its own object.
    resume.ResumeGame();
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_FALSE(Mox2UI::currentMenu());
    // The catalogue is static and is cleared for the tests that follow.
    MissionBox::missions.clear();
}

TEST_F(HudTest, TheInMatchMenuOffersATeamChangeOnlyToAPlayerOfATeamModeOutsideClanWars) {
    PlayerScript& ps = matchWithAvatar();
    BattleControllerScript& bcs = *Vexa::BCS;
    Object& ui = make<Mox2UI>("UI").object();
    // The team choice is found under the interface root by its name, so it has to be a child of it
    // and bear this name.
    Object& teams = runtime.createObject("start_teams");
    teams.setParent(&ui, false);
    teams.setActive(false);
    teams.addComponent<TeamStartMenu>();
    Object& gameObject = runtime.createObject("GameMenu");
    gameObject.setParent(&ui, false);
    gameObject.setActive(false);
    GameMenu& menu = gameObject.addComponent<GameMenu>();
    Object& button = runtime.createObject("Team");
    button.setParent(&gameObject, false);
    menu.teamButton = Ref<Object>(&button);
    Object& modes = runtime.createObject("Modes");
    Ref<GameTypeControllerBase> team(&modes.addComponent<TeamShooterController>());
    Ref<GameTypeControllerBase> alone(&modes.addComponent<ShooterController>());
    Object& watcher = runtime.createObject("Watcher");
    Ref<Spectator> spectator(&watcher.addComponent<Spectator>());
    struct Case {
        Ref<GameTypeControllerBase> mode;
        GameType type;
        bool watching, offered;
    };
    // The button needs all three: a controller of a team mode, a type other than the clan war, and
    // no spectator. The last two cases keep the team controller and break one condition each.
    for (const Case& c :
         {Case{team, GameType::teams, false, true}, Case{alone, GameType::shooter, false, false},
          Case{team, GameType::clanwar, false, false}, Case{team, GameType::teams, true, false}}) {
        bcs.gameTypeController = c.mode;
        bcs.gameType = c.type;
        // A set spectator means the player is watching; the empty reference puts the player back
        // into the match.
        bcs._spectator = c.watching ? spectator : Ref<Spectator>();
        gameObject.setActive(true);  // each showing asks again
        EXPECT_EQ(button.activeSelf(), c.offered) << static_cast<int>(c.type) << " " << c.watching;
        gameObject.setActive(false);
    }
    // Puts the match back to a player in a team mode before the change itself is tried.
    bcs._spectator.reset();
    bcs.gameTypeController = team;
    gameObject.setActive(true);
    // The avatar is paused while the choice is open, so it does not act under the menu.
    menu.ChangeTeam();
    EXPECT_TRUE(ps.paused);
    EXPECT_TRUE(teams.activeSelf()) << "the team choice opens over the menu";
    EXPECT_TRUE(gameObject.activeSelf());
    menu.Resume();
    EXPECT_FALSE(gameObject.activeSelf());
}

// ---- Team choice and scoreboards ------------------------------------------------------------

TEST_F(HudTest, TeamChoiceOffersTheTeamsTheBalanceAllows) {
    // The fields are the team asked about, the sizes of team 0 and team 1, the number of players
    // the half limit is taken from, and the player's own team, -1 for none. Without an own team,
    // 2:1 of 4 still admits team 0, as 2 is no more than half and leads by one; at 3:1 it breaks
    // both limits.
    struct Case {
        int team, a, b, n, own;
        bool offered;
    };
    for (Case c : {
             Case{0, 4, 2, 7, -1, false},  // four against two is not below two apart
             Case{1, 2, 4, 7, -1, true},
             Case{0, 3, 3, 7, -1, true},  // three is at most half of seven
             Case{0, 3, 3, 7, 0, true},   // the own team is always offered
             Case{1, 3, 3, 7, 0, false},  // the other team only when smaller
             Case{1, 2, 3, 7, 0, true},
             Case{0, 1, 0, 1, -1, true},  // one player: no half limit
             Case{0, 2, 1, 4, -1, true},
             Case{0, 3, 1, 4, -1, false},
         }) {
        EXPECT_EQ(TeamStartMenu::offered(c.team, c.a, c.b, c.n, c.own), c.offered)
            << c.team << " " << c.a << ":" << c.b << " of " << c.n;
    }
}

/// A player row of the score tables: 30 units high, a name and five value columns.
std::unique_ptr<Template> rowTemplate(Runtime& runtime) {
    // The row's component finds its cells by name among the children. The height of 30 sets the
    // step between rows in the checks, and the green of the name is the normal colour that the
    // grey ones are compared with.
    return std::make_unique<Template>(runtime, "Row", Json::parse(R"({"name": "Row", "components": [
        {"type": "UISprite", "width": 200, "height": 30},
        {"type": "TabRow", "name": "Name", "cols": ["C0", "C1", "C2", "C3", "C4"]}],
      "children": [
        {"name": "Name", "components": [{"type": "UILabel", "height": 20, "color": [0.2, 0.8, 0.2, 1]}]},
        {"name": "C0", "components": [{"type": "UILabel", "height": 20}]},
        {"name": "C1", "components": [{"type": "UILabel", "height": 20}]},
        {"name": "C2", "components": [{"type": "UILabel", "height": 20}]},
        {"name": "C3", "components": [{"type": "UILabel", "height": 20}]},
        {"name": "C4", "components": [{"type": "UILabel", "height": 20}]}]})"));
}

/// A hidden screen object with the list component `Screen`, whose rows are made from `row`.
template <class Screen>
Screen& rowScreen(Runtime& runtime, const std::string& name, Template& row) {
    Object& o = runtime.createObject(name);
    // Hidden before the component is added, so the screen starts only when the test has set its
    // fields and shows it. The screen refers to the template, which the caller must keep alive.
    o.setActive(false);
    Screen& screen = o.addComponent<Screen>();
    screen.rowPrefab = Ref<Template>(&row);
    return screen;
}

// The entry has no avatar; a test that needs one sets it afterwards.
BattleControllerScript::PlayerInfo tableEntry(int id, const std::string& name, int team) {
    BattleControllerScript::PlayerInfo e;
    e.Id = id;
    e.UID = "uid" + std::to_string(id);
    e.Name = name;
    e.Team = team;
    return e;
}

/// The row objects under a container, top to bottom, with the name each shows.
std::vector<std::pair<float, std::string>> rowsOf(Object& container) {
    // The order of the children says nothing about the order on the screen, so the rows are sorted
    // by height, the highest first. Other children and hidden rows are left out.
    std::vector<std::pair<float, std::string>> rows;
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        Object& row = container.child(i);
        Ref<TabRow> tab = row.getComponent<TabRow>();
        if (!tab || !row.activeSelf()) continue;
        rows.emplace_back(row.transform().localPosition().y, tab->name ? tab->name->text() : "");
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return rows;
}

using Rows = std::vector<std::pair<float, std::string>>;

/// The row under a container that shows a player's name.
Ref<TabRow> rowNamed(Object& container, const std::string& name) {
    // Gives the first match, hidden rows included, and an empty reference if nobody has that name.
    for (std::size_t i = 0; i < container.childCount(); ++i)
        if (Ref<TabRow> tab = container.child(i).getComponent<TabRow>())
            if (tab->name && tab->name->text() == name) return tab;
    return {};
}

TEST_F(HudTest, TeamChoiceListsEachTeamInTableOrderAndMovesARowWithItsPlayer) {
    PlayerScript& ps = matchWithAvatar();
    // The avatar is recognised in the table by this id, so Bob's row becomes the current one.
    ps.onlineId = 12;
    ps.team = 0;
    BattleControllerScript& bcs = *Vexa::BCS;
    bcs.playersInfo = {tableEntry(11, "Ann", 0), tableEntry(12, "Bob", 0), tableEntry(13, "Cid", 1)};
    auto templ = rowTemplate(runtime);
    TeamStartMenu& menu = rowScreen<TeamStartMenu>(runtime, "start_teams", *templ);
    Object& screen = menu.object();
    std::vector<Object*> containers;
    for (int i = 0; i < 2; ++i) {
        TeamShortList& column = make<TeamShortList>("Team" + std::to_string(i), &screen);
        column.title = Ref<UILabel>(&label("Title", &column.object()));
        column.container = Ref<Object>(&runtime.createObject("Rows"));
        column.container->setParent(&column.object(), false);
        column.join = Ref<UIButton>(&make<UIButton>("Join", &column.object()));
        // The column's place in this list is the team's number.
        menu.teams.emplace_back(&column);
        containers.push_back(column.container.tryGet());
    }
    LocalizeUtils::load("key;value\nteamName[0];Red\nteamName[1];Blue\n");
    screen.setActive(true);
    frames(1);
    EXPECT_EQ(menu.teams[0]->title->text(), "Red");
    EXPECT_EQ(menu.teams[1]->title->text(), "Blue");
    // The rows are 30 high and go downward from 0, in the order of the player list.
    EXPECT_EQ(rowsOf(*containers[0]), (Rows{{0.f, "Ann"}, {-30.f, "Bob"}}));
    EXPECT_EQ(rowsOf(*containers[1]), (Rows{{0.f, "Cid"}}));
    EXPECT_TRUE(rowNamed(*containers[0], "Bob")->isCurrent());
    EXPECT_FALSE(rowNamed(*containers[0], "Ann")->isCurrent());
    EXPECT_EQ(menu.playersInTeam, (std::array<int, 2>{2, 1}));
    EXPECT_TRUE(menu.teams[0]->join->object().activeSelf());  // the own team
    EXPECT_TRUE(menu.teams[1]->join->object().activeSelf());  // the smaller one
    // Kept to tell a moved row from a new one with the same name.
    Ref<TabRow> cidRow = rowNamed(*containers[1], "Cid");

    // Cid changes sides and Ann leaves: Cid's row moves under team 0, Ann's goes.
    bcs.playersInfo = {tableEntry(13, "Cid", 0), tableEntry(12, "Bob", 0)};
    // Two frames, as a row that is destroyed in the first is gone from its container in the
    // second.
    frames(2);
    // Cid now comes before Bob in the list, so the row is not just appended but takes the first
    // place.
    EXPECT_EQ(rowsOf(*containers[0]), (Rows{{0.f, "Cid"}, {-30.f, "Bob"}}));
    EXPECT_TRUE(rowsOf(*containers[1]).empty());
    EXPECT_EQ(rowNamed(*containers[0], "Cid"), cidRow) << "the row moves with its player";
    // The map from players to rows must forget Ann, or it would keep pointing to a destroyed row.
    EXPECT_EQ(menu._dict.size(), 2u);
    EXPECT_EQ(menu.playersInTeam, (std::array<int, 2>{2, 0}));
    EXPECT_TRUE(menu.teams[1]->join->object().activeSelf());

    // Choosing the avatar's own team only closes the screen.
    UIButton::current() = menu.teams[0]->join;
    // The handler finds the team by the pressed button, which is matched with the join buttons of
    // the columns.
    menu.OnJoinTeam();
    UIButton::current() = {};
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(ps.team, 0);
}

TEST_F(HudTest, TeamScoreboardGreysTheDeadAndTheAvatarlessAndHeadsEachColumnWithItsScore) {
    PlayerScript& ps = matchWithAvatar();
    ps.onlineId = 21;
    BattleControllerScript& bcs = *Vexa::BCS;
    bcs.gameType = GameType::teams;
    bcs.teamScore = {7, 3, 0, 0};
    Object& other = runtime.createObject("Other");
    PlayerScript& dead = other.addComponent<PlayerScript>();
    dead.setEnabled(false);
    dead.dead = true;
    // "Away" has the id 0 and gets no avatar, unlike the other two, whose avatars are set below.
    std::vector<BattleControllerScript::PlayerInfo> table = {
        tableEntry(21, "Me", 0), tableEntry(0, "Away", 0), tableEntry(23, "Down", 1)};
    table[0].ps = Ref<PlayerScript>(&ps);
    table[0].Frags = 9;
    table[0].Deaths = 1;
    table[2].ps = Ref<PlayerScript>(&dead);
    bcs.playersInfo = table;
    LocalizeUtils::load("key;value\nteamName[0];Red\nteamName[1];Blue\ntab_score;Score\n");
    auto templ = rowTemplate(runtime);
    TeamTab& tab = rowScreen<TeamTab>(runtime, "Team", *templ);
    Object& tabObject = tab.object();
    std::vector<TabHead*> heads;
    for (int j = 0; j < 2; ++j) {
        Object& column = runtime.createObject("Col" + std::to_string(j));
        column.setParent(&tabObject, false);
        UISprite& bg = make<UISprite>("Head", &column);
        // The rows begin under the header, so its height of 40 puts the first at -40 and, 30
        // further down, the second at -70.
        bg.setHeight(40);
        TabHead& head = bg.object().addComponent<TabHead>();
        head.bg = Ref<UISprite>(&bg);
        // The header's texts lie outside its measured picture.
        head.title = Ref<UILabel>(&label("Title", &column));
        head.info = Ref<UILabel>(&label("Info", &column));
        heads.push_back(&head);
        tab.containers.emplace_back(&column);
        // The measured header is the picture's object, which is kept apart from the column that
        // holds the rows.
        tab._headrows.emplace_back(&bg.object());
        tab.colorSprites.push_back("head" + std::to_string(j));
    }
    tabObject.setActive(true);
    frames(1);
    const glm::vec4 normal(0.2f, 0.8f, 0.2f, 1), grey(0.5f, 0.5f, 0.5f, 1);
    // The normal colour is read from the row template, so it can be given back to a row that was
    // grey.
    EXPECT_EQ(tab.defColor, normal);
    Object& col0 = *tab.containers[0];
    EXPECT_EQ(rowsOf(col0), (Rows{{-40.f, "Me"}, {-70.f, "Away"}}));  // under the header
    EXPECT_EQ(rowsOf(*tab.containers[1]), (Rows{{-40.f, "Down"}}));
    Ref<TabRow> me = rowNamed(col0, "Me");
    ASSERT_TRUE(me);
    EXPECT_TRUE(me->isCurrent());
    // The third cell shows the frags and the fourth the deaths.
    EXPECT_EQ(me->cols[2]->text(), "9");
    EXPECT_EQ(me->cols[3]->text(), "1");
    EXPECT_EQ(me->name->color(), normal);
    EXPECT_EQ(rowNamed(col0, "Away")->name->color(), grey);  // no avatar
    Ref<TabRow> down = rowNamed(*tab.containers[1], "Down");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->name->color(), grey);
    EXPECT_EQ(heads[0]->title->text(), "Red");
    EXPECT_EQ(heads[0]->info->text(), "7");
    EXPECT_EQ(heads[1]->info->text(), "3");
    EXPECT_EQ(heads[1]->bg->spriteName(), "head1");

    dead.dead = false;  // the player respawns
    frames(1);
    // The same row gets its colour back: the colour is worked out anew from the avatar's state and
    // not fixed when the row is made.
    EXPECT_EQ(down->name->color(), normal);
    bcs.playersInfo[2].Team = 0;  // Down changes sides
    // As in the team choice, a changed team takes the row along to the other column, where it
    // joins at the end, 30 below "Away".
    frames(2);
    EXPECT_EQ(rowsOf(col0), (Rows{{-40.f, "Me"}, {-70.f, "Away"}, {-100.f, "Down"}}));
    EXPECT_TRUE(rowsOf(*tab.containers[1]).empty());
    bcs.gameType = GameType::survival;
    frames(1);
    // Survival has no score for a team, so the header shows the translated word where the number
    // stood.
    EXPECT_EQ(heads[0]->info->text(), "Score");
}

TEST_F(HudTest, CooperativeScoreboardShowsScoreDeathsAndSavesAndLeavesOutTheSpectator) {
    matchWithAvatar();
    BattleControllerScript& bcs = *Vexa::BCS;
    // Team -2 marks the spectator, whose entry must leave no gap: Kay follows directly at -30.
    std::vector<BattleControllerScript::PlayerInfo> table = {
        tableEntry(31, "Zed", 0), tableEntry(32, "Eye", -2), tableEntry(33, "Kay", 0)};
    table[0].Score = 40;
    table[0].Kills = 6;
    table[0].Deaths = 2;
    table[0].Saves = 3;
    bcs.playersInfo = table;
    auto templ = rowTemplate(runtime);
    SurvTab& tab = rowScreen<SurvTab>(runtime, "Survival", *templ);
    Object& tabObject = tab.object();
    tab.container = Ref<Object>(&runtime.createObject("Rows"));
    tab.container->setParent(&tabObject, false);
    struct Case {
        GameType gameType;
        const char* column2;
    };
    tabObject.setActive(true);
    // The third cell depends on the type: the score, 40, in survival and the kills, 6, in the
    // zombie mode. The tab stays open between the cases, so the row must also be updated when the
    // type changes.
    for (Case c : {Case{GameType::survival, "40"}, Case{GameType::zombiemod, "6"}}) {
        bcs.gameType = c.gameType;
        frames(1);
        EXPECT_EQ(rowsOf(*tab.container), (Rows{{0.f, "Zed"}, {-30.f, "Kay"}})) << "no spectator row";
        Ref<TabRow> zed = rowNamed(*tab.container, "Zed");
        ASSERT_TRUE(zed);
        EXPECT_EQ(zed->cols[2]->text(), c.column2);
        EXPECT_EQ(zed->cols[3]->text(), "2");
        EXPECT_EQ(zed->cols[4]->text(), "3");
    }
    bcs.playersInfo.pop_back();  // Kay leaves
    frames(2);
    EXPECT_EQ(rowsOf(*tab.container), (Rows{{0.f, "Zed"}}));
    // The row's entry goes together with the row.
    EXPECT_EQ(tab._dict.size(), 1u);
}

TEST_F(HudTest, ScoreboardNamesBuiltInMapZeroOutsideMissions) {
    LocalizeUtils::load("key;value\nbuildinMapName[0];Quarry\nbuildinMapName[1];Harbour\n");
    // The second argument is the game type. Outside type 5 the map id picks the translated name,
    // and 0 is an ordinary index there.
    EXPECT_EQ(Tab::mapTitle(0, 2, 0), "Quarry");
    EXPECT_EQ(Tab::mapTitle(1, 4, 0), "Harbour");
    EXPECT_EQ(Tab::mapTitle(0, 5, 0), Tab::mapTitle(-3, 5, 0));  // the tutorial is a mission
    // In a mission the id 0 stands for a mission and not for the first map, so its title must not
    // be Quarry's.
    EXPECT_NE(Tab::mapTitle(0, 5, 0), "Quarry");
    EXPECT_EQ(Tab::timeText(185), "03:05");
    // A negative time is shown as zero, like on the HUD's own timer.
    EXPECT_EQ(Tab::timeText(-4), "00:00");
}

TEST_F(HudTest, BountyHuntingTakesTheSkullOffTheRespawnBannerAndLeavesTheBanner) {
    Object& match = runtime.createObject("Match");
    BattleControllerScript& bcs = match.addComponent<BattleControllerScript>();
    bcs.setEnabled(false);
    Vexa::BCS = Ref<BattleControllerScript>(&bcs);
    UIHUD& hud = make<UIHUD>("HUD", nullptr, false);  // only its banner is used here
    HUDValue& banner = make<HUDValue>("Respawn");
    UISprite& skull = make<UISprite>("Skull", &banner.object());
    // The skull is a separate object under the banner, which is why it can go while the banner
    // stays.
    banner.sprite = Ref<UISprite>(&skull);
    hud.respawnBanner = Ref<HUDValue>(&banner);
    bcs.hud = Ref<UIHUD>(&hud);
    bcs.gameType = GameType::BountyHunting;
    // Called by hand, since the mode takes the skull off in its initialisation; the controller's
    // HUD and the type have to be set before.
    match.addComponent<BountyHuntingGame>().Initialize();
    EXPECT_FALSE(skull.object().activeSelf());
    EXPECT_TRUE(banner.object().activeSelf()) << "the banner still counts down to the respawn";
}

}  // namespace
}  // namespace vexa
