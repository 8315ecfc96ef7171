#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace vexa {

class AssetLoaders;

/// Thrown for sound data that does not decode.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Decoded samples: 16 bits, one or two channels interleaved. Shared, so that a voice playing
/// it keeps it while the clip's package is unloaded.
struct AudioSamples {
    std::string name;
    std::vector<std::int16_t> samples;
    int channels = 1;
    int rate = 1;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double length() const { return static_cast<double>(frames()) / rate; }  ///< seconds
};

/// A sound asset.
class AudioClip : public Asset {
public:
    /// Decodes Ogg Vorbis or WAV (PCM of 8, 16, 24 or 32 bits, or 32-bit float), told apart by
    /// their headers. Throws AudioError for anything else or for damaged data.
    static std::unique_ptr<AudioClip> decode(std::string name, std::span<const std::uint8_t> bytes);
    /// A clip from samples already decoded; channels is 1 or 2 and rate above 0, else AudioError.
    static std::unique_ptr<AudioClip> fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int rate);

    int channels() const { return data_->channels; }
    int sampleRate() const { return data_->rate; }
    std::size_t frames() const { return data_->frames(); }
    float length() const { return static_cast<float>(data_->length()); }  ///< seconds
    std::span<const std::int16_t> samples() const { return data_->samples; }
    const std::shared_ptr<const AudioSamples>& data() const { return data_; }

    explicit AudioClip(std::shared_ptr<const AudioSamples> data)
        : Asset(data->name), data_(std::move(data)) {}

private:
    std::shared_ptr<const AudioSamples> data_;
};

/// Lets packages load their sounds.
void addAudioLoaders(AssetLoaders& loaders);

}  // namespace vexa
