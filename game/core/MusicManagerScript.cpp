/*
 * Plays one looping music clip at a time and fades between clips. ChangeMusic only records the
 * wanted clip and the time of the switch; onUpdate then lowers the volume, swaps the clip and
 * raises it again, with `changed` telling the two halves apart.
 */
#include "game/core/MusicManagerScript.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"

namespace vexa {

void MusicManagerScript::describe(Type<MusicManagerScript>& type) {
    type.field("musicClips", &MusicManagerScript::musicClips, true)
        .field("halfChangingTime", &MusicManagerScript::halfChangingTime, true)
        .field("maxVolume", &MusicManagerScript::maxVolume, true)
        .field("debugMusic", &MusicManagerScript::debugMusic, true)
        .message("ChangeMusic", &MusicManagerScript::ChangeMusic)
        .message("Mute", &MusicManagerScript::Mute);
}

void MusicManagerScript::onCreate() {
    Vexa::MM = Ref<MusicManagerScript>(this);
    _aus = object().getComponent<AudioSource>();
    _musicClips.assign(musicClips.size(), {});
    // Only a root object is kept across scenes; one with a parent is left to its parent.
    if (object().parent() == nullptr) runtime().keepAcrossScenes(object());
}

void MusicManagerScript::onDestroy() {
    if (_aus) _aus->Stop();
    // Another manager may have registered since, and its reference must stay.
    if (Vexa::MM && &Vexa::MM.get() == this) Vexa::MM = {};
}

void MusicManagerScript::onStart() {
    if (runtime().options().editor && !debugMusic) maxVolume = 0;
    ChangeMusic(0);
}

void MusicManagerScript::ChangeMusic(int n) {
    if (n == musicToChange) return;
    changed = false;
    // With halfChangingTime 2 and a call at time 10, the switch falls at 12: at 11 the volume is
    // half of maxVolume, at 12 it is zero, and by 14 it is full again. From -1 there is nothing to
    // fade out.
    timeToChange = musicToChange != -1 ? runtime().time() + halfChangingTime : 0;
    musicToChange = n;
    _musicClips.resize(musicClips.size());
    if (n < 0 || static_cast<std::size_t>(n) >= musicClips.size() ||
        musicClips[static_cast<std::size_t>(n)].path.empty()) {
        if (_aus) {
            _aus->clip = {};
            _aus->Stop();
        }
        return;
    }
    if (!_musicClips[static_cast<std::size_t>(n)])
        _musicClips[static_cast<std::size_t>(n)] = musicClips[static_cast<std::size_t>(n)].get();
}

void MusicManagerScript::Mute(bool muteOn) {
    if (_aus) _aus->volume = muteOn ? 0.05f : maxVolume;
    isMute = muteOn;
}

void MusicManagerScript::onUpdate() {
    // While muted, fades and a pending switch wait.
    if (isMute || musicClips.empty() || !_aus) return;
    const float now = runtime().time();
    if (changed) {
        const float e = now - timeToChange;
        _aus->volume =
            e < halfChangingTime + 1 ? std::min(maxVolume, maxVolume * e / halfChangingTime) : maxVolume;
        return;
    }
    if (musicToChange < 0 || static_cast<std::size_t>(musicToChange) >= _musicClips.size()) return;
    const Ref<AudioClip>& target = _musicClips[static_cast<std::size_t>(musicToChange)];
    // An unready clip is tried again on the next update.
    if (!target || target->length() <= 0) return;
    const float d = timeToChange - now;
    if (d >= 0) {
        _aus->volume = maxVolume * d / halfChangingTime;
        return;
    }
    _aus->clip = target;
    _aus->loop = true;
    _aus->Play();
    changed = true;
}

}  // namespace vexa
