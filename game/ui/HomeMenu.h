#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Controls.h"

namespace vexa {

class Object;
class Offer;
class PackInfo;
class TaskDesc;
class Template;
class UIGrid;
class UILabel;
class UISlider;
class UITexture;
class ViralDialog;
template <class T>
class Type;

/// The rank line with its icon and experience bar.
class Rank : public Component {
public:
    static void describe(Type<Rank>& type);

    Ref<UILabel> label;
    Ref<UITexture> tx;
    Ref<UISlider> progress;
    Ref<UILabel> progressLabel;

    /// Icon and label side by side, centred as one group.
    void Reposition();
    void OnTooltip(bool show);
};

/// The home page: version, nickname, rank, offers, tasks and the play button; dragging across
/// the room turns the player's figure.
class HomeMenu : public Component {
public:
    static void describe(Type<HomeMenu>& type);

    /// The shortest name the game server accepts, in characters.
    static constexpr int kMinNameLength = 3;
    /// Offer, pack and quest tiles the offers grid holds at most.
    static constexpr std::size_t kMaxOfferTiles = 4;
    static constexpr int kTaskRows = 3;

    Ref<ViralDialog> viral_dialog;
    Ref<UIButton> viral;
    Ref<UIInput> nickname;
    Ref<Rank> rank;
    Ref<UIGrid> offers;
    Ref<UIGrid> tasks;
    Ref<Template> offerTemplate;
    Ref<Template> packTemplate;
    Ref<Template> taskTemplate;
    Ref<UILabel> version;
    Ref<Object> DragObj;
    float newCharRotation = 0;  ///< degrees about the vertical axis
    Ref<Object> roomCharacter;
    bool _autosaveNickname = false;

    void InvalidateTasks();
    void UpgradeTasks() { InvalidateTasks(); }
    void NotifyUpdate();
    void UpdateName(std::string ans);
    void onAssetsLoaded(int id);
    void UpgradeParamRecountBonuces() {}
    void ShowTask(const TaskDesc& desc);
    void ShowOffer(const Offer& offer);
    void ShowPack(const PackInfo& info);

    void onQuickPlay();
    void onViral();
    void onVideoAd();
    void OpenCharMenu();
    void OnUpgradeParams();
    void onNicknameChange();
    void onNicknameSubmit();
    void OnDrag(glm::vec2 delta);

    /// The rank line for a level: its number from 1 and its name.
    static std::string rankLine(int level);
    /// The name as sent from the home page: the kit's inline markup removed.
    static std::string cleanName(const std::string& typed);

private:
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void showRank();
    void layOutOffers();
    Routine packRoutine();
    Routine viralBack();

    bool begun_ = false;
};

/// The first-run dialog that asks a player without a name for one.
class NameDialog : public Component {
public:
    static void describe(Type<NameDialog>& type);

    Ref<UIInput> nickname;
    Ref<UIButton> applyBtn;

    void onApply();
    void UpdateName(std::string ans);

private:
    void onEnable() override;
    void showApply();
};

/// Sends the name request; both name screens use it.
void sendPlayerName(const std::string& name);

}  // namespace vexa
