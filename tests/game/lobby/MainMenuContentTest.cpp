// The main menu's screens as we ship them.
#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/Vexa.h"
#include "game/lobby/OptionsMenu.h"
#include "game/ui/HomeMenu.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

class MainMenuContent : public testing::ShippedContent {
protected:
    MainMenuContent() : ShippedContent({}) {}
};

// The sound and music sliders act while they move; only the other settings wait for the tab to
// close.
TEST_F(MainMenuContent, TheSoundAndMusicSlidersTakeEffectAsTheyMove) {
    AudioSystem audio({.silent = true});
    runtime.provide(audio);
    Object& music = runtime.createObject("Music");
    auto& manager = music.addComponent<MusicManagerScript>();
    Vexa::MM = Ref<MusicManagerScript>(&manager);
    Object* ui = sceneObject("MainMenu", "UI");
    ASSERT_NE(ui, nullptr);
    Object* menu = ui->findChild("MainMenu");
    ASSERT_NE(menu, nullptr);
    Object* tab = menu->findChild("options_menu");
    ASSERT_NE(tab, nullptr);
    auto options = tab->getComponent<OptionsMenu>();
    ASSERT_TRUE(options && options->sounds && options->music);
    tab->setActive(true);  // the tab is open while its sliders move
    options->sounds->setValue(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(runtime), 0.3f);
    options->music->setValue(0.2f);
    EXPECT_FLOAT_EQ(manager.maxVolume, 0.2f);
    runtime.withdraw(audio);
}

// The social quest is reached from the home page: while it is open its button stands among the
// offers, and it opens the quest's dialog.
TEST_F(MainMenuContent, TheHomePageOffersTheSocialQuestWhileItIsOpenAndCoinsForAVideo) {
    Object* ui = sceneObject("MainMenu", "UI");
    ASSERT_NE(ui, nullptr);
    auto& profile = runtime.createObject("Profile").addComponent<GameParamsScript>();
    Vexa::GPS = Ref<GameParamsScript>(&profile);
    auto& platform = runtime.createObject("Platform").addComponent<IPlatform>();
    Vexa::SN = Ref<IPlatform>(&platform);  // a quest that is not done
    Object* menu = ui->findChild("MainMenu");
    ASSERT_NE(menu, nullptr);
    Object* home = menu->findChild("Head") ? menu->findChild("Head")->findChild("home") : nullptr;
    ASSERT_NE(home, nullptr);
    auto page = home->getComponent<HomeMenu>();
    ASSERT_TRUE(page && page->viral && page->offers);
    for (int i = 0; i < 5; ++i) runtime.frame(1.0 / 60);  // the top bar shows the home page, which starts
    Object& button = page->viral->object();
    EXPECT_EQ(button.parent(), &page->offers->object());
    EXPECT_TRUE(button.activeInHierarchy());
    Object* dialog = menu->findChild("dialog_viral");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->activeSelf());
    page->viral->onClick.fire();
    EXPECT_TRUE(dialog->activeSelf());
    dialog->setActive(false);

    // The video button offers coins for a video and keeps the quest's button out of the way.
    Object* video = home->findChild("VideoGoldBtn");
    ASSERT_NE(video, nullptr);
    Object* gold = menu->findChild("dialog_video_gold");
    ASSERT_NE(gold, nullptr);
    video->getComponent<UIButton>()->onClick.fire();
    EXPECT_TRUE(gold->activeSelf());
    EXPECT_FALSE(button.activeSelf());
}

}  // namespace
}  // namespace vexa
