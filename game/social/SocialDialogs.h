#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Inventar.h"
#include "game/core/IPlatform.h"

namespace vexa {

class Object;
class Template;
class UIButton;
class UILabel;
class UIScrollView;
class UISprite;
class UITexture;
class UIToggle;
class ItemDescIcon;
class BonusItem;
template <class T>
class Type;

/// The social-missions dialog "dialog_viral": four missions and the quest's reward.
class ViralDialog : public Component {
public:
    static void describe(Type<ViralDialog>& type);

    std::vector<Ref<Object>> missions;
    std::vector<SnMissionDesc> missionsInfo;
    Ref<UILabel> money1;
    std::vector<Ref<ItemDescIcon>> items;
    Ref<UIButton> collect;
    std::vector<std::pair<std::int32_t, std::int32_t>> questBonus;

    /// Money that collecting the quest always gives, whatever its texts say.
    static constexpr int kQuestMoney = 2500 + 2;

    void onMissionClick();
    void onPostClick();
    void OnViralMissionDone();
    /// Applies the answer of the quest request.
    void onCollected(const std::string& answer);
    /// Whether all four missions are done.
    bool refreshMissions();

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
};

/// One row of the invite dialog.
class InviteItem : public Component {
public:
    static void describe(Type<InviteItem>& type);
    Ref<UILabel> title;
    std::string uid;
    Ref<UISprite> mode;
};

/// The invite dialog "dialog_invite": the network friends that can be invited.
class InviteDialog : public Component {
public:
    static void describe(Type<InviteDialog>& type);
    static constexpr std::size_t kMaxRows = 300;

    Ref<UIScrollView> container;
    Ref<Template> itemTemplate;
    FriendList items;

    void onItemClick();
    void fill(const FriendList& friends);

private:
    void onEnable() override;
};

/// One row of the video ladder.
class UICheckItem : public Component {
public:
    static void describe(Type<UICheckItem>& type);
    Ref<UISprite> check;
    Ref<UITexture> item;
    Ref<UISprite> itemSprite;
    Ref<UILabel> label;
};

/// The daily ladder of five rewarded videos.
class RevarderVideoDialog : public Component {
public:
    static void describe(Type<RevarderVideoDialog>& type);

    static constexpr int kSteps = 5;
    /// The rewards, step by step.
    static const std::array<FastInventarCnt, kSteps>& fis();

    Ref<UIButton> take;
    Ref<UISprite> progress;
    std::vector<Ref<UICheckItem>> turns;
    int bonusStep = 0;
    std::string today;
    std::string bonusDay;

    void onVideoClick();
    /// A video's result: a finished one grants the step's reward and moves on.
    void onVideoResult(bool finished);
    void ShowGift(const FastInventar& fi);
    void draw();
    /// The day as stored with the step: the UTC date.
    static std::string dayText();

private:
    void onStart() override;
    void onEnable() override;
    bool started_ = false;
};

/// The fixed gift of 5 money for one video, "dialog_video_gold".
class VideoGoldDialog : public Component {
public:
    static void describe(Type<VideoGoldDialog>& type);
    static constexpr int kGift = 5;
    void onBank();
};

/// A choice of one game item for one video, "dialog_video".
class MainVideoDialog : public Component {
public:
    static void describe(Type<MainVideoDialog>& type);
    std::vector<Ref<BonusItem>> items;
    std::vector<int> giveItemIds;
    std::vector<int> giveItemCnt;
    void onItemClick();

private:
    void onStart() override;
};

/// The rate-the-game question, "dialog_rateapp".
class RateappDialog : public Component {
public:
    static void describe(Type<RateappDialog>& type);
    Ref<UIButton> YESbutton;
    Ref<UIButton> NObutton;
    void onRateClick();
    void answer(int a);
};

}  // namespace vexa
