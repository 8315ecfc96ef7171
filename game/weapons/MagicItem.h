#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

class Object;
class PlayerScript;

/// A usable item. The base places an object in front of the player (a mine, a TNT block, a
/// turret, a health kit, an ally) and hands it its owner; the pick-ups below give what they
/// carry to the avatar that touched them.
class MagicItem : public Component {
public:
    static void describe(Type<MagicItem>& type);

    std::string resourceName;  ///< the network template that `Use` places
    std::int32_t boxID = 0;    ///< map-item id of the loot point holding this pick-up; 0 for none

    /// Whether the player may set the item down where it stands: a floor item needs open air or
    /// solid ground within 4 units below the spot in front of the player.
    virtual bool canUse(Ref<PlayerScript> player);
    /// The item's effect for that avatar; the object it placed, or none.
    virtual Object* Use(Ref<PlayerScript> player);

    void SetParameters(std::int32_t value) { (void)value; }
    void SetParametersPos(glm::vec3 value) { (void)value; }
    void SetParametersPoint(glm::vec3 value) { (void)value; }

protected:
    /// Marks the loot point that held this pick-up empty on every client.
    void freeChest();
    /// Reads the chest id from the creation data of the object's view (entry 0).
    void readChestId();
    /// Plays one of the content's pick-up sounds at the pick-up.
    void playPickupSound(std::size_t index);
};

/// An ammunition pick-up of one group.
class MagicAmmo : public MagicItem {
public:
    static void describe(Type<MagicAmmo>& type);

    std::int32_t amount = 0;
    BulletGroup bulletGroup = BulletGroup::ammo;
    Ref<NetView> view;

    Object* Use(Ref<PlayerScript> player) override;

protected:
    void onStart() override;
};

/// A pick-up that refills several ammunition groups by their pick-up amounts.
class MagicAmmoKit : public MagicItem {
public:
    static void describe(Type<MagicAmmoKit>& type);

    std::vector<BulletGroup> bulletGroup;

    Object* Use(Ref<PlayerScript> player) override;
};

/// A health pick-up.
class MagicHealth : public MagicItem {
public:
    static void describe(Type<MagicHealth>& type);

    std::int32_t amount = 0;
    Ref<NetView> view;

    Object* Use(Ref<PlayerScript> player) override;

protected:
    void onStart() override;
};

/// A gem: one for the avatar and a point for its team.
class MagicGem : public MagicItem {
public:
    static void describe(Type<MagicGem>& type);

    Object* Use(Ref<PlayerScript> player) override;
};

/// The grenade item: throws its network template from the player's hand along the camera ray.
class MagicGrenade : public MagicItem {
public:
    static void describe(Type<MagicGrenade>& type);

    std::int32_t playerId = 0;  ///< stored, not used
    Ref<Object> grenadeGO;      ///< not used
    float damage = 260;

    void SetParameters(std::int32_t _playerId) { playerId = _playerId; }
    Object* Use(Ref<PlayerScript> player) override;

    /// The speed a thrown grenade leaves the hand with, in units per second.
    static constexpr float kThrowSpeed = 20;
};

/// A freeze area: at start it sends "Freeze" to every object within its radius but the shooter.
class MagicFreezeScript : public Component {
public:
    static void describe(Type<MagicFreezeScript>& type);

    float explosionRadius = 2;
    float freezeTime = 3;  ///< seconds
    std::int32_t _killer = 0;
    std::int32_t _team = 0;

    void SetDamageParam(const DamageMessage& _dm);

protected:
    void onStart() override;
};

/// Restores the ammunition of the avatar whose online id it names, then removes itself after 1 s.
/// Set down as an item, it serves the player who set it down.
class MagicBullets : public Component {
public:
    static void describe(Type<MagicBullets>& type);

    std::int32_t playerId = 0;
    std::array<std::int32_t, 4> bulletsToRestore{};  ///< amounts for ammunition groups 0 to 3

    void SetParameters(std::int32_t _playerId) { playerId = _playerId; }
    void SetOwner(Ref<PlayerScript> ps);
    /// The 8-symbol restore code: each amount as 2 symbols of the 64-symbol numeral code.
    static std::string restoreCode(const std::array<std::int32_t, 4>& amounts);

protected:
    void onStart() override;
};

/// Network-creates an object at a point, facing another, for the avatar whose online id it
/// names, then removes itself. Fired as a weapon's bullet, it sets the object on the first solid
/// surface ahead of the muzzle, for the shooter.
class MagicNetworkInst : public Component {
public:
    static void describe(Type<MagicNetworkInst>& type);

    static constexpr float kPlaceReach = 40;     ///< metres ahead that a shot looks for a surface
    static constexpr float kPlaceOffset = 0.3f;  ///< metres the object stands off that surface

    std::int32_t playerId = 0;
    std::string resourceName;
    glm::vec3 pos{0.0f};
    glm::vec3 shotPoint{0.0f};

    void SetParameters(std::int32_t _playerId) { playerId = _playerId; }
    void SetParametersPos(glm::vec3 _pos) { pos = _pos; }
    void SetParametersPoint(glm::vec3 _point) { shotPoint = _point; }
    /// A shot hands over its shooter: the object goes where the muzzle points.
    void SetDamageParam(const DamageMessage& dm);

protected:
    void onStart() override;
};

/// A placed health kit that several players can use, `CountUse` times.
class ReusableMagicHelth : public NetComponent {
public:
    static void describe(Type<ReusableMagicHelth>& type);

    std::int32_t CountUse = 4;
    std::int32_t type = 10;  ///< what each use gives, as `GetNewBullets` kinds (10 health)
    std::int32_t amount = 0;
    Ref<NetView> view;
    Ref<PlayerScript> _owner;
    std::vector<Ref<Object>> helthKits;  ///< one visible kit per use

    void SetOwner(Ref<PlayerScript> ps);
    /// The use action of an avatar aimed at the kit, on that avatar's client.
    void Activate(Ref<PlayerScript> ps);
    /// On the kit's owner: one use by the avatar with that view id.
    void Use(std::int32_t senderID);
    void _activate(std::int32_t senderID, const MessageInfo& info);
    void _use(std::int32_t _senderID, const MessageInfo& info);

protected:
    void onStart() override;
};

}  // namespace vexa
