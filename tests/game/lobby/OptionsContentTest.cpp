// The options screen as the main menu we ship lays it out.
#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/Vexa.h"
#include "game/lobby/OptionsMenu.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

class OptionsContent : public testing::ShippedContent {
protected:
    OptionsContent() : ShippedContent({}) {}
};

// The sound and music sliders act while they move; only the other settings wait for the tab to
// close.
TEST_F(OptionsContent, TheSoundAndMusicSlidersTakeEffectAsTheyMove) {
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

}  // namespace
}  // namespace vexa
