/*
 * Drives the tutorial level: the controller hides the touch controls at start, then zones and
 * dummies move the lesson on through messages and event handlers. Entering a zone sets the overlay
 * text or switches objects, and a dummy's death fires its events while TutorialPawn::current names
 * it, which is how TutorialKill knows whom to count. The controller is reached through its static
 * instance, so texts shown while none exists are dropped. onCompleted closes the lesson by storing
 * the progress, fading to black and leaving for the main menu.
 */
#include "game/modes/Tutorial.h"

#include <algorithm>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "engine/device/DeviceServices.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/AssetHolders.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDMenus.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

Ref<TutorialController> TutorialController::instance;
Ref<TutorialPawn> TutorialPawn::current;

// ---- The guide --------------------------------------------------------------------------------

void TutorialController::describe(Type<TutorialController>& type) {
    type.field("tutorialUIPrefab", &TutorialController::tutorialUIPrefab, true)
        .field("finalFadeMul", &TutorialController::finalFadeMul)
        .message("ShowJump", &TutorialController::ShowJump)
        .message("ShowZoom", &TutorialController::ShowZoom)
        .message("ShowFire", &TutorialController::ShowFire)
        .message("ClearText", &TutorialController::ClearText)
        .message("onCompleted", &TutorialController::onCompleted);
}

void TutorialController::onDestroy() {
    // Another controller may have taken over instance in its onCreate; the old one must not clear
    // it.
    if (instance.tryGet() == this) instance.reset();
}

// The inactive wrapper hides the control whatever its own active flag says, so code that switches
// the control itself does not bring it up early; showing it means activating the returned wrapper.
Ref<Object> TutorialController::Wrap(Object& control) {
    Object& wrapper = control.runtime().createObject("wrap_" + control.name());
    Object* parent = control.parent();
    wrapper.setParent(parent, false);
    wrapper.transform().setLocalPosition(glm::vec3(0));
    wrapper.setActive(false);
    control.setParent(&wrapper, true);
    return Ref<Object>(&wrapper);
}

void TutorialController::storeProgress(int value) {
    if (Preferences* prefs = runtime().service<Preferences>()) prefs->setInt("tutorial", value);
}

void TutorialController::onStart() {
    storeProgress(0);
    if (Ref<Mox2UI>& root = Mox2UI::instance()) hud = root->hud;
    if (!hud && Vexa::BCS) hud = Vexa::BCS->hud;
    if (hud) {
        auto wrap = [](Object* control) { return control ? Wrap(*control) : Ref<Object>(); };
        UIHUD& h = *hud;
        // The wrappers of touchDown, jetpack and fireSniper are not kept, so no Show method brings
        // those controls back; the four that are stored can return.
        wrap(h.touchDown ? &h.touchDown->object() : nullptr);
        wrap(h.jetpack ? &h.jetpack->object() : nullptr);
        fire = wrap(h.fire ? &h.fire->object() : nullptr);
        wrap(h.fireSniper ? &h.fireSniper->object() : nullptr);
        touchReload = wrap(h.touchReload.tryGet());
        zoom = wrap(h.zoom ? &h.zoom->object() : nullptr);
        jump = wrap(h.jump ? &h.jump->object() : nullptr);
        if (tutorialUIPrefab) {
            Object& ui =
                runtime().instantiate(*tutorialUIPrefab, glm::vec3(0), glm::quat(1, 0, 0, 0), &h.object());
            // The overlay sits on the HUD as its template lays it out, in the HUD's own units.
            ui.transform().setLocalPosition(glm::vec3(0));
            ui.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            ui.transform().setLocalScale(glm::vec3(1));
            tutorialUI = ui.getComponentInChildren<UITutorial>(true);
        }
    }
}

void TutorialController::onUpdate() { refillEmptyWeapon(); }

// The yard has no ammunition to pick up: a trainee who misses more than the first load allows
// must still be able to bring the targets down.
void TutorialController::refillEmptyWeapon() {
    PlayerScript* ps = Vexa::BCS ? Vexa::BCS->ps.tryGet() : nullptr;
    if (!ps || ps->currentWeapon < 0) return;
    const auto id = static_cast<std::size_t>(ps->currentWeapon);
    // Both stores must be empty: with 0 in one and 12 in the other nothing is given. The size
    // checks keep a weapon id beyond either list from being read.
    if (id >= ps->bullets.size() || id >= ps->clips.size() || ps->bullets[id] > 0 || ps->clips[id] > 0)
        return;
    if (const WeaponParamsObj* w = combat::weapon(ps->currentWeapon))
        ps->GetNewBullets(static_cast<int>(w->bulletGroup), 0);
}

void TutorialController::ShowJump() {
    if (jump) jump->setActive(true);
}

void TutorialController::ShowZoom() {
    if (zoom) zoom->setActive(true);
}

void TutorialController::ShowFire() {
    // Progress runs from 0 at the start through 1, when the fire control appears, to 99 at
    // completion.
    storeProgress(1);
    if (Analytics* analytics = runtime().service<Analytics>()) {
        Json p = Json::object();
        p["t"] = Json(1);
        analytics->event("tutorial", p);
    }
    if (fire) fire->setActive(true);
    if (touchReload) touchReload->setActive(true);
}

void TutorialController::SetText(const std::string& text) {
    if (tutorialUI && tutorialUI->label) tutorialUI->label->setText(text);
}

void TutorialController::ClearText() { SetText(""); }

void TutorialController::onCompleted() {
    // Stored before the fade, so the result does not hang on the routine reaching its end.
    storeProgress(99);
    if (Analytics* analytics = runtime().service<Analytics>()) {
        Json p = Json::object();
        p["t"] = Json(99);
        analytics->event("tutorial", p);
    }
    startRoutine(fadeOut());
}

Routine TutorialController::fadeOut() {
    UISprite* black = tutorialUI && tutorialUI->black ? tutorialUI->black.tryGet() : nullptr;
    if (black) {
        black->object().setActive(true);
        black->setAlpha(0);
        // Needs a positive finalFadeMul, or the loop never ends. At the default 0.3 the screen
        // takes about 3.3 seconds to turn black, and the wait below adds one more.
        while (black->alpha() < 1) {
            black->setAlpha(black->alpha() + finalFadeMul * runtime().deltaTime());
            co_await nextFrame();
        }
    }
    co_await seconds(1);
    if (Vexa::BCS) Vexa::BCS->ExitToMainMenu();
}

// ---- Zones ------------------------------------------------------------------------------------

void TutorialText::describe(Type<TutorialText>& type) {
    type.field("locale", &TutorialText::locale)
        .field("once", &TutorialText::once)
        .message("ShowText", &TutorialText::ShowText);
}

void TutorialText::ShowText() {
    // The enabled flag doubles as the memory of once: after the first showing the zone is off, and
    // enabling it again arms it anew. The ShowText message obeys the same check as the trigger.
    if (!enabled()) return;
    if (TutorialController::instance) TutorialController::instance->SetText(UITutorial::InputText(locale));
    if (once) setEnabled(false);
}

void TutorialText::onTriggerEnter(Ref<Collider>) { ShowText(); }

void TutorialActivator::describe(Type<TutorialActivator>& type) {
    type.field("once", &TutorialActivator::once)
        .field("goToActivate", &TutorialActivator::goToActivate)
        .field("goToDisable", &TutorialActivator::goToDisable)
        .field("onTrigger", &TutorialActivator::onTrigger);
}

void TutorialActivator::Trigger() {
    if (!enabled()) return;
    // Turned off before the events run, so a handler that leads back here finds the zone spent.
    if (once) setEnabled(false);
    for (const auto& o : goToActivate)
        if (o) o->setActive(true);
    // Runs after the activation, so an object in both lists ends up inactive.
    for (const auto& o : goToDisable)
        if (o) o->setActive(false);
    onTrigger.fire();
}

void TutorialActivator::onTriggerEnter(Ref<Collider>) { Trigger(); }

// ---- Dummies ----------------------------------------------------------------------------------

void TutorialPawn::describe(Type<TutorialPawn>& type) {
    type.field("onTrigger", &TutorialPawn::onTrigger)
        .field("ragdol", &TutorialPawn::ragdol, true)
        .field("health", &TutorialPawn::health)
        .message("ApplyDamage", &TutorialPawn::ApplyDamage);
}

void TutorialPawn::ApplyDamage(const DamageMessage& dm) {
    // Set once the dummy is dying: further hits, even ones caused by its own death events, change
    // nothing.
    if (_gibs) return;
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (Ref<PlayerScript> attacker = bcs ? bcs->FindPlayerById(dm.id_killer) : Ref<PlayerScript>();
        attacker && attacker->type == 0)
        attacker->DamageOther(dm.attacker);
    if (bloodType != 0) {
        if (Vexa::WHS) Vexa::WHS->PlayWorldSparks(dm.damagePos, dm.damageDir, SoundHitType::bullet);
    } else {
        PlayerBlood(dm.damagePos, dm.damageDir, dm.weaponType);
    }
    // Tested before the damage is taken off: at 60 a hit, health goes from 100 to 40 to -20, and
    // the third hit kills.
    if (health >= 1) {
        health -= dm.damage;
        return;
    }
    // Dummies with another bloodType leave nothing behind. For the rest gibs appear unless
    // ForChild is set; with it the ragdol, if one is assigned, takes the dummy's place in the same
    // pose.
    if (bloodType == 0) {
        const bool child = Vexa::OH && Vexa::OH->ForChild;
        if (!child && Vexa::ASS3 && Vexa::ASS3->bloodGibs) {
            runtime().instantiate(*Vexa::ASS3->bloodGibs, transform().position(), glm::quat(1, 0, 0, 0));
        } else if (child && ragdol) {
            Object& body = runtime().instantiate(*ragdol, transform().position(), transform().rotation());
            CopyTransformsRecurse(transform(), body.transform());
        }
    }
    _gibs = true;
    dead = true;
    // KilledNearPawn takes no argument and reads the dying dummy from here. The reference holds
    // just while the events run, and the object is destroyed after them, so a handler can still
    // use it.
    current = Ref<TutorialPawn>(this);
    onTrigger.fire();
    current.reset();
    runtime().destroy(object());
}

void TutorialKill::describe(Type<TutorialKill>& type) {
    type.field("kills", &TutorialKill::kills)
        .field("onKilledNear", &TutorialKill::onKilledNear)
        .message("KilledNearPawn", &TutorialKill::KilledNearPawn);
}

void TutorialKill::KilledNearPawn() {
    TutorialPawn* dying = TutorialPawn::current.tryGet();
    if (!dying) return;
    if (std::find_if(kills.begin(), kills.end(),
                     [dying](const Ref<TutorialPawn>& k) { return k.tryGet() == dying; }) == kills.end())
        return;
    // The total is the length of the list, which does not shrink as dummies are destroyed: with 3
    // listed, the third death fires the events, and the equality keeps a higher count from firing
    // them again. A dummy listed twice would raise the total without adding a death, so entries
    // must differ.
    if (++nnKilledNear == static_cast<std::int32_t>(kills.size())) onKilledNear.fire();
}

void TutorialDoor::describe(Type<TutorialDoor>& type) { type.message("Activate", &TutorialDoor::Activate); }

void TutorialDoor::Activate() {
    // Stops at the first child, in child order, that has an Animation; later ones are not played.
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (auto animation = object().child(i).getComponentInChildren<Animation>(true)) {
            animation->Play();
            return;
        }
}

}  // namespace vexa
