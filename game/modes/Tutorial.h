#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Handlers.h"
#include "game/player/Pawn.h"

namespace vexa {

class AudioClip;
class Template;
class UIHUD;
class UITutorial;
struct DamageMessage;

/// The tutorial level's guide: hides the touch controls at start and brings them back one by one
/// as the level's zones ask, keeps the player's progress and ends the tutorial.
class TutorialController : public Component {
public:
    static void describe(Type<TutorialController>& type);

    static Ref<TutorialController> instance;
    Ref<UIHUD> hud;
    Ref<Template> tutorialUIPrefab;
    Ref<UITutorial> tutorialUI;
    Ref<Object> jump, zoom, fire, touchReload;
    float finalFadeMul = 0.3f;

    void ShowJump();
    void ShowZoom();
    void ShowFire();
    void ClearText();
    void onCompleted();
    /// Shows a text in the overlay.
    void SetText(const std::string& text);

    /// Moves `control` under a new inactive object "wrap_" + its name, in its place.
    static Ref<Object> Wrap(Object& control);

protected:
    void onCreate() override { instance = Ref<TutorialController>(this); }
    void onDestroy() override;
    void onStart() override;
    void onUpdate() override;

private:
    Routine fadeOut();
    /// Gives the trainee's weapon a pick-up's worth of its ammunition once it is shot dry.
    void refillEmptyWeapon();
    void storeProgress(int value);
};

/// A zone that shows a text in the tutorial's overlay when entered.
class TutorialText : public Component {
public:
    static void describe(Type<TutorialText>& type);
    std::string locale;
    bool once = false;
    void ShowText();

protected:
    void onTriggerEnter(Ref<Collider> other) override;
};

/// A zone that switches objects and runs its events when entered.
class TutorialActivator : public Component {
public:
    static void describe(Type<TutorialActivator>& type);
    bool once = false;
    std::vector<Ref<Object>> goToActivate, goToDisable;
    EventHandlers onTrigger;
    void Trigger();

protected:
    void onTriggerEnter(Ref<Collider> other) override;
};

/// A target dummy of the tutorial.
class TutorialPawn : public Pawn {
public:
    static void describe(Type<TutorialPawn>& type);

    static Ref<TutorialPawn> current;  ///< the dummy whose death events run
    EventHandlers onTrigger;
    Ref<Template> ragdol;
    bool _gibs = false;
    std::int32_t health = 100;

    bool isOnGround() override { return true; }
    void ApplyDamage(const DamageMessage& dm);

protected:
    void onStart() override { dead = false; }
};

/// Runs its events once all its dummies are dead.
class TutorialKill : public Component {
public:
    static void describe(Type<TutorialKill>& type);
    std::vector<Ref<TutorialPawn>> kills;
    std::int32_t nnKilledNear = 0;
    EventHandlers onKilledNear;
    void KilledNearPawn();
};

/// Plays the animation of its child when asked.
class TutorialDoor : public Component {
public:
    static void describe(Type<TutorialDoor>& type);
    void Activate();
};

/// One language's spoken lines for the tutorial; the game plays none of them.
class TutorialSounds : public Asset {
public:
    using Asset::Asset;
    std::string locale;
    std::vector<Ref<AudioClip>> soundTutor;
};

/// Present in the tutorial level; it does nothing.
class TutorialScript : public Component {
public:
    static void describe(Type<TutorialScript>& type) { (void)type; }
};

}  // namespace vexa
