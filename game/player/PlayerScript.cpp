/*
 * Runs the avatar's life cycle and its frame. onCreate gathers components, then onStart does the
 * shared set-up and splits: an avatar of this client (type 0) goes through startAsOwner, becomes
 * localPlayer() and spawns, while another player's avatar (type 1) goes through startAsCopy and
 * takes its name and team from the room. onUpdate keeps to that split. LocalUpdate clears the
 * controls, reads input, reacts, advances the reload and moves the body, in that order, while a
 * copy calls followObserved. Both then ease the camera's field of view.
 */
#include "game/player/PlayerScript.h"
#include "game/vehicles/TransportScript.h"

#include <random>

#include <fmt/core.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/DressScript.h"
#include "game/player/FPSCamera.h"
#include "game/player/JetPackScript.h"
#include "game/player/LocalPlayer.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerRandom.h"
#include "game/player/PlayerRoom.h"
#include "game/player/VexaInput.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

std::vector<std::string> PlayerScript::_teamColor;

// One generator serves every caller and is seeded at the first call. Since a reference is
// returned, reseeding it changes the sequence for all of them.
Random& playerRandom() {
    static Random random(static_cast<std::uint64_t>(std::random_device{}()));
    return random;
}

// Each string is the name a member is known by outside the class, so changing one breaks whatever
// looks the member up by it.
void PlayerScript::describe(Type<PlayerScript>& type) {
    // Template references.
    type.field("playerConfig", &PlayerScript::playerConfig)
        .field("cameraComp", &PlayerScript::cameraComp, true)
        .field("bones", &PlayerScript::bones, true)
        .field("weaponObjHand", &PlayerScript::weaponObjHand, true)
        .field("flagHolder", &PlayerScript::flagHolder, true)
        .field("ragdoll", &PlayerScript::ragdoll, true)
        .field("survivalRespawnPrefab", &PlayerScript::survivalRespawnPrefab, true)
        .field("BountyHuntingStars", &PlayerScript::BountyHuntingStars)
        .field("firstPersonItemHands", &PlayerScript::firstPersonItemHands, true)
        .field("skin", &PlayerScript::skin, true)
        .field("head", &PlayerScript::head, true);
    // Tunable values.
    type.field("team", &PlayerScript::team)
        .field("maxArmor", &PlayerScript::maxArmor)
        .field("pointsForKillMe", &PlayerScript::pointsForKillMe)
        .field("killedMultiTimesMaxDeltaTime", &PlayerScript::killedMultiTimesMaxDeltaTime)
        .field("walkSpeed", &PlayerScript::walkSpeed)
        .field("runSpeed", &PlayerScript::runSpeed)
        .field("sprintSpeed", &PlayerScript::sprintSpeed)
        .field("saveFallVelocity", &PlayerScript::saveFallVelocity)
        .field("fallDamage", &PlayerScript::fallDamage)
        .field("maxStamina", &PlayerScript::maxStamina)
        .field("_JUMP_STAMINA_COST", &PlayerScript::_JUMP_STAMINA_COST)
        .field("stepDeltaTime", &PlayerScript::stepDeltaTime)
        .field("freezed", &PlayerScript::freezed)
        .field("paused", &PlayerScript::paused)
        .field("onlyMove", &PlayerScript::onlyMove)
        .field("minimumY", &PlayerScript::minimumY)
        .field("maximumY", &PlayerScript::maximumY)
        .field("fieldOfView", &PlayerScript::fieldOfView)
        .field("fieldOfViewAim", &PlayerScript::fieldOfViewAim)
        .field("fieldOfViewZoom", &PlayerScript::fieldOfViewZoom)
        .field("fpsSlowdownMul", &PlayerScript::fpsSlowdownMul)
        .field("fpsReturnTime", &PlayerScript::fpsReturnTime)
        .field("waterColor", &PlayerScript::waterColor)
        .field("defaultFog", &PlayerScript::defaultFog)
        .field("defaultFogColor", &PlayerScript::defaultFogColor)
        .field("defaultFogDensity", &PlayerScript::defaultFogDensity)
        .field("updatePlayerTimeout", &PlayerScript::updatePlayerTimeout);
    // Runtime state that the driver and tests read.
    type.field("onlineId", &PlayerScript::onlineId)
        .field("uid", &PlayerScript::uid)
        .field("playerName", &PlayerScript::playerName)
        .field("playerSkin", &PlayerScript::playerSkin)
        .field("playerClothes", &PlayerScript::playerClothes)
        .field("health", &PlayerScript::health)
        .field("maxHealth", &PlayerScript::maxHealth)
        .field("armor", &PlayerScript::armor)
        .field("kills", &PlayerScript::kills)
        .field("deadTimes", &PlayerScript::deadTimes)
        .field("frags", &PlayerScript::frags)
        .field("score", &PlayerScript::score)
        .field("level", &PlayerScript::level)
        .field("currentWeapon", &PlayerScript::currentWeapon)
        .field("currentWeaponSkin", &PlayerScript::currentWeaponSkin)
        .field("moveDir", &PlayerScript::moveDir)
        .field("grounded", &PlayerScript::grounded)
        .field("_stamina", &PlayerScript::_stamina)
        .field("jetPackFuel", &PlayerScript::jetPackFuel)
        .field("JetPackOn", &PlayerScript::JetPackOn)
        .field("jetPackDressed", &PlayerScript::jetPackDressed)
        .field("jetPackWork", &PlayerScript::jetPackWork)
        .field("typePhys", &PlayerScript::typePhys)
        .field("rotationX", &PlayerScript::rotationX)
        .field("rotationY", &PlayerScript::rotationY)
        .field("view3face", &PlayerScript::view3face)
        .field("_aimMode", &PlayerScript::_aimMode)
        .field("isDriveTransport", &PlayerScript::isDriveTransport)
        .field("controlDown", &PlayerScript::controlDown)
        .field("lastFullShotTime", &PlayerScript::lastFullShotTime);
    // Each group registers its own part of the class. A group that is not called from here leaves
    // its messages unregistered.
    describeMovement(type);
    describeVehicles(type);
    describeAim(type);
    describeOverlays(type);
    describeCameras(type);
    describeAppearance(type);
    describeWeapons(type);
    describeItems(type);
    describeShots(type);
    describeDamage(type);
    describeDeath(type);
    describeSpawn(type);
    describeSync(type);
    describeChat(type);
    // The options screen tells every object after the player applies new options.
    type.message("ApplyConfig", &PlayerScript::ApplyConfig);
}

// Empty without a battle controller, before startAsOwner has registered an avatar, and after that
// avatar is destroyed, so callers have to test it.
Ref<PlayerScript> localPlayer() { return Vexa::BCS ? Vexa::BCS->ps : Ref<PlayerScript>(); }

namespace {
constexpr float kPainFade = 0.2f;  // pain overlay strength lost per second
constexpr float kZoomSnap = 0.1f;  // degrees of field of view below which the zoom snaps
constexpr float kZoomRate = 10;    // share of the field-of-view gap closed per second
}  // namespace

// Uses the same heights and fallbacks as crouch(); the two have to change together or the reported
// height would no longer match the capsule.
float PlayerScript::getHeight() const {
    const float standing = playerConfig ? playerConfig->height : 2.0f;
    const float crouching = playerConfig ? playerConfig->heightCrounch : 1.5f;
    return controlDown ? crouching : standing;
}

void PlayerScript::onCreate() {
    const std::size_t weaponCount = Vexa::IS ? Vexa::IS->weaponParams.size() : 0;
    // One counter for each record of weaponParams, the table that weaponRecord indexes by weapon
    // id. Without the inventory both lists stay empty.
    bullets.assign(weaponCount, 0);
    clips.assign(weaponCount, 0);
    anim = object().getComponent<Animator>();
    controller = object().getComponent<CharacterController>();
    dressScript = object().getComponent<DressScript>();
    if (!playerConfig) playerConfig = object().getComponent<PlayerConfig>();
    // A missing child gives an empty reference, so a template may lack some of the labels; users
    // of these fields have to test them.
    auto textAt = [this](std::string_view path) -> Ref<TextMesh> {
        Object* o = object().findChild(path);
        return o ? o->getComponent<TextMesh>() : Ref<TextMesh>();
    };
    auto rendererAt = [this](std::string_view path) -> Ref<Renderer> {
        Object* o = object().findChild(path);
        return o ? o->getComponent<Renderer>() : Ref<Renderer>();
    };
    textGO = textAt("TextName/TextMesh");
    textCrystal = textAt("TextName/CrystalText");
    CrystalPlane = rendererAt("TextName/Crystal");
    rankPlane = rendererAt("TextName/Plane");
    if (!cameraComp) cameraComp = object().getComponentInChildren<Camera>(true);
    if (cameraComp && cameraComp->object().parent())
        _camPos = cameraComp->object().parent()->transform().localPosition();
}

// Repeated calls do nothing after the first. The sky goes only to a camera that this client looks
// through, its own or the one of an offline game.
void PlayerScript::Init() {
    if (initialized) return;
    if (!NO && Vexa::BCS) NO = Vexa::BCS->NO;
    cameraComp = object().getComponentInChildren<Camera>(true);
    if ((isMine() || room::offline()) && Vexa::WHS && Vexa::WHS->skybox && cameraComp)
        cameraComp->skybox = Vexa::WHS->skybox;
    initialized = true;
}

void PlayerScript::onStart() {
    // Outside any room every object is this client's own.
    const bool mine = isMine() || !room::inRoom();
    // -1 means empty hands; weaponRecord answers null for it.
    currentWeapon = -1;
    correctPlayerPos = transform().position();
    correctPlayerRot = transform().rotation();
    rotationY = 0;
    const float sens = Vexa::GPS ? Vexa::GPS->mouseSens : sensitivityX;
    sensitivityX = sensitivityY = sens;
    sensitivityY = sens * (playerConfig ? playerConfig->sensitivityY : 1.0f);
    if (const RoomPlayer* owner = room::ownerOf(*this); owner && !owner->name.empty()) uid = owner->name;
    // Has to come before the camera block below, because Init looks the camera up again.
    Init();
    score = frags = gem = 0;
    if (cameraComp) {
        // The mask has one bit per layer, and a cleared bit hides that layer from this camera:
        // hiding layer 5 clears the bit worth 32. The 64-bit one keeps the shift valid for high
        // layer numbers as well.
        cameraComp->cullingMask &= ~(std::int64_t{1} << GameLayer::Editor);
        if (mine || room::offline()) {
            cameraComp->depth = 1;
            for (const char* layer : {"UI", "MenuRoom", "FPSWeapon"}) {
                const int n = runtime().layerByName(layer);
                // A negative number means the project has no layer of that name, and shifting by a
                // negative count would be undefined.
                if (n >= 0) cameraComp->cullingMask &= ~(std::int64_t{1} << n);
            }
            if (Object* mount = cameraComp->object().parent(); mount && !mount->getComponent<FPSCamera>())
                mount->addComponent<FPSCamera>();
        }
    }
    nextShotTime = 0;
    if (textGO && textGO->object().parent()) textGO->object().parent()->setActive(false);
    if (mine || room::offline())
        startAsOwner();
    else
        startAsCopy();
    // Comes after the owner or copy set-up, so an avatar already marked dead gets its dead state
    // on top of a finished one.
    if (dead) BecomeDead();
    if (Vexa::BCS && Vexa::BCS->gameType == GameType::BountyHunting && Vexa::BCS->hud &&
        Vexa::BCS->hud->huntStats)
        if (auto hunt = Vexa::BCS->hud->huntStats->getComponent<HUDHunt>();
            hunt && !hunt->spriteStar.empty() && hunt->spriteStar[0])
            hunt->spriteStar[0]->setActive(true);
}

// The order matters: the avatar registers as the local player early, so that code called further
// down can find it through localPlayer(), and the health limits and a fresh inventory are in place
// before Spawn.
void PlayerScript::startAsOwner() {
    ownedSpec.assign(Vexa::IS ? Vexa::IS->specItemDesc.size() : 0, Ref<Object>());
    object().setLayer(GameLayer::ThisPlayer);
    type = 0;
    onlineId = view() ? view()->id() : 0;
    if (Vexa::GPS) {
        playerName = Vexa::GPS->playerName();
        // The clan tag goes in front in capitals: the short name "abc" and the name "Player" give
        // "[ABC]Player".
        if (Vexa::GPS->clan)
            playerName = fmt::format("[{}]{}", text::toUpper(Vexa::GPS->clan->shortName), playerName);
    }
    if (Vexa::BCS) Vexa::BCS->ps = Ref<PlayerScript>(this);
    PlayerDressSkin();
    // Overrides the value from the template, so the owner starts with no armor whatever the
    // template says.
    maxArmor = 0;
    maxHealth = playerConfig ? playerConfig->maxHealth : 100;
    armor = maxArmor;
    if (Vexa::GPS) level = Vexa::GPS->playerLevel;
    SetView(false);
    // Relies on maxHealth having been set above.
    health = maxHealth;
    if (!room::offline()) ChatMessage(playerName + " " + Localize::text("player_joined"));
    if (Vexa::IS) Vexa::IS->resetInventory();
    if (NO) NO->SynhronizePlayers();
    Spawn();
    if (Vexa::BCS && Vexa::BCS->hud) Vexa::BCS->hud->BeginGame();
}

// Sets up the avatar of another player. Its camera is switched off so that it does not draw over
// the owner's view, and without a known owner the name and team simply stay as they were.
void PlayerScript::startAsCopy() {
    if (cameraComp) cameraComp->object().setActive(false);
    object().setLayer(GameLayer::Player);
    type = 1;
    const RoomPlayer* owner = room::ownerOf(*this);
    if (owner) {
        if (const Value* nick = room::property(owner->properties, "nickname");
            nick && nick->is<std::string>())
            playerName = stripMarkup(nick->get<std::string>());
    }
    onlineId = view() ? view()->id() : 0;
    SetView(true);
    if (owner)
        if (const Value* t = room::property(owner->properties, "t"))
            if (auto n = room::asInt(*t)) SetTeam(*n);
    // Reported last, so the battle controller receives an avatar whose name, view and team are
    // already set.
    if (Vexa::BCS) Vexa::BCS->PlayerSpawned(Ref<PlayerScript>(this));
}

void PlayerScript::onUpdate() {
    const float dt = runtime().clock().deltaTime();
    if (jetpackScript) jetpackScript->PlayStop(jetPackWork);
    painAlpha = std::max(0.0f, painAlpha - kPainFade * dt);
    if (type != 0)
        followObserved();
    else
        LocalUpdate();
    if (cameraComp) {
        // Each frame closes a share of the gap: with 20 degrees to go and a 0.02 second frame it
        // closes 4. The cap of 1 stops frames longer than 0.1 seconds from overshooting, and the
        // snap ends an approach that would otherwise never quite arrive.
        const float gap = zoom_value - cameraComp->fieldOfView;
        if (std::abs(gap) < kZoomSnap)
            cameraComp->fieldOfView = zoom_value;
        else
            cameraComp->fieldOfView += gap * std::min(1.0f, dt * kZoomRate);
    }
}

void PlayerScript::LocalUpdate() {
    UIHUD* hud = Vexa::BCS && Vexa::BCS->hud ? Vexa::BCS->hud.tryGet() : nullptr;
    if (hud) hud->setIsVisible(!(Vexa::OH && (Vexa::OH->emptyScreen || Vexa::OH->isMenu())));
    // Before the test for death, so a dead player can still open the chat.
    chatKeys();
    if (dead) {
        DeadUpdate();
        return;
    }
    // Controls last for one frame. When PlayerInput is skipped below, by a pause or a control
    // lock, these keys count as released.
    controlLeft = controlRight = controlForward = controlJump = controlJetpack = controlDown = false;
    controlFire1 = controlFire2 = false;
    if (!paused && nextControl < runtime().time()) PlayerInput();
    if (hud) {
        // With a touch screen the use button does it; with keys and mouse the message names E.
        const bool touch = touchInUse();
        if (activity == PlayerActivity::Pickup && _touchWeapon)
            hud->ActivityMessage(touch ? Localize::text("BCS_touch_pickup") : withUseKey("BCS_press_pickup"));
        else if (activity == PlayerActivity::Disarm)
            hud->ActivityMessage(touch ? Localize::text("BCS_touch_disarm") : withUseKey("BCS_press_disarm"));
        fireButtons();
    }
    // PhyUpdate comes last because it moves the body by the moveDir that the earlier steps leave
    // behind.
    PlayerReact();
    reloadProgress();
    PhyUpdate();
}

// Without an input service the answer is true, so the messages then use the touch wording, which
// names no key.
bool PlayerScript::touchInUse() const {
    const Input* input = runtime().service<Input>();
    return !input || input->hasTouchScreen();
}

// Fills in the first "{0}" only: "Press {0}" becomes "Press E". A text without the mark is
// returned unchanged.
std::string PlayerScript::withUseKey(std::string_view key) {
    std::string text = Localize::text(key);
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "E");
    return text;
}

// An open chat ignores both keys, so typing a T does not start it over. The team chat on T exists
// only in team mode.
void PlayerScript::chatKeys() {
    if (!Vexa::BCS || !Vexa::BCS->hud || !Vexa::BCS->hud->chat) return;
    HUDChat& chat = *Vexa::BCS->hud->chat;
    if (VexaInput::GetKeyDown(KeyCode::Return)) {
        if (!chat.isChat) chat.Begin(false);
    } else if (Vexa::BCS->gameMode == GameMode::teams && VexaInput::GetKeyDown(KeyCode::T)) {
        if (!chat.isChat) chat.Begin(true);
    }
}

// The caller must have checked the battle controller and its HUD, since both are used here without
// a test. The first matching case wins: sniper mode, then a driver without an active weapon, then
// an overheated weapon, then the plain button.
void PlayerScript::fireButtons() {
    UIHUD& hud = *Vexa::BCS->hud;
    // True when automatic fire makes the fire button needless. With a sniper weapon that holds
    // only while aiming, so the button stays visible until the scope is up.
    bool a = _autoFire;
    if (_cw && _cw->zoom == Zoom::sniper) a = _autoFire && aimMode();
    auto show = [](const Ref<UISprite>& s, bool on) {
        if (s) s->object().setActive(on);
    };
    const bool overHeatShown = hud.overHeat && hud.overHeat->object().activeSelf();
    const Ref<Object> weapon = weaponGO();
    if (_sniperMode) {
        show(hud.fireSniper, true);
        show(hud.fire, false);
    } else if (isDriveTransport && !overHeatShown && !(weapon && weapon->activeSelf())) {
        show(hud.fire, true);
    } else if (overHeatShown) {
        show(hud.fire, false);
        show(hud.fireSniper, true);
    } else {
        show(hud.fire, !a);
        show(hud.fireSniper, false);
    }
}

// Runs on each live frame and finishes the reload by the clock. The first recharge widget is
// switched on and off as a whole, and the second shows the progress.
void PlayerScript::reloadProgress() {
    if (!rechargingWeapon) return;
    UIHUD* hud = Vexa::BCS && Vexa::BCS->hud ? Vexa::BCS->hud.tryGet() : nullptr;
    if (hud && !hud->recharge.empty() && hud->recharge[0]) hud->recharge[0]->object().setActive(true);
    const WeaponParamsObj* w = weaponRecord(currentWeapon);
    if (!w) return;
    // The index is held inside the list: index 5 with three times uses the last one. An empty list
    // means a reload without a wait.
    const float reloadTime =
        w->reloadTime.empty()
            ? 0.0f
            : w->reloadTime.at(static_cast<std::size_t>(
                  std::clamp<int>(w->currentReloadTimeIndex, 0, static_cast<int>(w->reloadTime.size()) - 1)));
    const float now = runtime().time();
    // One second into a two second reload fills half. A reload time of zero counts as full, which
    // avoids dividing by zero.
    const float fill = reloadTime > 0 ? std::min(1.0f, (now - rechargingWeaponStart) / reloadTime) : 1.0f;
    if (hud && hud->recharge.size() > 1 && hud->recharge[1]) hud->recharge[1]->setFillAmount(fill);
    if (now > rechargingWeaponStart + reloadTime) {
        // Cleared before CompleteReload, so that call already finds the reload over.
        rechargingWeapon = false;
        CompleteReload();
        if (hud && !hud->recharge.empty() && hud->recharge[0]) hud->recharge[0]->object().setActive(false);
    }
}

// Null for empty hands, for an id outside the table and without the inventory, so callers have to
// test the result before using it.
const WeaponParamsObj* PlayerScript::weaponRecord(int id) const {
    if (!Vexa::IS || id < 0 || static_cast<std::size_t>(id) >= Vexa::IS->weaponParams.size()) return nullptr;
    return Vexa::IS->weaponParams[static_cast<std::size_t>(id)].tryGet();
}

void PlayerScript::onLateUpdate() {
    const RenderWorld* world = runtime().service<RenderWorld>();
    // The lowest quality level skips this animation step; without a render world it still runs.
    if (!world || world->qualityLevel() > 0) ThirdPersonAnimUpdate();
    // Lets the rider out when the transport no longer exists. It also runs on each late update of
    // an avatar that has no transport, so ExitTransport has to tolerate being called again and
    // again.
    if (!transportToDriveScript) ExitTransport(glm::vec3(0));
    if (isDriveTransport && transportToDriveScript)
        transportToDriveScript->LateAnimateDriver(transportToDrivePlace, *this);
}

void PlayerScript::ApplyConfig() {
    ChangeWeapon(currentWeapon, -2);
    if (Vexa::BCS && Vexa::BCS->hud && Vexa::OH) Vexa::BCS->hud->SetLeftHandedMode(Vexa::OH->lefthanded);
}

void PlayerScript::onDestroy() {
    LoseFlag(FlagState::dropped);
    // The slot is cleared only if it still holds this avatar; destroying another player's copy
    // must not take the local player away.
    if (Vexa::BCS && Vexa::BCS->ps == this) Vexa::BCS->ps.reset();
}

}  // namespace vexa
