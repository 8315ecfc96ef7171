// A player's row in the room screen and on the scoreboard opens his page on the network once per
// click, as the rows we ship are built.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widget.h"
#include "game/core/IPlatform.h"
#include "game/lobby/PrivateRoomMenu.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

/// A platform that remembers the profile pages it was asked to open.
class PagePlatform : public IPlatform {
public:
    void gotoUserByUID(const std::string& uid) override { opened.push_back(uid); }
    std::vector<std::string> opened;
};

class RowClicks : public testing::ShippedContent {
protected:
    RowClicks() : ShippedContent({}), ui(runtime) {
        if (!types().find<PagePlatform>()) types().add<PagePlatform, IPlatform>("PagePlatform");
        ui.setScreenSize({1000, 600});
        root = &runtime.createObject("UI");
        root->addComponent<UIRoot>();
        platform = &runtime.createObject("SN").addComponent<PagePlatform>();
        Vexa::SN = Ref<IPlatform>(platform);
    }
    ~RowClicks() override {
        Vexa::SN = {};
        runtime.shutdown();
    }
    void frame() { runtime.frame(1.0 / 60); }

    UISystem ui;
    Object* root = nullptr;
    PagePlatform* platform = nullptr;
};

TEST_F(RowClicks, OneClickOnAPlayersRowOpensHisPageOnce) {
    for (const char* name : {"RoomPlayerRow", "HudTabRow"}) {
        platform->opened.clear();
        auto tpl = library.findAsset(name, AssetKind::Template).as<Template>();
        ASSERT_TRUE(tpl) << name;
        Object& row = runtime.instantiate(*tpl, glm::vec3(0), glm::quat(1, 0, 0, 0), root);
        Ref<TabRow> tab = row.getComponent<TabRow>();
        ASSERT_TRUE(tab) << name;
        tab->UID = "vk42";
        frame();
        // One press and release in the middle of the row, as the mouse gives them.
        ASSERT_TRUE(ui.click(row)) << name;
        EXPECT_EQ(platform->opened, (std::vector<std::string>{"vk42"})) << name;
        runtime.destroy(row);
        frame();
    }
}

}  // namespace
}  // namespace vexa
