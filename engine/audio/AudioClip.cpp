/*
 * Turns the bytes of a sound file into interleaved 16-bit samples wrapped in an AudioClip.
 * AudioClip::decode picks a decoder by the leading tags; both decoders return samples and report
 * channels and rate through references. Everything then passes through fromSamples, which alone
 * enforces the limits on channels and rate, so the decoders may hand over values that it rejects.
 * Failures surface as AudioError with the sound's name in the text.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include <fmt/core.h>
#include <stb_vorbis.h>

#include "engine/assets/Package.h"

namespace vexa {
namespace {

// The size test comes first, so a short or empty input gives false without reading past its end.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

// Assembles the value byte by byte, so neither the alignment of p nor the machine's byte order
// matters. The caller makes sure four bytes are there.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::int16_t fromFloat(float f) {
    // NaN is the one value unequal to itself; it becomes silence, since clamping would let it
    // through to the integer conversion.
    if (!(f == f)) return 0;
    f = std::clamp(f, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives
    // 16384.
    return static_cast<std::int16_t>(std::lround(f * 32767.0f));
}

std::vector<std::int16_t> decodeVorbis(const std::string& name, std::span<const std::uint8_t> bytes,
                                       int& channels, int& rate) {
    // The decoder takes its length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw AudioError(fmt::format("{}: sound too large", name));
    }
    short* output = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    // The decoder allocates the output with malloc. Taking ownership before the checks frees it on
    // the throwing paths as well.
    std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
    if (frames < 0 || !output) throw AudioError(fmt::format("{}: damaged Ogg Vorbis data", name));
    if (channels < 1) throw AudioError(fmt::format("{}: Ogg Vorbis without channels", name));
    // The decoder counts samples per channel: 1000 frames of stereo are 2000 values.
    auto count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    return std::vector<std::int16_t>(output, output + count);
}

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavExtensible = 0xFFFE;

// Reduces samples of any accepted width to 16 bits, keeping the most significant bytes. Channels
// stay interleaved as they were, and bytes left over after the last whole sample are ignored.
std::vector<std::int16_t> convertWav(const std::string& name, const WavFormat& f,
                                     std::span<const std::uint8_t> data) {
    const int bytesPerSample = f.bits / 8;
    if (f.bits % 8 != 0 || bytesPerSample < 1 || bytesPerSample > 4 || (f.tag == kWavFloat && f.bits != 32) ||
        (f.tag != kWavFloat && f.tag != kWavPcm)) {
        throw AudioError(fmt::format("{}: unsupported WAV encoding {} with {} bits", name, f.tag, f.bits));
    }
    const std::size_t count = data.size() / static_cast<std::size_t>(bytesPerSample);
    std::vector<std::int16_t> out(count);
    const std::uint8_t* p = data.data();
    for (std::size_t i = 0; i < count; ++i, p += bytesPerSample) {
        // Float data takes case 0, which keeps it apart from 32-bit integers of the same width;
        // those reach the default case.
        switch (f.tag == kWavFloat ? 0 : bytesPerSample) {
            case 0: {
                float v;
                std::uint32_t raw = le32(p);
                std::memcpy(&v, &raw, sizeof v);
                out[i] = fromFloat(v);
                break;
            }
            case 1:
                // 8-bit WAV samples are unsigned with silence at 128: 0 gives -32768, 128 gives 0
                // and 255 gives 32512.
                out[i] = static_cast<std::int16_t>((p[0] - 128) * 256);
                break;
            case 2:
                out[i] = static_cast<std::int16_t>(le16(p));
                break;
            case 3:
                // Skips the lowest byte: the bytes 56 34 12 (hex) hold 0x123456 and give 0x1234.
                out[i] = static_cast<std::int16_t>(le16(p + 1));
                break;
            default:
                out[i] = static_cast<std::int16_t>(le16(p + 2));
                break;
        }
    }
    return out;
}

// Walks the RIFF chunks, noting the format and the data, and converts only after the walk, so the
// two may come in either order. Unknown chunks are stepped over. If a kind of chunk appears twice,
// the later one counts.
std::vector<std::int16_t> decodeWav(const std::string& name, std::span<const std::uint8_t> bytes,
                                    int& channels, int& rate) {
    WavFormat format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Chunks begin after the 12 bytes of "RIFF", the file size and "WAVE".
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::size_t size = le32(chunk + 4);
        std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition guarantees body <=
        // bytes.size(); adding an untrusted size to body could wrap where size_t is 32 bits.
        if (size > bytes.size() - body) {
            // A data chunk cut short is still worth playing; anything else is damage.
            if (!startsWith(bytes, at, "data"))
                throw AudioError(fmt::format("{}: WAV chunk past the end", name));
            size = bytes.size() - body;
        }
        if (startsWith(bytes, at, "fmt ")) {
            if (size < 16) throw AudioError(fmt::format("{}: WAV format chunk too short", name));
            const std::uint8_t* f = bytes.data() + body;
            format.tag = le16(f);
            format.channels = le16(f + 2);
            // The cap of 1048576 is applied while the value is unsigned, so a huge rate cannot
            // turn negative in the int.
            format.rate = static_cast<int>(std::min<std::uint32_t>(le32(f + 4), 1 << 20));
            format.bits = le16(f + 14);
            if (format.tag == kWavExtensible) {
                if (size < 26) throw AudioError(fmt::format("{}: WAV extensible format too short", name));
                // The extensible form keeps the real encoding in the first two bytes of its
                // sub-format, at offset 24; hence the minimum of 26 bytes.
                format.tag = le16(f + 24);
            }
        } else if (startsWith(bytes, at, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length and the size leaves the pad out: a body of 5 bytes
        // is followed by the next chunk 6 bytes on.
        at = body + size + (size & 1);
    }
    if (format.channels == 0 || !haveData)
        throw AudioError(fmt::format("{}: WAV without format or data", name));
    channels = format.channels;
    rate = format.rate;
    return convertWav(name, format, data);
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::decode(std::string name, std::span<const std::uint8_t> bytes) {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
    if (startsWith(bytes, 0, "OggS")) {
        samples = decodeVorbis(name, bytes, channels, rate);
    } else if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) {
        samples = decodeWav(name, bytes, channels, rate);
    } else {
        throw AudioError(fmt::format("{}: neither Ogg Vorbis nor WAV", name));
    }
    return fromSamples(std::move(name), std::move(samples), channels, rate);
}

std::unique_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int rate) {
    if (channels < 1 || channels > 2) {
        throw AudioError(fmt::format("{}: {} channels; sounds have one or two", name, channels));
    }
    if (rate <= 0) throw AudioError(fmt::format("{}: sample rate {}", name, rate));
    auto data = std::make_shared<AudioSamples>();
    data->name = std::move(name);
    data->channels = channels;
    data->rate = rate;
    // Drops an incomplete last frame, so 7 stereo samples become 6 and frames() times channels
    // equals the sample count.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    data->samples = std::move(samples);
    return std::make_unique<AudioClip>(std::move(data));
}

void addAudioLoaders(AssetLoaders& loaders) {
    loaders.add(AssetKind::Audio, std::type_index(typeid(AudioClip)),
                [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    return AudioClip::decode(name, bytes);
                });
}

}  // namespace vexa
