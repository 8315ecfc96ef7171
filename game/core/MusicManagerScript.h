#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ObjectRef.h"

namespace vexa {

class AudioClip;
class AudioSource;

/// The session's music: one looping track at a time from a numbered list, changed with a fade
/// out of the old track and a fade in of the new. Track 0 is the menus' music.
class MusicManagerScript : public Component {
public:
    static void describe(Type<MusicManagerScript>& type);

    /// The track list; each track loads when it is first asked for.
    std::vector<AudioClipRef> musicClips;
    std::vector<Ref<AudioClip>> _musicClips;
    float halfChangingTime = 2;
    bool changed = true;
    float timeToChange = 0;
    int musicToChange = -1;
    float maxVolume = 0.5f;
    bool isMute = false;
    bool debugMusic = false;
    Ref<AudioSource> _aus;

    void ChangeMusic(int newMusic);
    void Mute(bool muteOn);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
};

}  // namespace vexa
