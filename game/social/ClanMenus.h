#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"
#include "game/account/Catalogues.h"
#include "game/account/ClanInfo.h"
#include "game/match/OnlineManager.h"

namespace vexa {

class Object;
class Template;
class UIButton;
class UIInput;
class UILabel;
class UIScrollView;
class UISprite;
class UIToggle;
class UIPopupListEx;
template <class T>
class Type;

/// The clan rules that need no scene.
struct ClanRules {
    /// The list row's win ratio: wins per loss, 1 for a clan that only won, else 0.
    static std::string listRatio(const ClanInfo& c);
    /// The card's win ratio: wins per loss, 0.00 without losses.
    static std::string cardRatio(const ClanInfo& c);
    /// Whether the player may apply to join another clan.
    static bool mayApply(bool inClan, int level, int levelToJoin, int applications, int limit,
                         bool alreadyApplied);
    /// The home link as it is opened: lower case with the secure scheme unless it has one.
    static std::string homeUrl(const std::string& home);
    /// The list row's title: place, name and the upper-cased tag.
    static std::string rowTitle(int index, const ClanInfo& c);
    /// Whether a clan form's name and tag are long enough.
    static bool longEnough(const std::string& name, const std::string& tag);
    /// The room a clan war is played in: clan war, twenty players, that map (-1 any).
    static OnlineManager::RoomsInfo warRoom(std::int64_t map);
    /// The clan-war maps that the dialog lists, in table order.
    static std::vector<int> warMaps();
};

/// The period toggle: each click moves to the next state and runs the change handlers.
class DayToggle : public Component, public UIEventHandler {
public:
    static void describe(Type<DayToggle>& type);
    static Ref<DayToggle>& current();

    Ref<UISprite> sprite;
    std::vector<std::string> states;
    int state = 0;
    EventHandlers onChange;
    std::vector<std::string> hints;

    void OnClick();
    void OnTooltip(bool show);
    void uiClick() override { OnClick(); }
    void uiTooltip(bool show) override { OnTooltip(show); }
};

/// The clans tab: sub-tabs chosen by toggles and the clan-war button.
class ClansMenu : public Component {
public:
    static void describe(Type<ClansMenu>& type);

    Ref<UIButton> clanwar;
    std::vector<Ref<UIToggle>> filters;
    std::vector<Ref<Object>> tabs;

    void onFilter();

private:
    void onCreate() override;
    void onStart() override;
};

/// One row of the clan list.
class ClanItem : public Component {
public:
    static void describe(Type<ClanItem>& type);
    int id = 0;
    ClanInfo info;
    Ref<UILabel> title;
    Ref<UILabel> nnplayers;
    Ref<UILabel> prc;
};

/// The clan list: by period or by a search text; rows open the clan card.
class ClansListTab : public Component {
public:
    static void describe(Type<ClansListTab>& type);

    static constexpr int daycount[4] = {1, 7, 30, 0};
    static constexpr int kPage = 100;

    Ref<UIScrollView> container;
    Ref<Template> itemTemplate;
    Ref<Object> emptyState;  ///< optional: shown while an answer has listed no clan
    std::optional<std::vector<ClanInfo>> items;
    std::map<std::int32_t, bool> xref;
    bool valid = false;
    std::map<std::int32_t, Ref<Object>> hash;
    int visibleLimit = kPage;

    void LoadItems(int days);
    void Find(const std::string& text);
    void join(int id);
    void onItemClick();
    void onDayToggle();
    void onFind();
    void onScroll();
    /// Reads an answer of the clan list; a malformed one is logged and changes nothing.
    void onLoaded(const std::string& answer);
    /// The rows shown: one per clan up to the visible limit.
    std::size_t shownRows() const;

private:
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void Invalidate();
};

/// The clan card "dialog_clan": statistics, apply and challenge.
class ClanDialog : public Component {
public:
    static void describe(Type<ClanDialog>& type);

    Ref<UILabel> title, shortName, home, wins, loses, prc;
    Ref<UIButton> btn;
    Ref<UIButton> warBtn;
    Ref<UILabel> blocked;
    Ref<ClansListTab> owner;
    std::optional<ClanInfo> info_;

    void setInfo(std::optional<ClanInfo> value);
    void Show(int nnxref, bool alredyhas, bool value);
    void onJoin();
    void onHomeClick();
    void onWarBtn();
    /// Whether the player owns a clan other than the one shown.
    bool canChallenge() const;
    /// The text that says why the player cannot apply.
    static std::string blockedText(int nnxref, bool alredyhas);
};

/// One member or applicant row of the own clan.
class MemberItem : public Component {
public:
    static void describe(Type<MemberItem>& type);
    Ref<UIButton> yes, no;
    Ref<UILabel> title, prc;
    ClanMember info;

    void onYes();
    void onNo();
    void onClick();
};

/// The own-clan tab: the clan, its members and applications, or the create button.
class ClansMyTab : public Component {
public:
    static void describe(Type<ClansMyTab>& type);

    Ref<UILabel> clanname;
    Ref<Object> addslot;
    Ref<Object> leave;
    Ref<Object> myclan;
    Ref<Object> editclan;
    Ref<UIToggle> invmode;
    Ref<UIButton> addbtn;
    Ref<Object> warbtn;      ///< the quick clan-war start
    Ref<Object> deleteclan;  ///< the delete button object, for the owner only
    ClanInfo info;
    Ref<UIScrollView> container;
    int addprice = 50;
    Ref<Template> itemTemplate;
    std::vector<ClanMember> items, members, votes;
    std::map<std::int32_t, Ref<Object>> hash;
    /// The index of the confirming button of "dialog_message".
    int confirmButton = 1;

    void LoadAndShow();
    void onLoaded(const std::string& answer);
    void onCreated(const std::string& answer);
    void createClan(const ClanInfo& c);
    void updateClan(const ClanInfo& c);
    void changeMember(int id, int type);
    void onBuySlot();
    void onEdit();
    void onStats();
    void onInviteTogle();
    void onLeaveClick();
    void onDelete();
    void onOpenWar();
    void onYesMember(MemberItem& item);
    void onNoMember(MemberItem& item);
    void onMember(MemberItem& item);
    void Invalidate();
    /// Whether the clan-war button shows: for every member, since only a clan's own players
    /// can find its war rooms.
    static bool warButtonShown();

private:
    void onStart() override;
    void onEnable() override;
    void showPanels();
    bool started_ = false;
    int loadEpoch_ = 0;  ///< counts the deletions; older load answers are dropped
};

/// The clan form "dialog_myclan": creates or edits a clan.
class MyClanDialog : public Component {
public:
    static void describe(Type<MyClanDialog>& type);

    Ref<UIInput> title, shortName, home;
    Ref<UIButton> create, save;
    Ref<ClansMyTab> owner;
    std::optional<ClanInfo> info_;

    void setInfo(std::optional<ClanInfo> value);
    void onJoin();
    /// The message to show for these inputs, or nothing when they are accepted.
    std::optional<std::string> check(const std::string& name, const std::string& tag,
                                     const std::string& homeText) const;
};

/// The clan-war dialog "dialog_clanwar": a map for a war against a chosen clan.
class ClanWarDialog : public Component {
public:
    static void describe(Type<ClanWarDialog>& type);

    Ref<UIPopupListEx> map;
    int p1 = 0, p2 = 0;
    std::vector<int> mapsIndex;

    void Open(int own, int other);
    void onBtn();

private:
    void onEnable() override;
    bool filled_ = false;
};

/// The main menu's buttons of the social dialogs.
class SocialButtons : public Component {
public:
    static void describe(Type<SocialButtons>& type);
    void onClans();
    void onFriends();
    void onVideos();
    void onBank();
};

}  // namespace vexa
