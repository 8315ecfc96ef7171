#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "tests/TestPaths.h"
#include "tools/content/SoundSource.h"
#include "tools/content/SourceFormats.h"
#include "tools/content/SourceText.h"
#include "tools/content/TextureSource.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

glm::u8vec4 rgb(int r, int g, int b) { return {r, g, b, 255}; }

TEST(SourceFormats, ParseErrorsNameTheFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a.tex", "size 2 2\ncolors a ff0000\n// note\nrows\naz\naa\n", "a.tex:5: colour 'z'"},
        {"b.tex", "size 2 2\nrows\naaa\n", "b.tex:2: \"rows\" needs 2 rows"},
        {"c.tex", "size 4 4\ncolors a 12345\n", "c.tex:2: \"12345\" is not a colour"},
        {"c2.tex", "size 4 4\ncolors a ff-fff\n", "c2.tex:2: \"ff-fff\" is not a colour"},
        {"d.tex", "colors a ff0000\nfill a\n", "d.tex:2: \"size W H\" must come first"},
        {"e.tex", "size 4 4\ncolors a ff0000\nswirl a\n", "e.tex:3: unknown texture command"},
        {"f.tex", "size 4 4\ngrid 2 1\ntile 2\n", "f.tex:3: tile 2 is outside"},
        {"g.sfx", "layer sine 440 gain 1\nlayer wobble 3\n", "g.sfx:2: unknown wave \"wobble\""},
        {"h.sfx", "\n\nlayer sine 440 decay x\n", "h.sfx:3: \"x\" is not a number"},
        {"i.sfx", "layer sine 440 gain 0\n", "i.sfx:1: the sound is silent"},
        {"k.sfx", "peak 0.9\nlayer sine 440\n", "k.sfx:1: an effect peaks above 0 and at most at 0.8"},
        {"j.music", "tempo 120\nbars 4\nchords Am Q\n", "j.music:3: \"Q\" is not a chord"},
        {"k.music", "bars 2\nchords C\ntune c5 - h5\n", "k.music:3: \"h5\" is not a note"},
        {"l.music", "bars 2\nchords C\nkick x..y\n", "l.music:3: a drum pattern"},
        {"m.font", "system ../../etc/passwd\n", "m.font:1: the font must lie inside"},
        {"n.font", "\nsystem truetype/none/Missing.ttf\n", "n.font:2: no font"},
    };
    for (const Case& c : cases) {
        const SourceFormat* format = sourceFormat(c.file);
        ASSERT_NE(format, nullptr) << c.file;
        try {
            (void)compileSource(*format, c.file, c.text);
            ADD_FAILURE() << c.file << " compiled";
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(TextureSource, RowsAreWrittenTopFirstOverEarlierLayers) {
    Image image = compileTexture(
                      "size 3 2\n"
                      "colors r ff0000 g 00ff00 b 0000ff80\n"
                      "fill g\n"
                      "rows\n"
                      "r_b\n"
                      "._.\n",
                      "rows.tex")
                      .image;
    ASSERT_EQ(image.width(), 3);
    ASSERT_EQ(image.height(), 2);
    // The picture keeps its bottom row first, so the first row written is y = 1.
    EXPECT_EQ(image.pixel(0, 1), rgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), rgb(0, 255, 0));  // '_' keeps the fill
    EXPECT_EQ(image.pixel(2, 1), glm::u8vec4(0, 0, 255, 128));
    EXPECT_EQ(image.pixel(0, 0).a, 0);  // '.' is transparent
    EXPECT_EQ(image.pixel(1, 0), rgb(0, 255, 0));
}

TEST(TextureSource, BricksRepeatWithoutASeamAndAtlasTilesKeepApart) {
    CompiledTexture atlas = compileTexture(
        "size 8 8\ngrid 2 1\ncolors a 808080 m 202020 w ffffff\n"
        "tile 0\nfill a\nbricks 4 4 mortar m\n"
        "tile 1\nfill w\nborder m\n",
        "atlas.tex");
    const Image& image = atlas.image;
    // The loaded texture knows its tiles, so that mipmaps keep them apart.
    EXPECT_EQ(atlas.atlasTile, 8);
    auto png = Texture::encode(image, atlas.atlasTile);
    auto loaded = Texture::decode(png);
    EXPECT_EQ(loaded->atlasTile, 8);
    EXPECT_EQ(loaded->image().pixels(), image.pixels());
    png[57] = 'x';  // a note that is not a number is ignored
    EXPECT_EQ(Texture::decode(png)->atlasTile, 0);
    ASSERT_EQ(image.width(), 16);
    ASSERT_EQ(image.height(), 8);
    glm::u8vec4 mortar = rgb(32, 32, 32);
    // The top row of the tile is y = 7. Mortar closes each course at its bottom and each brick at
    // its right; the shifted course's joint lies half a brick on.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(image.pixel(x, 7 - 3), mortar) << x;
    EXPECT_EQ(image.pixel(3, 7), mortar);
    EXPECT_EQ(image.pixel(1, 7 - 4), mortar);
    EXPECT_NE(image.pixel(3, 7 - 4), mortar);
    // Tiled side by side, the right column's joints meet the left column's bricks.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(image.pixel(7, y) == mortar, image.pixel(3, y) == mortar) << y;
    // The second tile is drawn in its own cell only.
    EXPECT_EQ(image.pixel(8, 0), mortar);
    EXPECT_EQ(image.pixel(12, 4), rgb(255, 255, 255));
    EXPECT_NE(image.pixel(7, 0), rgb(255, 255, 255));
}

TEST(TextureSource, AGridWithNoTileDrawnIsClear) {
    const Image image = compileTexture("size 4 4\ngrid 3 2\ncolors a 808080\n", "empty.tex").image;
    ASSERT_EQ(image.width(), 12);
    ASSERT_EQ(image.height(), 8);
    for (const auto& p : image.pixels()) EXPECT_EQ(p.a, 0);
}

TEST(TextureSource, GeneratedPatternsUseOnlyThePaletteAndRepeatTheSame) {
    const char* source =
        "size 16 16\ncolors a 101010 b 505050 c 909090 l d0d0d0 g 00a000 h 006000 r 404040\n"
        "noise abc scale 4 seed 3\nplanks 4 line a light l knot b\nrivets r spacing 8 light l\n"
        "fringe gh depth 3\n";
    Image first = compileTexture(source, "p.tex").image;
    Image second = compileTexture(source, "p.tex").image;
    EXPECT_EQ(first.pixels(), second.pixels());
    std::vector<glm::u8vec4> palette = {rgb(16, 16, 16),    rgb(80, 80, 80), rgb(144, 144, 144),
                                        rgb(208, 208, 208), rgb(0, 160, 0),  rgb(0, 96, 0),
                                        rgb(64, 64, 64)};
    for (const auto& p : first.pixels())
        EXPECT_NE(std::find(palette.begin(), palette.end(), p), palette.end());
    // The fringe hangs from the top in every column.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(first.pixel(x, 15), rgb(0, 160, 0)) << x;
}

/// Decodes what the encoder made, as the game will.
std::unique_ptr<AudioClip> decoded(const SoundBuffer& sound) {
    std::vector<std::uint8_t> ogg = encodeVorbis(sound);
    return AudioClip::decode("sound", ogg);
}

int peakOf(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

/// The jump from the last sample back to the first, and the 99th percentile of the jumps between
/// neighbours inside the sound.
std::pair<int, int> seamAndTypicalStep(std::span<const std::int16_t> s) {
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    return {std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]};
}

TEST(SoundSource, EffectsPeakBelowFullScaleAfterEncoding) {
    // Loud, overlapping layers: the mix is scaled down, never cut off.
    SoundBuffer shot = synthesiseEffect(
        "layer noise gain 4 decay 0.2 lowpass 6000->500\nlayer square 180->50 gain 3 decay 0.2\n"
        "layer sine 60 gain 5 decay 0.3\n",
        "loud.sfx");
    float peak = 0;
    for (float s : shot.samples) peak = std::max(peak, std::abs(s));
    EXPECT_FLOAT_EQ(peak, synthPeak);
    EXPECT_NEAR(shot.samples.size(), 0.305 * synthRate, 2);  // the default 5 ms attack, then the decay
    auto clip = decoded(shot);
    EXPECT_NEAR(clip->length(), 0.305, 0.001);
    EXPECT_LT(peakOf(clip->samples()), 32000);  // no sample reaches full scale
    EXPECT_GT(peakOf(clip->samples()), 16000);  // and it is loud
    // Every layer fades to silence, so the effect ends without a click.
    EXPECT_LT(std::abs(shot.samples.back()), 0.01f);
    // A quieter peak, asked for, scales the same mix lower.
    SoundBuffer quiet = synthesiseEffect("peak 0.2\nlayer sine 440 gain 3 decay 0.1\n", "quiet.sfx");
    EXPECT_FLOAT_EQ(*std::max_element(quiet.samples.begin(), quiet.samples.end()), 0.2f);
}

TEST(SoundSource, MusicLoopsWithoutAJumpAtTheSeam) {
    // A long last note and a ringing kick run past the end and must carry on at the start.
    SoundBuffer music = composeMusic(
        "tempo 120\nbars 2\nchords Am F\nkick x...x...x...x..x\nbass 1.5.8.5.1.5.8.1-\n"
        "tune a4 - c5 e5 - - d5 c5 a4 - - - e5 - - -\n",
        "loop.music");
    ASSERT_TRUE(music.loop);
    // Two bars of four beats at 120 a minute.
    EXPECT_EQ(music.samples.size(), 2u * 16u * static_cast<std::size_t>(std::llround(0.125 * synthRate)));
    auto clip = decoded(music);
    auto s = clip->samples();
    ASSERT_EQ(s.size(), music.samples.size());
    EXPECT_LT(peakOf(s), 32000);
    // The step from the last sample back to the first is no bigger than steps inside the loop.
    auto [seam, typical] = seamAndTypicalStep(s);
    EXPECT_LE(seam, typical) << "seam " << seam << ", 99th percentile step " << typical;
    // The tail of the last note is heard at the start, so the seam does not fall silent.
    double startEnergy = 0;
    for (std::size_t i = 0; i < 200; ++i) startEnergy += std::abs(music.samples[i]);
    EXPECT_GT(startEnergy / 200, 0.01);
}

TEST(SoundSource, ShippedSoundsNeverClipAndTheirLoopsRepeatCleanly) {
    int effects = 0, loops = 0, loopingEffects = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(testing::sourceDir()) / "content")) {
        const SourceFormat* format = sourceFormat(entry.path());
        if (!format || format->kind != AssetKind::Audio) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool music = entry.path().extension() == ".music";
        SoundBuffer sound =
            music ? composeMusic(text, entry.path().string()) : synthesiseEffect(text, entry.path().string());
        auto clip = decoded(sound);
        EXPECT_LT(peakOf(clip->samples()), 32000) << entry.path();
        if (music) {
            ++loops;
            EXPECT_GE(clip->length(), 45.0f) << entry.path();
        } else {
            ++effects;
            loopingEffects += sound.loop;
        }
        if (sound.loop) {
            auto [seam, typical] = seamAndTypicalStep(clip->samples());
            EXPECT_LE(seam, typical) << entry.path();
        }
    }
    EXPECT_GE(effects, 2);
    EXPECT_GE(loops, 1);
    EXPECT_GE(loopingEffects, 1);
}

/// The loudness of the loudest 50 ms of a sound (all of it when it is shorter), in dB of full scale.
double loudestMoment(std::span<const std::int16_t> s) {
    const std::size_t window = std::min<std::size_t>(s.size(), synthRate / 20);
    double loudest = 0;
    for (std::size_t at = 0; at + window <= s.size(); at += window / 4 + 1) {
        double energy = 0;
        for (std::size_t i = at; i < at + window; ++i) energy += double(s[i]) * s[i];
        loudest = std::max(loudest, energy / window);
    }
    return 20 * std::log10(std::sqrt(loudest) / 32768.0);
}

TEST(SoundSource, ShippedEffectsKeepTheirLevels) {
    // Steady tones at full peak sound far louder than a shot; the footsteps of the packages, heard
    // all the time, sit below every shot.
    std::map<std::string, double> loudness;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(testing::sourceDir()) / "content")) {
        if (entry.path().extension() != ".sfx") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto clip = decoded(synthesiseEffect(text, entry.path().string()));
        const double level = loudestMoment(clip->samples());
        EXPECT_LT(level, -5.0) << entry.path();
        if (entry.path().string().find("/packages/") != std::string::npos)
            loudness[entry.path().stem().string()] = level;
    }
    double quietestShot = 0, loudestStep = -100;
    int shots = 0, steps = 0;
    for (const auto& [name, level] : loudness) {
        if (name.ends_with("Shot")) {
            quietestShot = std::min(quietestShot, level);
            ++shots;
        }
        if (name.starts_with("Footstep")) {
            loudestStep = std::max(loudestStep, level);
            ++steps;
        }
    }
    ASSERT_GE(shots, 10);
    ASSERT_GE(steps, 2);
    EXPECT_LT(loudestStep, quietestShot - 3)
        << "footsteps " << loudestStep << " dB, shots from " << quietestShot;
}

TEST(SourceFormats, FontReferencesBringInTheInstalledFont) {
    const fs::path play = systemFontFolder / "truetype/play/Play-Regular.ttf";
    if (!fs::exists(play)) GTEST_SKIP() << "fonts-play is not installed";
    const SourceFormat* format = sourceFormat("Play.font");
    ASSERT_NE(format, nullptr);
    auto bytes =
        compileSource(*format, "Play.font", "// the typeface\nsystem truetype/play/Play-Regular.ttf\n");
    EXPECT_EQ(bytes.size(), fs::file_size(play));
}

}  // namespace
}  // namespace vexa
