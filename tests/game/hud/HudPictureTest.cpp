/*
 * Runs the game host offline, loads the HUDMob scene over a plain camera and checks that the match
 * interface is wired up and really paints something. The first test fills the widgets with the
 * values of a fight, then goes through the left-handed layout, the scoreboard and the two
 * end-of-round screens; the second starts the host with a touch screen. Frames are stepped by
 * hand, since widgets take up their changes in a frame, and a temporary draw hook copies the
 * finished frame into an image. The pictures are saved in the build directory for viewing, and
 * pixel counts are taken from the fight picture. The match data reaches the widgets through the
 * globals Vexa::OH and Vexa::BCS, which the test sets back before it ends.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/GameHost.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/EndRound.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/ui/Mox2UI.h"
#include "tests/OfflineHost.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

/// The HUD scene as a match loads it over a level, filled with what a fight puts into it, drawn
/// through the whole game host.
TEST(HudPicture, TheMatchHudLoadsAndDrawsItsWidgets) {
    // The build directory comes from the environment, and without it the test fails at once, since
    // both the host's options and the pictures need it.
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    ASSERT_NE(dir, nullptr);
    const fs::path build = dir;
    // The process id keeps runs side by side apart; leftovers under the same name are removed
    // before the host starts.
    const fs::path work = build / ("hud-picture-" + std::to_string(::getpid()));
    fs::remove_all(work);

    GameHost host(testing::offlineOptions(build, work / "data"));
    // Collects the errors logged from here on, so that a scene that loads with complaints fails
    // the test at its end.
    testing::LoggedErrors logged;
    // A machine that cannot open the window makes the test fail with the renderer's own message
    // instead of an uncaught exception.
    try {
        host.openWindow(true);
    } catch (const RenderError& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(host.start());
    Runtime& runtime = host.runtime();
    host.frame(1.0 / 60);

    Object& eye = runtime.createObject("Main Camera");
    eye.setTag("MainCamera");
    Camera& camera = eye.addComponent<Camera>();
    // This colour is the sky of the pictures: the pixel counts at the end look for whatever
    // differs from it.
    camera.backgroundColor = Color(0.32f, 0.5f, 0.68f, 1);
    // Loading additively keeps the camera made above, as a match keeps its level under the
    // interface.
    runtime.loadScene("HUDMob", LoadMode::additive);
    for (int i = 0; i < 3; ++i) host.frame(1.0 / 60);

    Scene* scene = runtime.findScene("HUDMob");
    ASSERT_NE(scene, nullptr);
    // The match controller keeps the HUD hidden until an avatar spawns; show it as a spawn does.
    ASSERT_TRUE(Mox2UI::instance() && Mox2UI::instance()->hud);
    Mox2UI::instance()->hud->setIsVisible(true);
    Object* hudObject = runtime.find("UI/HUD");
    ASSERT_NE(hudObject, nullptr);
    Ref<UIHUD> hud = hudObject->getComponent<UIHUD>();
    ASSERT_TRUE(hud);
    Ref<Mox2UI> root = Mox2UI::instance();
    ASSERT_TRUE(root);
    // The interface root's own reference and the component found by its path must be one and the
    // same object, or the match would fill a HUD nobody sees.
    EXPECT_EQ(root->hud.tryGet(), hud.tryGet());

    // Every reference the match code reaches is set in the scene.
    EXPECT_TRUE(hud->hp && hud->armor && hud->stamina && hud->ammo && hud->score && hud->teams &&
                hud->points);
    EXPECT_TRUE(hud->timer && hud->SurvTimer && hud->jetpack && hud->bonus && hud->chat && hud->kills);
    EXPECT_TRUE(hud->shooterStats && hud->survivalStats && hud->teamsStats && hud->ctfStats);
    EXPECT_TRUE(hud->dominatingStats && hud->mission0Stats && hud->specItems && hud->weapons &&
                hud->huntStats);
    EXPECT_TRUE(hud->crosshair && hud->respawnBanner && hud->tasks && hud->zoom && hud->fire &&
                hud->fireSniper);
    EXPECT_TRUE(hud->jump && hud->activityProgress && hud->sm && hud->damages && hud->miniMap && hud->aim);
    EXPECT_TRUE(hud->activityMessage && hud->touchReload && hud->touchDown && hud->touchChange &&
                hud->useActivity);
    EXPECT_TRUE(hud->twoHandedGO && hud->lstick && hud->messages && hud->overHeat && hud->touchControls);
    EXPECT_EQ(hud->recharge.size(), 2u);
    EXPECT_TRUE(hud->dominatingStats->getComponent<HudStars>());
    EXPECT_TRUE(hud->survivalStats->findChild("siege_off"));
    // These screens are siblings of the HUD and are looked up by name, so a renamed object in the
    // scene shows up here.
    for (const char* name : {"start_teams", "popup_revive", "EndRoundPVP", "konec_raunda_NEW",
                             "dialog_levelup", "mission_end", "GameMenu", "EXIT_MENU", "Score"})
        EXPECT_NE(hudObject->parent()->findChild(name), nullptr) << name;
    // Without a touch screen the touch controls stay hidden.
    EXPECT_FALSE(hud->touchControls->activeSelf());

    // A moment of a team fight.
    hud->setIsVisible(true);
    hud->timer->object().setActive(true);
    // 185 seconds appear as 03:05.
    hud->timer->setTimer(185);
    hud->teams->object().setActive(true);
    hud->teams->UpdateTeam(0);
    hud->hp->setValue(64);
    hud->armor->setValue(30);
    hud->stamina->setMaxvalue(10);
    hud->stamina->setValue(7);
    hud->ammo->object().setActive(true);
    // The arguments are the bullet picture's index, the clip size, the rounds in the clip and the
    // reserve: this one prints 18 and /90.
    UIHUD::showAmmo(*hud->ammo, 0, 30, 18, 90);
    // Negative weapon numbers stand for kills without a table weapon: -3 shows the grenade's
    // picture and -1 the default one. The colours are those of the two teams.
    hud->kills->Add("Ranger", "Blaze", -3, {0.941f, 0.322f, 0.31f, 1}, {0.239f, 0.608f, 1, 1});
    hud->kills->Add("Tester", "Ranger", -1, {0.239f, 0.608f, 1, 1}, {0.941f, 0.322f, 0.31f, 1});
    hud->chat->Add("[3d9bff]Tester[-]: cover the bridge");
    hud->chat->Add("[f0524f]Blaze[-]: on my way");
    hud->sm->ShowMessage("Red team wins the round", {1, 0.714f, 0.153f, 1}, 10);
    hud->ActivityMessage("Press F to pick up the shotgun");
    for (int i = 0; i < 3; ++i) host.frame(1.0 / 60);

    Display& display = *host.display();
    Image shot;
    // Draws one frame and saves it. The hook's order lies 1000 above that of the interface, so the
    // copy is taken after the widgets are painted, and the hook is removed at once so that
    // ordinary frames are not copied. The image is shared: a later call overwrites it.
    auto take = [&](const char* name) {
        int hook = runtime.addHook(
            Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
        host.frame(1.0 / 60);
        runtime.removeHook(hook);
        const fs::path picture = build / name;
        shot.savePng(picture.string());
        std::printf("hud: %d draw calls -> %s\n", display.lastStats().drawCalls, picture.string().c_str());
    };
    take("hud-fight.png");
    ASSERT_FALSE(shot.empty());
    // The following pictures overwrite the shared image, so the fight is kept aside for the pixel
    // checks at the end.
    Image fight = shot;

    // The left hand: radar and kill feed change sides, the chat moves right and aligns right.
    ASSERT_TRUE(Vexa::OH);
    Vexa::OH->lefthanded = true;
    hud->SetLeftHandedMode(true);
    for (int i = 0; i < 2; ++i) host.frame(1.0 / 60);
    take("hud-lefthanded.png");
    // Positions are compared with the middle of the picture, which holds for any window size.
    EXPECT_GT(hud->miniMap->transform().position().x, shot.width() / 2.f);
    EXPECT_LT(hud->kills->transform().position().x, shot.width() / 2.f);
    EXPECT_EQ(hud->chat->textLabel->alignment(), UILabel::Alignment::Right);
    Vexa::OH->lefthanded = false;
    hud->SetLeftHandedMode(false);
    for (int i = 0; i < 2; ++i) host.frame(1.0 / 60);
    // Switching back must return the radar to the left, so the mode leaves no trace on the layout.
    EXPECT_LT(hud->miniMap->transform().position().x, shot.width() / 2.f);

    // The scoreboard and the end of the round, over a match controller that stands still.
    Object& game = runtime.createObject("Match");
    BattleControllerScript& bcs = game.addComponent<BattleControllerScript>();
    // A disabled controller does not run a match; it serves the screens as a holder of data.
    bcs.setEnabled(false);
    Vexa::BCS = Ref<BattleControllerScript>(&bcs);
    bcs.gameType = GameType::shooter;
    const char* names[] = {"Tester", "Ranger", "Blaze", "Nova"};
    for (int i = 0; i < 4; ++i) {
        BattleControllerScript::PlayerInfo row;
        row.Name = names[i];
        row.Id = 1001 + i;
        row.UID = "mob@" + std::to_string(i);
        // The rows run 12, 9, 6 and 3 frags, already in falling order, and the players alternate
        // between the two teams.
        row.Frags = 12 - 3 * i;
        row.Deaths = i + 2;
        row.Team = i % 2;
        bcs.playersInfo.push_back(row);
    }
    hud->score->setActive(true);
    for (int i = 0; i < 3; ++i) host.frame(1.0 / 60);
    take("hud-score.png");
    Object* rows = hud->score->findChild("Dm/Rows");
    ASSERT_NE(rows, nullptr);
    // One row for each of the four entries of the player list.
    EXPECT_EQ(rows->childCount(), 4u);
    hud->score->setActive(false);

    EndGameStats stats;
    stats.endGameType = EndGameType::win;
    stats.playerExp = 350;
    stats.deltaExp = 240;
    stats.deltaFrags = 12;
    stats.deltaMoney = 85;
    stats.newLevel = 1;
    EndRoundMenu::ShowScore(stats, 185, "Victory");
    for (int i = 0; i < 3; ++i) host.frame(1.0 / 60);
    take("hud-endround.png");
    EndRoundMenu::ShowFinalScore(stats, 185, "Victory");
    // Two and a half seconds let the rewards' counting run before the picture is taken.
    for (int i = 0; i < 150; ++i) host.frame(1.0 / 60);
    take("hud-rewards.png");
    // The global is emptied while the host still lives, so that nothing after this test finds its
    // controller.
    Vexa::BCS = {};
    // Listening stops before the check, so lines logged while the host shuts down do not count.
    logged.stop();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logged.errors.empty()) << logged.errors.front();
    // The counting below reads the shared image, so the fight picture is put back into it.
    shot = fight;

    // The clock, the bars and the kill feed draw over the sky: the top centre, the bottom left
    // and the top right are not the background.
    auto differs = [&](int x, int y, int w, int h) {
        // Rows count from the bottom of the picture, so this samples a point 60 pixels above the
        // centre as the background.
        glm::u8vec4 sky = shot.pixel(shot.width() / 2, shot.height() / 2 + 60);
        int n = 0;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                if (shot.pixel(px, py) != sky) ++n;
        return n;
    };
    // The thresholds are far below the areas: 100 of 3200 pixels for the clock, 1000 of 30000 for
    // the bars and 500 of 22800 for the kill feed. That leaves room for changes in the artwork
    // while an undrawn widget still fails.
    EXPECT_GT(differs(shot.width() / 2 - 40, shot.height() - 60, 80, 40), 100);  // clock
    EXPECT_GT(differs(20, 20, 300, 100), 1000);                                  // bars
    EXPECT_GT(differs(shot.width() - 400, shot.height() - 90, 380, 60), 500);    // kill feed
    // The pictures lie in the build directory itself and outlast this removal.
    fs::remove_all(work);
}

TEST(HudPicture, WithATouchScreenTheTouchControlsShow) {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    ASSERT_NE(dir, nullptr);
    const fs::path build = dir;
    const fs::path work = build / ("hud-touch-" + std::to_string(::getpid()));
    fs::remove_all(work);
    GameOptions options = testing::offlineOptions(build, work / "data");
    // The single difference from the options of the first test; it has to be set before the host
    // is built from them.
    options.touch = true;
    GameHost host(options);
    try {
        host.openWindow(true);
    } catch (const RenderError& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(host.start());
    Runtime& runtime = host.runtime();
    runtime.createObject("Main Camera").addComponent<Camera>();
    runtime.loadScene("HUDMob", LoadMode::additive);
    for (int i = 0; i < 4; ++i) host.frame(1.0 / 60);
    // The match controller keeps the HUD hidden until an avatar spawns; show it as a spawn does.
    ASSERT_TRUE(Mox2UI::instance() && Mox2UI::instance()->hud);
    Mox2UI::instance()->hud->setIsVisible(true);
    Object* hudObject = runtime.find("UI/HUD");
    ASSERT_NE(hudObject, nullptr);
    Ref<UIHUD> hud = hudObject->getComponent<UIHUD>();
    ASSERT_TRUE(hud && hud->touchControls);
    // The counterpart of the first test, where the same object stays hidden.
    EXPECT_TRUE(hud->touchControls->activeSelf());
    Display& display = *host.display();
    Image shot;
    // As above, the copy is taken after the interface has been drawn, and from one frame only.
    int hook = runtime.addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
    host.frame(1.0 / 60);
    runtime.removeHook(hook);
    ASSERT_FALSE(shot.empty());
    shot.savePng((build / "hud-touch.png").string());
    fs::remove_all(work);
}

}  // namespace
}  // namespace vexa
