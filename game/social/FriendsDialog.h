#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"

namespace vexa {

class Object;
class Template;
class UIButton;
class UIInput;
class UILabel;
class UIScrollView;
class UITexture;
template <class T>
class Type;

/// One row of the friends dialog.
class UIFriendsItem : public Component {
public:
    static void describe(Type<UIFriendsItem>& type);
    Ref<UILabel> title;
    Ref<UILabel> id;
    Ref<UITexture> ava;
    Ref<UIButton> apply;
    Ref<UIButton> reject;
    std::shared_ptr<FriendRecord> fr;

    void onApply();
    void onReject();
};

/// The friends dialog: friends, incoming requests and a page to add a friend by code.
class FriendsDialog : public Component {
public:
    static void describe(Type<FriendsDialog>& type);

    static constexpr std::size_t kMaxRows = 300;

    Ref<UIScrollView> container;
    Ref<Template> itemTemplate;
    std::vector<Ref<Object>> tabs;
    /// Optional, one per page: shown while that page lists nobody.
    std::vector<Ref<Object>> emptyStates;
    Ref<UILabel> myLabel;
    Ref<UIInput> otherLabel;
    Ref<Object> inviteSN;
    int current = 0;

    void onToggle();
    void SetType(UIFriendsItem& item, int type);
    void onSendReq();
    void onInviteSN();
    void onItemClick();
    void FrindProfilesUpdate();
    void Invalidate();

    /// The player's code: the id in upper-case hexadecimal.
    static std::string codeOf(std::int32_t id);
    /// The player id a code stands for; nothing for a text that is no such code.
    static std::optional<std::int32_t> idOfCode(const std::string& code);
    /// The records a page lists: friends on 0, requests on 1, none on 2.
    static std::vector<std::shared_ptr<FriendRecord>> pageRecords(const FriendList& list, int page);
    /// Reads an answer of the friend request.
    static void onAnswer(const std::string& answer);

private:
    void onEnable() override;
    void showPage(int page);
};

}  // namespace vexa
