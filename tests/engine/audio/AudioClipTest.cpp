/*
 * Builds sounds in memory and checks what AudioClip::decode makes of them. The helpers write
 * little-endian numbers, RIFF chunks and whole WAV files, and a real Vorbis encoder makes the Ogg
 * data, so no sound files are needed. Every accepted encoding ends up as signed 16-bit samples,
 * which the tests compare exactly for WAV. Malformed input must throw AudioError, except for a
 * data chunk cut short, which still plays.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace vexa {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, the order RIFF uses, on a host of any byte order.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// A claimedSize of zero writes the body's true length; another value goes into the header in its
// place. A body of odd length gets a padding byte that the length does not count, as RIFF
// requires.
void chunk(Bytes& b, const char* tag, const Bytes& body, std::uint32_t claimedSize = 0) {
    b.insert(b.end(), tag, tag + 4);
    put32(b, claimedSize ? claimedSize : static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// The caller's extra bytes must be complete chunks, since they go in unchanged between the format
// and the data. Nothing is validated here, so the tests can describe impossible formats.
Bytes wav(std::uint16_t tag, int channels, int rate, int bits, const Bytes& data, const Bytes& extra = {}) {
    Bytes fmt;
    put16(fmt, tag);
    put16(fmt, static_cast<std::uint16_t>(channels));
    put32(fmt, static_cast<std::uint32_t>(rate));
    put32(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
    put16(fmt, static_cast<std::uint16_t>(bits));
    Bytes body{'W', 'A', 'V', 'E'};
    chunk(body, "fmt ", fmt);
    body.insert(body.end(), extra.begin(), extra.end());
    chunk(body, "data", data);
    Bytes file{'R', 'I', 'F', 'F'};
    // The RIFF size counts from the WAVE tag on and leaves out the 8 bytes before it.
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// One second of a tone, encoded the way the content compiler does.
Bytes vorbis(int channels, int rate, float seconds) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    Bytes out;
    ogg_page page;
    // Without flush, pages come out once they are full; with flush, a part-filled page is forced
    // out too.
    auto drain = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    // The three header packets are flushed so that the sound begins on a page of its own, as Ogg
    // Vorbis demands.
    drain(true);
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    // The condition allows one more pass after the last sample. For 22050 frames there are 21
    // blocks of 1024, one of 546, and then a pass with n = 0.
    for (int done = 0; done <= frames;) {
        int n = std::min(1024, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = 0.5f * std::sin(static_cast<float>(done + i) * 0.05f);
                }
            }
        }
        // Writing zero frames tells the encoder that the stream has ended, which lets it release
        // its last blocks.
        vorbis_analysis_wrote(&vd, n);
        done += n > 0 ? n : 1;
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                drain(false);
            }
        }
    }
    drain(true);
    // The encoder state refers to vi, so the info is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

TEST(AudioClip, DecodesVorbisWithItsLength) {
    for (int channels : {1, 2}) {
        Bytes ogg = vorbis(channels, 22050, 1.0f);
        auto clip = AudioClip::decode("tone", ogg);
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
        EXPECT_EQ(clip->name(), "tone");
    }
}

TEST(AudioClip, DecodesWavEncodings) {
    Bytes pcm16;
    // 8000 samples at 16000 Hz make 0.5 s, and the alternating sign shows that samples keep their
    // order.
    for (int i = 0; i < 8000; ++i) put16(pcm16, static_cast<std::uint16_t>(i % 2 ? -12000 : 12000));
    auto mono = AudioClip::decode("a", wav(1, 1, 16000, 16, pcm16));
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_EQ(mono->samples()[0], 12000);
    EXPECT_EQ(mono->samples()[1], -12000);

    // Eight-bit WAV is unsigned around 128, so 255 becomes 127 * 256 and 0 becomes -128 * 256.
    // Four bytes in two channels are two frames.
    Bytes pcm8{255, 0, 128, 128};
    auto stereo8 = AudioClip::decode("b", wav(1, 2, 8000, 8, pcm8));
    EXPECT_EQ(stereo8->frames(), 2u);
    EXPECT_EQ(stereo8->samples()[0], 127 * 256);
    EXPECT_EQ(stereo8->samples()[1], -128 * 256);

    Bytes f32;
    // Values are clipped to the range -1 to 1 and scaled by 32767; 0.5 gives 16383.5, which rounds
    // to 16384.
    for (float v : {1.0f, -2.0f, 0.5f}) {
        std::uint32_t raw;
        std::memcpy(&raw, &v, 4);
        put32(f32, raw);
    }
    auto floats = AudioClip::decode("c", wav(3, 1, 100, 32, f32));
    EXPECT_EQ(floats->samples()[0], 32767);
    EXPECT_EQ(floats->samples()[1], -32767) << "clipped";
    EXPECT_EQ(floats->samples()[2], 16384);

    // The bytes spell 0x400000 from low to high, and the top 16 bits remain.
    Bytes pcm24{0x00, 0x00, 0x40};
    EXPECT_EQ(AudioClip::decode("d", wav(1, 1, 100, 24, pcm24))->samples()[0], 0x4000);

    // A reader that skipped three bytes but not the padding would look for the data chunk one byte
    // too early.
    Bytes odd;
    chunk(odd, "LIST", Bytes{1, 2, 3});
    EXPECT_FLOAT_EQ(AudioClip::decode("e", wav(1, 1, 16000, 16, pcm16, odd))->length(), 0.5f)
        << "an odd chunk is padded to an even size";
}

TEST(AudioClip, RejectsDamagedSounds) {
    Bytes pcm16(40, 0);
    Bytes cut = wav(1, 1, 16000, 16, pcm16);
    // The header still promises 40 bytes but 20 are left, which is 10 frames of 16 bits.
    cut.resize(cut.size() - 20);
    EXPECT_EQ(AudioClip::decode("cut", cut)->frames(), 10u) << "a data chunk cut short plays what it has";

    // The format chunk claims 65535 bytes and the file ends right there.
    Bytes bigFormat{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0xFF, 0xFF, 0, 0};
    Bytes oggHeaderOnly{'O', 'g', 'g', 'S', 0, 2, 0, 0};
    Bytes vorbisHalf = vorbis(1, 8000, 0.2f);
    // Forty bytes end inside the first Ogg page, before any sound.
    vorbisHalf.resize(40);
    // The WAV rows are well formed but unsupported: three channels, a rate of zero, 12 bits, a
    // format tag other than the 1 and 3 decoded above, and no channels.
    std::vector<Bytes> bad = {
        {},
        {'n', 'o', 'p', 'e'},
        bigFormat,
        oggHeaderOnly,
        vorbisHalf,
        wav(1, 3, 8000, 16, pcm16),
        wav(1, 1, 0, 16, pcm16),
        wav(1, 1, 8000, 12, pcm16),
        wav(2, 1, 8000, 16, pcm16),
        wav(1, 0, 8000, 16, pcm16),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_THROW(AudioClip::decode("bad", bad[i]), AudioError) << "case " << i;
    }
}

}  // namespace
}  // namespace vexa
