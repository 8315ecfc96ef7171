#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

/// Synthesised sound before encoding: mono samples in -1..1.
struct SoundBuffer {
    std::vector<float> samples;
    int rate = 44100;
    /// Made to repeat: the last sample leads into the first.
    bool loop = false;
};

/// The sample rate of every synthesised sound.
inline constexpr int synthRate = 44100;
/// The loudest a synthesised sound peaks, leaving headroom for the encoder's ringing.
inline constexpr float synthPeak = 0.8f;

/// Renders an effect from its layered recipe (`.sfx`): tones and noise, each with its own pitch
/// sweep, envelope and filter, scaled to peak at `synthPeak` or at the quieter `peak` it names.
/// With `loop` (and a `length`) it is made to repeat, like music.
/// Throws SourceError naming the file and line.
SoundBuffer synthesiseEffect(std::string_view text, const std::string& file);

/// Renders a music loop (`.music`): drums, bass and a tune over a chord progression, as many bars
/// as written. Notes that ring past the end carry over into the start, so the loop has no seam.
SoundBuffer composeMusic(std::string_view text, const std::string& file);

/// Ogg Vorbis bytes of a sound; `quality` is Vorbis's own scale from -0.1 to 1.
std::vector<std::uint8_t> encodeVorbis(const SoundBuffer& sound, float quality = 0.5f);

}  // namespace vexa
