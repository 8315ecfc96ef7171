#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"
#include "engine/render/CameraView.h"
#include "game/account/IntHash.h"
#include "game/account/Inventar.h"
#include "game/player/Pawn.h"
#include "game/world/CubeKinds.h"

namespace vexa {

class Animator;
class AudioSource;
class Camera;
class CharacterController;
class Collider;
class Material;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
class Template;
class TextMesh;
class Texture;

class ArmorDescObj;
class BattleControllerScript;
class DressScript;
class ItemPropsScript;
class JetPackScript;
class MagicGrenade;
class MonsterScript;
class NetworkObjectScript;
class PlayerConfig;
class TransportScript;
class WeaponParamsObj;
class WeaponScript;
class WeaponWorld;
struct DamageMessage;
struct FreezeStruct;
struct RoomPlayer;
enum class FlagState : std::int32_t;

/// What the use control would start for the avatar.
enum class PlayerActivity : std::int32_t { None = 0, Pickup = 1, Disarm = 2 };

/// The player's avatar: one per player in a room, simulated by its owner's client and followed by
/// a copy on every other client. Its body is split by concern into one source file each.
class PlayerScript : public Pawn {
public:
    static void describe(Type<PlayerScript>& type);

    static constexpr int LAGBUFFERSIZE = 32;
    static constexpr int LAGBUFFERMASK = 31;
    static constexpr float ITEM_USE_TIMEOUT = 2;  ///< seconds after any item use
    static constexpr float FLASH_DURATION = 20;   ///< seconds of flash blindness
    static constexpr int kFastSlots = 10;         ///< quick slots the match selects from

    /// A usable item's state in this life.
    struct InventarItems {
        float nextUse = 0;     ///< game time of the earliest next use
        std::int32_t cnt = 0;  ///< uses left
    };

    // ---- Template references ---------------------------------------------------------------
    Ref<PlayerConfig> playerConfig;
    Ref<Camera> cameraComp;                       ///< re-found among the children by Init
    Ref<Object> bones;                            ///< the skeleton with the hit boxes
    Ref<Object> weaponObjHand;                    ///< hand mount of the third-person weapon
    Ref<Object> flagHolder;                       ///< where a carried flag hangs
    Ref<Template> ragdoll;                        ///< the corpse
    Ref<Template> survivalRespawnPrefab;          ///< the survival revive marker
    std::vector<Ref<Object>> BountyHuntingStars;  ///< stars above the avatar
    Ref<Template> firstPersonItemHands;           ///< first-person hands for usable items
    Ref<SkinnedMeshRenderer> skin;
    Ref<SkinnedMeshRenderer> head;

    // ---- Identity and synchronisation (lifecycle; observed state) ---------------------------
    std::int32_t onlineId = 0;  ///< the avatar's view id; the player's id in damage and room messages
    std::string uid;            ///< the owner's room user name
    std::string playerName;
    std::int32_t team = -1;  ///< 0 red, 1 blue, 2 green, 3 yellow; -1 none
    bool initialized = false;
    Ref<NetworkObjectScript> NO;
    glm::vec3 correctPlayerPos{-10000, -10000, 0};  ///< where a copy is heading
    glm::quat correctPlayerRot{1, 0, 0, 0};
    float lastUpdateTime = 0;
    std::array<glm::vec3, LAGBUFFERSIZE> lagBuffer{};  ///< past positions for the claim checks
    std::int32_t lagBufferCnt = 0;  ///< next slot is lagBufferCnt & LAGBUFFERMASK; never wraps
    float lagBufferTime = 0;        ///< room clock of the newest sample
    float updatePlayerTimeout = 4;  ///< seconds of silence before a copy is taken for gone

    // ---- Health, score and death ------------------------------------------------------------
    std::int32_t health = 100;
    std::int32_t maxHealth = 100;
    std::int32_t armor = 0;
    std::int32_t maxArmor = 100;
    float painAlpha = 0;  ///< strength of the pain overlay; fades at 0.2 a second
    float lastDamageTime = 0;
    std::int32_t pointsForKillMe = 10;
    float killedMultiTimesMaxDeltaTime = 1.5f;
    std::int32_t kills = 0;
    std::int32_t deadTimes = 0;
    std::int32_t frags = 0;
    std::int32_t score = 0;
    std::int32_t saves = 0;
    std::int32_t gem = 0;
    std::int32_t starSearch = 1;
    std::int32_t level = 0;
    float spawnTime = 0;
    float nextRespawnTime = 0;
    float deadTime = 0;
    Ref<Object> survivalRespawnGO;
    bool carryingTheFlag = false;

    // ---- Weapons and items -----------------------------------------------------------------
    std::int32_t currentWeapon = -1;
    std::int32_t currentWeaponSkin = -1;
    std::vector<std::int32_t> bullets;  ///< reserve by weapon id
    std::vector<std::int32_t> clips;    ///< clip by weapon id
    Ref<WeaponParamsObj> _cw;           ///< record of the weapon in hand
    Ref<WeaponScript> weaponGOScript;   ///< model of the weapon in hand
    bool rechargingWeapon = false;
    float rechargingWeaponStart = 0;
    float nextShotTime = 0;
    float lastShotTime = 0;
    float lastFullShotTime = 0;
    glm::vec3 lastShotPoint{0};
    glm::vec3 lastShotOrigin{0};
    float accuracyOffset = 0;  ///< degrees of spread added by recent shots, at most 8
    bool _autoFire = false;
    std::vector<FastInventar> _inventory = std::vector<FastInventar>(kFastSlots);
    std::int32_t chosenFastInventar = -1;
    std::map<std::int32_t, InventarItems> inventarItems;
    IntHash inventarSpec;                                ///< special items placed or barred in this life
    std::vector<Ref<Object>> ownedSpec;                  ///< placed objects by special item
    std::map<std::int32_t, std::int32_t> _weaponPickup;  ///< weapons picked up this life, with skin
    bool canRestoreInventory = true;
    float _nextItemUse = 0;
    float showFastInventoryTime = 0;
    Ref<Object> _throwGO;
    Ref<MagicGrenade> _mgs;
    Ref<Object> _firstPersonItemHands;
    Ref<Object> _lastHit;
    Ref<WeaponWorld> _touchWeapon;  ///< the dropped weapon in reach
    PlayerActivity activity = PlayerActivity::None;

    // ---- Movement and physics ---------------------------------------------------------------
    float walkSpeed = 2;  ///< metres per second
    float runSpeed = 5;
    float sprintSpeed = 10;
    float jumpSpeed = 6;          ///< upward speed a jump gives
    float saveFallVelocity = 10;  ///< landing speed without harm
    float fallDamage = 10;        ///< damage per metre per second beyond it
    float maxStamina = 10;
    float _stamina = 0;
    float _staminaTime = 0;
    float _JUMP_STAMINA_COST = 0.1f;
    bool _sprint = false;
    Ref<CharacterController> controller;
    glm::vec3 moveDir{0};  ///< velocity in the avatar's own frame, metres per second
    bool grounded = true;
    std::int32_t JumpDir = 0;  ///< 1 from a jump until nextJump has passed
    float nextJump = 0;
    float nextControl = 0;
    float forwardRun = 0;
    float sideRun = 0;
    glm::vec2 analogMove{0};
    CubePhys typePhys = CubePhys::air;
    CubePhys currentTypePhysFloor = CubePhys::air;
    float stepDeltaTime = 0.3f;  ///< seconds between footsteps
    float nextStepTime = 0;
    Ref<AudioSource> footStepSource;
    bool jetPackDressed = true;
    float jetPackFuel = 0;  ///< 0..1
    bool jetPackWork = false;
    bool jetPackCanWork = false;
    bool JetPackOn = false;
    Ref<JetPackScript> jetpackScript;
    bool freezed = false;
    bool paused = false;  ///< set by the match controller while a menu is open
    bool onlyMove = false;
    bool controlLeft = false, controlRight = false, controlForward = false, controlBackward = false;
    bool controlJump = false, controlJetpack = false, controlDown = false;
    bool controlFire1 = false, controlFire2 = false, controlFire1Down = false;

    // ---- View and camera --------------------------------------------------------------------
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumY = -90;  ///< pitch limits, degrees
    float maximumY = 90;
    float rotationX = 0;   ///< yaw, degrees
    float rotationY = 0;   ///< pitch, degrees, positive up
    float _rotationY = 0;  ///< the smoothed chest bend of the third-person body
    glm::vec3 _camPos{0};  ///< the camera mount's standing local position
    bool view3face = false;
    bool _aimMode = false;
    bool _sniperMode = false;
    float zoom_value = 60;  ///< field of view the camera eases toward
    float fieldOfView = 60;
    float fieldOfViewAim = 30;
    float fieldOfViewZoom = 15;
    glm::vec3 _fpsSlowdown{0};  ///< sway angles of the first-person weapon
    float fpsSlowdownMul = 3;
    float fpsReturnTime = 19;
    float _flashTime = 0;
    Ref<Texture> DrawFlashTx;
    std::int32_t _deadMode = 0;  ///< 0 free look, 1 following
    Ref<Pawn> _folow;
    float playersInfoSortTime = 0;
    std::vector<float> playersInfoDist;
    std::vector<Ref<Pawn>> playersInfoSorted;

    // ---- Overlays ---------------------------------------------------------------------------
    CubePhys currentCubeType = CubePhys::air;
    bool isUnderwater = false;
    Color waterColor{0, 0.4f, 0.7f, 0.6f};
    bool defaultFog = false;
    Color defaultFogColor{0.5f, 0.5f, 0.5f, 1};
    float defaultFogDensity = 0.01f;

    // ---- Appearance -------------------------------------------------------------------------
    Ref<DressScript> dressScript;
    Ref<Animator> anim;
    Ref<TextMesh> textGO;
    Ref<TextMesh> textCrystal;
    Ref<Renderer> rankPlane;
    Ref<Renderer> CrystalPlane;
    std::int32_t playerSkin = 0;
    std::string playerClothes;

    // ---- Vehicles ---------------------------------------------------------------------------
    bool isDriveTransport = false;
    Ref<TransportScript> transportToDriveScript;
    std::int32_t transportToDrivePlace = 0;

    // ---- Chat -------------------------------------------------------------------------------
    std::string chatMessage;
    float _lastChatMessage = 0;
    std::int32_t _lastNNChatMsg = 0;
    /// Each team's colour as six hexadecimal digits, made on the first team line.
    static std::vector<std::string> _teamColor;

    // ---- Sounds -----------------------------------------------------------------------------
    Ref<AudioSource> damageSource;

    // ---- Lifecycle and frame loop -----------------------------------------------------------
    void Init();
    void LocalUpdate();
    void ApplyConfig();
    /// Standing or crouching height of the controller.
    float getHeight() const;

    // ---- Movement, jumping, stamina, terrain ------------------------------------------------
    void PlayerInput();
    void PhyUpdate();
    float stamina() const { return _stamina; }
    void StepSound();
    void AEStopJump();
    void AE_Up();
    bool HasNoObstacle(glm::vec3 dir);

    // ---- Per-frame actions ------------------------------------------------------------------
    void PlayerReact();

    // ---- Vehicles, teleport, freeze ---------------------------------------------------------
    void DriveTransport(int _transportId, int _placeToDrive);
    void ExitTransport(glm::vec3 exitVector);
    void Teleport(glm::vec3 pos);
    void _Teleport(glm::vec3 position);
    void Freeze(const FreezeStruct& fs);
    void _Freeze(float freezeTime);
    void UnFreeze();
    void _UnFreeze(const MessageInfo& info);
    void DisableRigid(Object& bones);
    Ref<Object> leftHandTransform();

    // ---- Aim, camera ray, shot point, view --------------------------------------------------
    Ray getCamRay(float offset);
    glm::vec3 calcShotPoint(glm::vec3 rayOrigin, glm::vec3 rayDirection, float Distance);
    bool aimMode() const { return _aimMode; }
    void setAimMode(bool value);
    void SetView(bool _isThirdPerson);
    void ThirdPersonAnimUpdate();
    static bool InfiniteCameraCanSeePoint(const Camera& camera, glm::vec3 point);

    // ---- Overlays and flash -----------------------------------------------------------------
    void DrawFlash();
    void DrawAims();
    void DrawActivitiesMenu() {}
    void ApplyFlash(glm::vec3 pos);
    void _ApplyFlash(glm::vec3 pos);

    // ---- Cameras and dead view --------------------------------------------------------------
    void DeadUpdate();
    Ref<Pawn> FindTeamMateToFollow();

    // ---- Appearance -------------------------------------------------------------------------
    void PlayerDressSkin();
    void _PlayerDressSkin(std::int32_t newSkin, const std::string& newClothes, const MessageInfo& info);
    void SetTeam(int _team);
    void ShowName(bool p);
    void ShowMyTeam() {}
    void onAssetsLoaded(int id);

    // ---- Weapons and ammunition -------------------------------------------------------------
    Ref<Object> weaponGO() const;
    void ChangeWeapon(int numWeapon, int numSkin);
    void ChangeWeaponSlot(int slot);
    void RedrawWeapon();
    void ReloadGun();
    void CompleteReload();
    void CreateRechargeSound(int numWeapon);
    void _CreateRechargeSound(std::int32_t numWeapon, const MessageInfo& info);
    void CreateEmptyClipEvent(int numWeapon);
    void _CreateEmptyClipEvent(std::int32_t numWeapon, const MessageInfo& info);
    void GetNewWeapon(int weaponType, int bulletsAmount, int skin);
    void GetNewBullets(int bulletsType, int bulletsAmount);
    void RestoreBullets(const std::string& bulletsToRestore);
    static int invSlotOfWeapon(int weaponType);
    void RemoveWeapon(int p);
    void DropWeapon(int currentWeapon);
    void GiveLotOfDrop(const std::vector<FastInventar>& weapons);
    void _GiveLotOfDrop(const Value::List& dataArray, const MessageInfo& info);
    bool HasWeaponPickup(int id) const;
    void RestoreHealth();

    // ---- Quick slots and usable items -------------------------------------------------------
    const std::vector<FastInventar>& fastInventar() const { return _inventory; }
    void ChoseFastInventar(int num);
    void ChoseFastInventarWheel(int shift);
    void UseGrenade();
    void DoUseMagic(int fastInvNum);
    void DoUseSpec(int fastInvNum);
    int UseItemMagic(int itemNum);
    void _UseItemMagic(std::int32_t id_item, const MessageInfo& info);
    int itemCnt(int itemNum, int itemNN);
    bool canUse(const FastInventar& fi);
    float nextItemUse(int itemNum);
    bool CanPlace(Ref<ItemPropsScript> ips);
    void RestoreInventory(bool _renew);
    void _RestoreInventory(bool renew, const MessageInfo& info);
    Routine _ThrowGrenade(Ref<MagicGrenade> mgs);
    void DoThrow();
    void PickupItemTrigger();

    // ---- Shots over the network -------------------------------------------------------------
    void CreateShot(glm::vec3 rayOrigin, glm::vec3 rayDirection, int numWeapon);
    void _CreateShot(glm::vec3 shotFrom, glm::vec3 shotPoint, std::int32_t numWeapon,
                     const MessageInfo& info);
    void _CreateShotMin(const MessageInfo& info);
    void __CreateShotFull(glm::vec3 shotFrom, glm::vec3 shotPoint, int numWeapon, const MessageInfo& info);

    // ---- Damage intake and claim validation -------------------------------------------------
    void ApplyDamage(const DamageMessage& dm);
    std::int16_t CalcArmorDamage(std::int16_t _damage, const ArmorDescObj& ado, int weaponType) const;
    static std::int16_t encodePosXZ(glm::vec3 damagePos);
    static glm::vec3 decodePosXZ(std::int16_t damagePos);
    void _ApplyDamage(std::int16_t _damage, std::int16_t efromPos, std::int16_t edmgPos, std::int16_t _h,
                      const MessageInfo& info);
    void _ApplyDamage2(std::int16_t _weaponType, std::int16_t _damage, std::int16_t efromPos,
                       std::int16_t edmgPos, std::int16_t _h, const MessageInfo& info);
    void _ApplyDamagBot(std::int16_t _damage, std::int16_t efromPos, const MessageInfo& info);
    void _ApplyDamageFull(int _id_killer, std::int16_t _weaponType, std::int16_t _damage,
                          std::int16_t efromPos, std::int16_t edmgPos, std::int16_t _h,
                          const MessageInfo& info);
    glm::vec3 GetLagBufferPos(float timestamp);
    void DamageOther(Ref<Pawn> pawn) override;

    // ---- Death, kill credit, corpse ---------------------------------------------------------
    void Die(int id_killer, int myPoints, bool isHeadshot, std::int16_t weaponType, std::int16_t damage);
    void _Die(std::int32_t id_killer, std::int32_t myPoints, bool isHeadshot, std::int16_t weaponType,
              std::int16_t damage, const MessageInfo& info);
    void LoseFlag(FlagState newState);
    void BecomeDead();
    void YouKilledPlayerFull(int killer_id, int dead_id, std::int16_t weaponType, int _points,
                             bool isHeadshot);
    void YouKilledMonster(Ref<MonsterScript> m, int _points);
    void KillHuntGame(Ref<PlayerScript> _killer);
    void DeathHuntGame(Ref<PlayerScript> killer);
    static Ref<PlayerScript> FromId(int id_killer);
    static Ref<PlayerScript> FromRoomPlayer(const RoomPlayer& player);

    // ---- Spawn and respawn ------------------------------------------------------------------
    void Respawn();
    void SurvivalRespawn(glm::vec3 pos);
    glm::vec3 randomRespawnPlace();
    void _Respawn(glm::vec3 position, const MessageInfo& info);
    void Spawn();

    // ---- Observed state and synchronisation -------------------------------------------------
    void SynhronizePlayer();
    void _SynhronizePlayer(const std::string& _playerName, std::int32_t _id, std::int32_t _playerSkin,
                           const std::string& _playerClothes, std::int32_t _frags, std::int32_t _deadTimes,
                           std::int32_t _level, std::int32_t _team, std::int32_t _kills, std::int32_t _score,
                           std::int32_t _saves, std::int32_t _gem, std::int32_t _starSearch,
                           const MessageInfo& info);
    void _SynhronizePlayerShort(const std::string& _playerName, std::int32_t _id, std::int32_t _playerSkin,
                                const std::string& _playerClothes, std::int32_t _frags,
                                std::int32_t _deadTimes, std::int32_t _level, std::int32_t _team,
                                std::int32_t _kills, const MessageInfo& info);
    void SynhronizePlayerTab();
    void _SynhronizePlayerTab(std::int32_t _gem, std::int32_t _starSearch, const MessageInfo& info);
    void Ghetto();
    int getTeam() override { return team; }
    bool HaveKeys(bool _red, bool _green, bool _blue, bool _gold) const;
    void AddPlayerBonuses() {}

    // ---- Chat -------------------------------------------------------------------------------
    void ChatPlayerMessage(const std::string& message, bool team);
    void ChatMessage(const std::string& message);
    void ChatTeamMessage(const std::string& message, int team);
    void _ChatMessage(const std::string& _message, const MessageInfo& info);
    void _ChatTeamMessage(const std::string& _message, std::int32_t team, const MessageInfo& info);
    bool chatFilter(const MessageInfo& info);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;
    void onGui() override;
    void onTriggerEnter(Ref<Collider> other) override;
    void onTriggerExit(Ref<Collider> other) override;
    void onObserve(ObservedStream& stream, const MessageInfo& info) override;

private:
    // Each concern adds its named and room messages to the class's table.
    static void describeMovement(Type<PlayerScript>& type);
    static void describeVehicles(Type<PlayerScript>& type);
    static void describeAim(Type<PlayerScript>& type);
    static void describeOverlays(Type<PlayerScript>& type);
    static void describeCameras(Type<PlayerScript>& type);
    static void describeAppearance(Type<PlayerScript>& type);
    static void describeWeapons(Type<PlayerScript>& type);
    static void describeItems(Type<PlayerScript>& type);
    static void describeShots(Type<PlayerScript>& type);
    static void describeDamage(Type<PlayerScript>& type);
    static void describeDeath(Type<PlayerScript>& type);
    static void describeSpawn(Type<PlayerScript>& type);
    static void describeSync(Type<PlayerScript>& type);
    static void describeChat(Type<PlayerScript>& type);

    // Movement steps inside the reaction, in their order.
    void staminaAndSprint();   // M1
    void applyLook();          // M2
    void planarSpeeds();       // M3
    void cellResponse();       // M4
    void footstepsAndFloor();  // M5
    void pauseStop();          // M6
    void airOrSolidResponse(float dt, float now);
    void crouch(bool down);
    void fallDamageCheck();
    void selfDamage(int damage);
    // Actions of the reaction.
    void autoAim(const Ray& aimRay, float reach);
    void useRayAndAutoFire(float reach);
    /// Whether the player plays by touch, where the use button on screen needs no key named.
    bool touchInUse() const;
    /// The locale's text under that key with the use key, E, in place of its "{0}".
    static std::string withUseKey(std::string_view key);
    void crosshairSpread(int n);
    void fire(int n, bool weaponAllowed);
    void fireButtons();
    void reloadProgress();
    void chatKeys();
    // The copy's following of its observed state.
    void followObserved();
    void writeObserved(ObservedStream& stream);
    void readObserved(ObservedStream& stream, const MessageInfo& info);

    /// Passes the view to the clothes.
    void dressView(bool thirdPerson);
    void startAsOwner();
    void startAsCopy();
    /// The record of a weapon id, or none outside the table.
    const WeaponParamsObj* weaponRecord(int id) const;
    bool weaponAllowedInSeat() const;
    bool inSeatWithoutOwnWeapon() const;
    float now() const;
    float frameDelta() const;

    // used by combat
public:
    /// A picked-up weapon's ammunition split into clip and reserve.
    struct Ammunition {
        std::int32_t clip = 0;
        std::int32_t reserve = 0;
    };
    /// Split by the first-level clip size: the remainder (or a full clip) in the clip.
    static Ammunition splitPickup(std::int32_t firstClip, std::int32_t amount);
    /// A player's chat line: the name, "(RIP)" when dead, ": " and the text.
    static std::string chatLine(const std::string& name, bool isDead, const std::string& message);
    /// Whether the team and mode rules let this hit through.
    bool passesTeamFilters(const DamageMessage& dm) const;
    /// The worn armour piece a hit strikes: the head piece, the leg piece or the body piece.
    const ArmorDescObj* armorPieceFor(bool headShot, float rel) const;

private:
    bool claimIsPlausible(const PlayerScript* killer, std::int16_t weaponType, std::int16_t damage,
                          glm::vec3 origin, glm::vec3 hitPoint, const MessageInfo& info);
    bool mayRespawnFrom(const MessageInfo& info) const;
    void dropGems();
    void leaveBody(bool isHeadshot, std::int16_t weaponType, std::int16_t damage);
    void ownerDeathSteps(PlayerScript* killer);
    void showRank();
    void sizeAmmunition();
    void resetBonusCounters();
    /// The killer of the victim's own claim of a fall, hazard or monster blow, while it runs.
    std::optional<int> ownClaimKiller_;
    bool restoredOnce_ = false;  ///< the per-life inventory has been restored at least once

    // used by the kill feed
public:
    /// Stores a position in the lag ring at a room-clock time. The ring holds one slot per
    /// observed interval, as the claim checks read it; when samples come further apart (the game
    /// ran no frame, or the updates were late), the slots in between hold the new position, where
    /// the avatar stood when frames ran again.
    void recordLagSample(glm::vec3 position, float time);

    // used by the item hands
public:
    /// In first person on the owner's client, raises the hands that use an item in place of the
    /// weapon and starts their throw; `holding` shows the item in the hand.
    void ShowItemHands(bool holding);
    /// Lets go of the item the hands show.
    void ReleaseItemInHands();
    /// Puts the hands away and shows the weapon again.
    void HideItemHands();
    /// The hands set a placed item down, then go away.
    Routine _PlaceWithHands();
};

}  // namespace vexa
