/*
 * Starts or stops the sound on its object and the particle systems below it together, on a direct
 * call or the "PlayStop" message.
 */
#include "game/player/JetPackScript.h"

#include "engine/audio/AudioComponents.h"
#include "engine/render/EffectRenderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Type.h"

namespace vexa {

void JetPackScript::describe(Type<JetPackScript>& type) {
    type.message("PlayStop", &JetPackScript::PlayStop);
}

void JetPackScript::PlayStop(bool play) {
    // A repeated request ends here, so sound and flames are touched only when the state changes.
    if (play == playing) return;
    playing = play;
    if (auto audio = object().getComponent<AudioSource>()) {
        if (play)
            audio->Play();
        else
            audio->Stop();
    }
    for (const auto& particles : object().getComponentsInChildren<ParticleSystem>(true)) {
        if (!particles) continue;
        if (play)
            particles->play();
        else
            particles->stop();
    }
}

}  // namespace vexa
