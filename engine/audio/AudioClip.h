#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexa {

/// Thrown for sound data that does not decode.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A decoded sound: 16-bit samples, one or two channels interleaved, at its own rate.
class AudioClip {
public:
    /// Decodes Ogg Vorbis or WAV (PCM of 8, 16, 24 or 32 bits, or 32-bit float), told apart by
    /// their headers. Throws AudioError for anything else or for damaged data.
    static std::shared_ptr<const AudioClip> decode(std::string name, std::span<const std::uint8_t> bytes);
    /// A clip from samples already decoded; channels is 1 or 2 and rate above 0, else AudioError.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                        int channels, int rate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return rate_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / rate_); }
    std::span<const std::int16_t> samples() const { return samples_; }

private:
    struct Token {};

public:
    explicit AudioClip(Token) {}

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_ = 1;
    int rate_ = 1;
};

}  // namespace vexa
