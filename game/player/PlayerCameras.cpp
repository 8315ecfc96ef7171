// What the owner's client shows and does while its avatar is dead: the respawn banner, free look,
// following a team mate and respawning on a touch.
#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerRandom.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {

namespace {
constexpr float kFollowSnapAngle = 30;  // degrees of yaw gap beyond which the view snaps round
constexpr float kFollowLeash = 1;       // metres the dead view may trail behind
// Share of the gap that one leash step leaves: a view 5 m behind is put 4.5 m behind.
constexpr float kFollowCatchUp = 0.9f;
}  // namespace

void PlayerScript::describeCameras(Type<PlayerScript>& type) {
    type.message("DeadUpdate", &PlayerScript::DeadUpdate);
}

// The steps build on each other: the look angles are read first, Fire1 may then change the mode,
// and the mode decides who places the view. The time is taken once so that every respawn test in a
// call agrees.
void PlayerScript::DeadUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // Without a match or its game type controller this is false, which hides the banner and bars
    // the respawn by touch.
    const bool r = bcs && bcs->gameTypeController && bcs->gameTypeController->canRespawn();
    HUDValue* banner =
        bcs && bcs->hud && bcs->hud->respawnBanner ? bcs->hud->respawnBanner.tryGet() : nullptr;
    if (banner) banner->object().setActive(r);
    const float t = now();
    if (t < nextRespawnTime) {
        // The wait is rounded to the nearest second: 2.6 s shows as 3 and 0.4 s as 0.
        if (banner)
            banner->setValue(Arg(formatText(Localize::text("bcs_respawn_in"),
                                            static_cast<std::int32_t>(std::lround(nextRespawnTime - t)))));
    } else if (bcs && bcs->gameType == GameType::BountyHunting) {
        // This game type respawns as soon as the wait is over, with no touch needed.
        Respawn();
    } else if (banner) {
        const bool phone = Vexa::SN && Vexa::SN->isMobile();
        banner->setValue(Arg(Localize::text(phone ? "ps_touch_for_respawn" : "ps_press_for_respawn")));
    }
    if (!paused) {
        // Yaw is read back from the transform, so free look carries on from the heading that
        // following left behind. Pitch has no such source and is kept in rotationY, within its
        // limits.
        rotationX = transform().localEulerAngles().y + VexaInput::GetAxis("Mouse X") * sensitivityX;
        rotationY = std::clamp(rotationY + VexaInput::GetAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
    }
    if (bcs && bcs->gameMode == GameMode::teams && VexaInput::GetButtonDown("Fire1")) {
        _deadMode = 1;
        // The search passes over the mate followed now, so each further press moves on to another
        // one if there is any.
        _folow = FindTeamMateToFollow();
        if (!_folow) {
            _deadMode = 0;
        } else {
            // Free look tilts the camera mount; the tilt is cleared here so that the third-person
            // offset applies unrotated.
            if (cameraComp) {
                cameraComp->object().sendMessage("SetPosition", Arg(playerConfig->thirdPersonOffset));
                if (Object* mount = cameraComp->object().parent())
                    mount->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            }
            // Starting at the mate's place avoids a glide across the map.
            transform().setPosition(_folow->transform().position());
        }
    }
    if (_deadMode == 1 && _folow) {
        const glm::vec3 target = _folow->transform().position();
        const glm::vec3 d = target - transform().position();
        if (glm::length(d) > kFollowLeash) transform().setPosition(target - kFollowCatchUp * d);
        const float yawGap =
            math::deltaAngle(_folow->transform().eulerAngles().y, transform().eulerAngles().y);
        if (yawGap > kFollowSnapAngle) transform().setRotation(_folow->transform().rotation());
        // The share of the remaining way covered in this frame: 0.02 s at speed 10 gives 0.2. The
        // clamp keeps a long frame from overshooting the mate.
        const float k = std::clamp(frameDelta() * playerConfig->folowSpeed, 0.0f, 1.0f);
        transform().setPosition(glm::mix(transform().position(), target, k));
        transform().setRotation(
            math::normalized(glm::slerp(transform().rotation(), _folow->transform().rotation(), k)));
    } else if (_deadMode == 0) {
        // Pitch goes to the camera mount and yaw to the avatar itself, so looking up or down does
        // not tip the avatar.
        if (cameraComp)
            if (Object* mount = cameraComp->object().parent())
                mount->transform().setLocalEulerAngles({-rotationY, 0, 0});
        transform().setLocalEulerAngles({0, rotationX, 0});
        moveDir = glm::vec3(0);
    }
    grounded = false;
    if (r && VexaInput::ScreenTouch() && type == 0 && t > nextRespawnTime && bcs &&
        bcs->gameType != GameType::zombiemod) {
        // Set before the call so that Respawn already finds it.
        canRestoreInventory = true;
        Respawn();
    }
}

// Each suitable row replaces the pick and ends the walk about half the time, so of three mates the
// first is chosen in about 1/2 of the cases and the other two in 1/4 each. Rows of other teams, of
// the dead and of the mate followed now are skipped.
Ref<Pawn> PlayerScript::FindTeamMateToFollow() {
    Ref<Pawn> pick;
    bool picked = false;
    if (Vexa::BCS) {
        for (const auto& row : Vexa::BCS->playersInfo) {
            if (Ref<Pawn>(row.ps) == _folow || row.Team != team) continue;
            if (row.ps && row.ps->dead) continue;
            pick = Ref<Pawn>(row.ps);
            picked = true;
            if (playerRandom().value() > 0.5f) break;
        }
    }
    // With no other candidate the present mate is kept; the result is empty only if nobody was
    // followed before.
    return picked && pick ? pick : _folow;
}

}  // namespace vexa
