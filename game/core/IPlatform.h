#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Texture;

// used by lobby
// TODO(shell): the friend record and the platform kind, until the platform interface lands.
/// The platform kind; its member name is what the game server is told.
enum class platformType : std::int32_t { editor = 0, steam = 1, mobile = 6, web = 7 };
/// One friend of the player, or the signed-in player.
struct FriendRecord {
    std::int32_t id = 0;  ///< the game server's player id; 0 when not known
    std::string uid;      ///< the platform user id
    std::string name;
    std::string avatarUrl;
    Ref<Texture> tx;
    std::int32_t type = 0;  ///< 0 request received, 1 friend, 2 rejected, 3 request sent
};
/// Friend records are shared: the lists that hold them see each other's changes.
using FriendList = std::vector<std::shared_ptr<FriendRecord>>;

// TODO(shell): the platform interface; only the identity that the login request sends is declared
// here until the platform lands.
class IPlatform : public Component {
public:
    virtual std::string playerUID() const { return {}; }
    virtual std::string platformName() const { return {}; }
    virtual int sex() const { return 0; }
    virtual int age() const { return 0; }
    virtual std::string sessionKey() const { return {}; }
    /// The signed-in user's session secret, not the signing secret.
    virtual std::string secret() const { return {}; }
    virtual std::string refSite() const { return {}; }

    // used by ui
    /// Whether the player has collected the social quest.
    virtual bool isQuestDone() { return false; }
    /// Whether the store has answered, so that pack prices can be shown.
    virtual bool isPriceReady() const { return false; }
    // used by lobby
    virtual platformType platform() const { return platformType::editor; }
    virtual std::shared_ptr<FriendRecord> playerInfo() const { return {}; }
    virtual void gotoUserByUID(const std::string& /*uid*/) {}
    virtual void openURL(const std::string& /*url*/) {}
    virtual void Logout() {}
    virtual std::string GetLocale(const std::string& p) { return p; }
};

}  // namespace vexa
