// The owner's full-screen overlays (under water, pain, freeze, flash blindness), the scope
// picture of the HUD and the flash grenade's reach into the avatar.
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/AssetHolders.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/PlayerRoom.h"
#include "game/player/PlayerScript.h"
#include "game/player/aimprizeltest.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {
constexpr float kUnderwaterFog = 0.08f;  // fog density per metre under water
constexpr float kPainVisible = 0.02f;    // weaker pain draws nothing
const Color kFreezeTint{0, 0, 1, 0.2f};

// The fixed size keeps the overlay rectangles usable when no render world is running.
glm::ivec2 screenSize(const Runtime& runtime) {
    const RenderWorld* world = runtime.service<RenderWorld>();
    return world ? world->screenSize : glm::ivec2(1280, 720);
}

gui::Rect fullScreen(const Runtime& runtime) {
    const glm::ivec2 s = screenSize(runtime);
    return {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}
}  // namespace

// _ApplyFlash is registered as a room message because ApplyFlash sends it to the room under that
// very name.
void PlayerScript::describeOverlays(Type<PlayerScript>& type) {
    type.message("ApplyFlash", &PlayerScript::ApplyFlash)
        .message("DrawAims", &PlayerScript::DrawAims)
        .roomMessage("_ApplyFlash", &PlayerScript::_ApplyFlash);
}

// Runs for the owned avatar alone (type 0), so the avatars of other players never touch this
// screen or its fog.
void PlayerScript::onGui() {
    if (type != 0) return;
    RenderWorld* world = runtime().service<RenderWorld>();
    if (cameraComp && Vexa::WHS) {
        const CubePhys at = Vexa::WHS->GetCubePhysType(cameraComp->transform().position());
        // currentCubeType remembers the last side of the water surface, so the fog is written once
        // per crossing and not on each call. Changes between two dry kinds are not recorded, since
        // only water matters here.
        if (at == CubePhys::water && currentCubeType != CubePhys::water) {
            if (world) {
                world->settings.fog.enabled = true;
                world->settings.fog.color = waterColor;
                world->settings.fog.density = kUnderwaterFog;
                world->settings.fog.mode = FogMode::Exponential;
            }
            currentCubeType = CubePhys::water;
            isUnderwater = true;
        } else if (at != CubePhys::water && currentCubeType == CubePhys::water) {
            // Surfacing restores the fog from the default fields, not from what was set before the
            // dive, so fog that should last has to be in those fields.
            if (world) {
                world->settings.fog.enabled = defaultFog;
                world->settings.fog.color = defaultFogColor;
                world->settings.fog.density = defaultFogDensity;
            }
            isUnderwater = false;
            currentCubeType = at;
        }
    }
    if (Vexa::BCS && Vexa::BCS->gameTypeController) Vexa::BCS->gameTypeController->UpdateGUI();
    const gui::Rect screen = fullScreen(runtime());
    if (isUnderwater && Vexa::ASS3) gui::drawTexture(screen, Vexa::ASS3->underWaterTex.tryGet(), waterColor);
    if (_flashTime > now()) DrawFlash();
    // The water and flash pictures above are drawn without waiting for this; pain and freeze are
    // drawn only once minASS2 is set.
    if (!Vexa::RM().minASS2 || !Vexa::ASS3) return;
    // A pause hides the pain overlay, except for a dead avatar. onUpdate fades painAlpha by 0.2
    // per second, so a full 1 stops being drawn after about 4.9 seconds.
    if (dead || !paused) {
        const float a = std::clamp(painAlpha, 0.0f, 1.0f);
        if (a > kPainVisible) gui::drawTexture(screen, Vexa::ASS3->darkness.tryGet(), Color(1, 0, 0, a));
    }
    if (freezed) gui::drawTexture(screen, Vexa::ASS3->darkness.tryGet(), kFreezeTint);
}

// Stretches one white pixel over the screen; the texture is made at the first flash and kept for
// later ones.
void PlayerScript::DrawFlash() {
    if (!DrawFlashTx) {
        if (RenderWorld* world = runtime().service<RenderWorld>()) {
            DrawFlashTx = world->createTexture(1, 1, "FlashWhite");
            DrawFlashTx->setPixel(0, 0, glm::u8vec4(255, 255, 255, 255));
        }
    }
    // The strength falls in a straight line with the time left: half of FLASH_DURATION remaining
    // gives 0.5. onGui calls this only while _flashTime lies ahead, so the value stays above zero.
    const float alpha = (_flashTime - now()) / FLASH_DURATION;
    gui::setColor(Color(1, 1, 1, alpha));
    gui::drawTexture(fullScreen(runtime()), DrawFlashTx.tryGet());
    // Set back to opaque white so that the fading strength does not carry over to whatever is
    // drawn next.
    gui::setColor(Color(1, 1, 1, 1));
}

// The picture stays empty unless a sniper weapon is being aimed and the screen is not set to
// empty. It is assigned either way, so leaving aim mode clears the scope.
void PlayerScript::DrawAims() {
    const WeaponParamsObj* w = weaponRecord(currentWeapon);
    if (dead || !w) return;
    Ref<Texture> picture;
    if (aimMode() && w->zoom == Zoom::sniper && !(Vexa::OH && Vexa::OH->emptyScreen) && Vexa::ASS3)
        picture = Vexa::ASS3->rifleAimTex;
    if (Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->aim) Vexa::BCS->hud->aim->texture = picture;
}

// In a room the position is sent out and each receiver tests it against its own copy of this
// avatar; outside a room the test runs directly.
void PlayerScript::ApplyFlash(glm::vec3 pos) {
    if (room::inRoom())
        sendRoomMessage("_ApplyFlash", Target::All, {Value(pos)});
    else
        _ApplyFlash(pos);
}

void PlayerScript::_ApplyFlash(glm::vec3 pos) {
    // _flashTime is the moment the flash ends. A second flash restarts the full duration and does
    // not add to what is left.
    if (cameraComp && InfiniteCameraCanSeePoint(*cameraComp, pos)) _flashTime = now() + FLASH_DURATION;
}

void aimprizeltest::describe(Type<aimprizeltest>& type) {
    type.field("crosshairTexture", &aimprizeltest::crosshairTexture).message("Main", &aimprizeltest::Main);
}

// Returns left, top, width and height. A 64 by 64 picture on a 1920 by 1080 screen gives 928, 508,
// 64, 64.
glm::ivec4 aimprizeltest::centred(int screenWidth, int screenHeight, int textureWidth, int textureHeight) {
    return {screenWidth / 2 - textureWidth / 2, screenHeight / 2 - textureHeight / 2, textureWidth,
            textureHeight};
}

void aimprizeltest::onUpdate() {
    if (!crosshairTexture) return;
    const glm::ivec2 s = screenSize(runtime());
    // Worked out on each update so the crosshair stays centred when the screen or the picture
    // changes size; onGui only draws the stored rectangle.
    r = centred(s.x, s.y, crosshairTexture->width(), crosshairTexture->height());
}

void aimprizeltest::onGui() {
    if (!crosshairTexture) return;
    gui::drawTexture(
        {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z), static_cast<float>(r.w)},
        crosshairTexture.tryGet());
}

}  // namespace vexa
