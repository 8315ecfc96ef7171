/*
 * Turns text recipes for effects and music into mono samples, and samples into Ogg Vorbis bytes.
 * Both synthesisers parse their text through SourceText, describe what sounds as Layer values and
 * let render add those into one float buffer. Rendering only adds, so layers may overlap, and
 * normalise sets the final level once everything is mixed. The rendering code divides by
 * frequencies, cutoffs and decay times without testing them, so whoever fills a Layer has to keep
 * these above 0. Encoding is a separate step that works from the finished buffer alone.
 */
#include "tools/content/SoundSource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <vorbis/vorbisenc.h>

#include "tools/content/SourceText.h"

namespace vexa {

namespace {

constexpr double pi = 3.14159265358979323846;
/// Every sound fades in over at least this long, so that no layer starts with a click.
constexpr double shortestAttack = 0.001;

enum class Wave : std::uint8_t { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind : std::uint8_t { None, Lowpass, Highpass, Bandpass };

/// One sounding part of a recipe: a wave with its pitch sweep, envelope and filter.
struct Layer {
    Wave wave = Wave::Sine;
    // Both ends must be above 0, because the sweep multiplies by powers of freq1 / freq0. Noise
    // sounds the same whatever they are.
    double freq0 = 440, freq1 = 440;  ///< Hz, swept exponentially over the layer
    double gain = 1;
    double start = 0;                              ///< seconds
    double attack = 0.005, hold = 0, decay = 0.2;  ///< seconds; the decay falls to silence
    FilterKind filter = FilterKind::None;
    // Read only when a filter is set.
    double cutoff0 = 1000, cutoff1 = 1000;  ///< Hz
    // Higher values ring more around the cutoff; the filter treats anything below 0.1 as 0.1.
    double resonance = 0.7;
    std::uint32_t seed = 1;

    // Leaves out the start, so a layer ends at start + length().
    double length() const { return attack + hold + decay; }
};

// Rises linearly over the attack, stays at 1 for the hold, then falls along a squared curve that
// flattens towards silence. With attack 0.005, hold 0 and decay 0.2, time 0.105 is halfway through
// the decay: d is 0.5 and the level 0.25.
double envelope(const Layer& l, double t) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.hold) return 1;
    double d = (t - l.hold) / l.decay;
    return d >= 1 ? 0 : (1 - d) * (1 - d);
}

/// The correction that takes the corners off a stepped wave, so that high notes do not alias.
double polyBlep(double phase, double step) {
    // Just after the jump, the correction climbs from -1 at phase 0 to 0 one step later. A saw
    // restarting at -1 thus yields -1 - (-1) = 0, the middle of its jump.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    // Just before the jump, t runs from -1 to 0, so the result, (t + 1) squared, grows from 0
    // towards 1.
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

/// A two-pole state-variable filter, stable at any cutoff below the Nyquist limit.
struct Filter {
    // State carried from sample to sample, so each layer needs its own Filter and must feed it
    // samples in order.
    double ic1 = 0, ic2 = 0;
    double process(double in, double cutoff, double resonance, FilterKind kind, int rate) {
        // The tangent grows without bound as the cutoff nears half the sample rate, so the cutoff
        // is held to 45% of the rate, 19845 Hz at 44100.
        double g = std::tan(pi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
        // A resonance of 0 is a legal setting; the floor keeps the division finite, with k at most
        // 10.
        double k = 1 / std::max(resonance, 0.1);
        double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = in - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        // Both states advance whichever output is picked below, and v1 and v2 must be computed
        // from the old ones first.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case FilterKind::Lowpass:
                return v2;
            case FilterKind::Highpass:
                return in - k * v1 - v2;
            case FilterKind::Bandpass:
                return v1;
            case FilterKind::None:
                break;
        }
        return in;
    }
};

/// Adds a layer into `out`; with `wrap`, what runs past the end continues at the start.
void render(const Layer& l, std::vector<float>& out, int rate, bool wrap) {
    auto count = static_cast<std::size_t>(l.length() * rate);
    // Rounding, not truncating, puts a start derived from whole samples back on exactly that
    // sample despite floating-point error.
    auto first = static_cast<std::size_t>(std::llround(l.start * rate));
    // Counted in cycles, from 0 up to 1. It is accumulated per sample instead of derived from t,
    // so the wave stays continuous while its pitch sweeps.
    double phase = 0;
    Filter filter;
    // The generator below would stay at 0 forever once it held 0. Adding 1 gives seed 0, which the
    // first step of a drum pattern passes, a working start.
    std::uint32_t noise = l.seed * 2654435761u + 1;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        // Positions only grow, so without wrapping nothing later can land in the buffer either.
        // With it, a layer longer than the buffer goes round and adds onto itself: in 100 samples,
        // position 250 lands at 50. An empty buffer must stop here, before the modulo.
        if (at >= out.size()) {
            if (!wrap || out.empty()) break;
            at %= out.size();
        }
        double t = static_cast<double>(i) / rate;
        double along = l.length() > 0 ? t / l.length() : 0;
        // Equal times give equal pitch ratios: a sweep from 160 to 42 Hz passes about 82 Hz at its
        // midpoint, not 101.
        double freq = l.freq0 * std::pow(l.freq1 / l.freq0, along);
        // Half a cycle per sample is the highest pitch the sample rate can carry.
        double step = std::min(freq / rate, 0.5);
        double v = 0;
        switch (l.wave) {
            case Wave::Sine:
                v = std::sin(2 * pi * phase);
                break;
            case Wave::Square:
                // A square jumps up at phase 0 and down at 0.5. The second correction is therefore
                // shifted by half a cycle and subtracted.
                v = (phase < 0.5 ? 1 : -1) + polyBlep(phase, step) -
                    polyBlep(std::fmod(phase + 0.5, 1.0), step);
                break;
            case Wave::Saw:
                v = 2 * phase - 1 - polyBlep(phase, step);
                break;
            case Wave::Triangle:
                // A triangle has corners but no jumps, so it takes no correction: it runs from -1
                // at phase 0 to 1 at 0.5 and back.
                v = 1 - 4 * std::abs(phase - 0.5);
                break;
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                v = noise / 2147483648.0 - 1;
                break;
        }
        phase += step;
        phase -= std::floor(phase);
        // The cutoff ratio may only be computed with a filter set: unfiltered drum layers carry a
        // cutoff of 0, which would make it 0 / 0.
        if (l.filter != FilterKind::None) {
            double cutoff = l.cutoff0 * std::pow(l.cutoff1 / l.cutoff0, along);
            v = filter.process(v, cutoff, l.resonance, l.filter, rate);
        }
        // The envelope comes after the filter, so the filter's ringing fades out with the wave.
        out[at] += static_cast<float>(v * l.gain * envelope(l, t));
    }
}

/// Scales a sound so that its loudest sample reaches `target` (the synthesiser's peak unless the
/// source asks for a quieter one).
void normalise(SoundBuffer& sound, const SourceText& src, const SourceLine& where, float target = synthPeak) {
    // Quiet sounds are raised as well as loud ones lowered: for a target of 0.8, a peak of 1.6
    // gives a factor of 0.5 and a peak of 0.2 a factor of 4.
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::abs(s));
    // Dividing by a peak this small would give infinity or blow rounding residue up to full level.
    // `where` only supplies the line to name in the error.
    if (peak < 1e-6f) src.fail(where, "the sound is silent");
    float scale = target / peak;
    for (float& s : sound.samples) s *= scale;
}

std::optional<Wave> waveByName(std::string_view w) {
    static const std::map<std::string_view, Wave> waves = {{"sine", Wave::Sine},
                                                           {"square", Wave::Square},
                                                           {"saw", Wave::Saw},
                                                           {"triangle", Wave::Triangle},
                                                           {"noise", Wave::Noise}};
    auto it = waves.find(w);
    if (it == waves.end()) return std::nullopt;
    return it->second;
}

/// Reads `layer WAVE [FREQ[->FREQ]] options...`.
Layer readLayer(const SourceText& src, const SourceLine& line, std::uint32_t seed) {
    src.need(line, 2, "layer WAVE FREQUENCY ...");
    Layer l;
    l.seed = seed;
    auto wave = waveByName(line.words[1]);
    if (!wave)
        src.fail(line,
                 fmt::format("unknown wave \"{}\" (sine, square, saw, triangle, noise)", line.words[1]));
    l.wave = *wave;
    std::size_t options = 2;
    // Noise has no pitch, so its options start one word earlier: `layer noise decay 0.1` against
    // `layer sine 440 decay 0.1`.
    if (l.wave != Wave::Noise) {
        std::tie(l.freq0, l.freq1) = src.range(line, 2);
        if (l.freq0 <= 0 || l.freq1 <= 0) src.fail(line, "a frequency must be above 0");
        options = 3;
    }
    static const std::map<std::string_view, FilterKind> filters = {{"lowpass", FilterKind::Lowpass},
                                                                   {"highpass", FilterKind::Highpass},
                                                                   {"bandpass", FilterKind::Bandpass}};
    // Options are pairs of key and value in any order, and a repeated key replaces the earlier
    // value. Filters are looked up first because their value may be a sweep, as in `lowpass
    // 3000->500`, while the other settings take a single number.
    for (std::size_t i = options; i < line.words.size(); i += 2) {
        const std::string& key = line.words[i];
        if (i + 1 >= line.words.size()) src.fail(line, fmt::format("\"{}\" needs a value", key));
        if (auto f = filters.find(key); f != filters.end()) {
            l.filter = f->second;
            std::tie(l.cutoff0, l.cutoff1) = src.range(line, i + 1);
            if (l.cutoff0 <= 0 || l.cutoff1 <= 0) src.fail(line, "a cutoff must be above 0");
            continue;
        }
        double v = src.number(line, i + 1);
        if (key == "gain")
            l.gain = v;
        else if (key == "at")
            l.start = v;
        else if (key == "attack")
            l.attack = v;
        else if (key == "hold")
            l.hold = v;
        else if (key == "decay")
            l.decay = v;
        else if (key == "q")
            l.resonance = v;
        else
            src.fail(line, fmt::format("unknown layer setting \"{}\"", key));
        // A negative gain is allowed and turns the wave upside down.
        if (v < 0 && key != "gain") src.fail(line, fmt::format("{} cannot be negative", key));
    }
    // The envelope divides by the decay, so `decay 0` has to become a short fade here. This must
    // come before the length check, which should see the final times.
    l.attack = std::max(l.attack, shortestAttack);
    l.decay = std::max(l.decay, shortestAttack);
    if (l.start + l.length() > 60) src.fail(line, "an effect lasts at most 60 seconds");
    return l;
}

// Music --------------------------------------------------------------------------------------------

/// A note name such as "a4", "c#5" or "eb3" as a MIDI number.
std::optional<int> noteNumber(std::string_view w) {
    static const std::map<char, int> names = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                              {'g', 7}, {'a', 9}, {'b', 11}};
    if (w.size() < 2) return std::nullopt;
    auto it = names.find(static_cast<char>(std::tolower(static_cast<unsigned char>(w[0]))));
    if (it == names.end()) return std::nullopt;
    int semitone = it->second;
    std::size_t i = 1;
    // A 'b' is a flat only when an octave digit can still follow, so "eb3" is e flat while "eb" is
    // refused below.
    if (w[i] == '#')
        ++semitone, ++i;
    else if (w[i] == 'b' && w.size() > 2)
        --semitone, ++i;
    if (i + 1 != w.size() || w[i] < '0' || w[i] > '8') return std::nullopt;
    // "a4" gives 12 * 5 + 9 = 69 and "eb3" gives 12 * 4 + 3 = 51. A "cb4" comes out as 59, the
    // same as "b3".
    return 12 * (w[i] - '0' + 1) + semitone;
}

// Equal temperament around note 69 at 440 Hz; twelve notes down, 57 gives 220.
double frequency(int note) { return 440 * std::pow(2.0, (note - 69) / 12.0); }

/// A chord written as its root with "m" for minor and "7" for a seventh: "Am", "F", "G7".
struct Chord {
    int root = 57;  ///< MIDI number in the third octave
    bool minor = false;
    bool seventh = false;
    int tone(char degree) const {
        switch (degree) {
            case '1':
                return root;
            case '3':
                return root + (minor ? 3 : 4);
            case '5':
                return root + 7;
            case '7':
                // Without a seventh, degree 7 falls back to the octave, so one bass pattern fits
                // every chord.
                return root + (seventh ? 10 : 12);
            case '8':
                return root + 12;
            default:
                return root;
        }
    }
};

std::optional<Chord> chordByName(std::string_view w) {
    if (w.empty()) return std::nullopt;
    std::string name(1, static_cast<char>(std::tolower(static_cast<unsigned char>(w[0]))));
    std::size_t i = 1;
    if (i < w.size() && (w[i] == '#' || w[i] == 'b')) name += w[i++];
    // Borrowing the note parser with a fixed octave puts "Am" at 45, or 110 Hz. "Bb" becomes
    // "bb2", whose second b is read as the flat.
    auto n = noteNumber(name + "2");
    if (!n) return std::nullopt;
    Chord c{*n, false, false};
    // The order is fixed: "Am7" is accepted, while "A7m" leaves an m over and is refused.
    if (i < w.size() && w[i] == 'm') c.minor = true, ++i;
    if (i < w.size() && w[i] == '7') c.seventh = true, ++i;
    if (i != w.size()) return std::nullopt;
    return c;
}

/// The settings and patterns of a music source.
struct Song {
    double tempo = 120;
    // 0 stands for "not given", which readSong refuses.
    int bars = 0;
    int steps = 16;
    std::vector<Chord> chords;
    std::map<std::string, std::string> drums;  ///< pattern of 'x', 'o' and '.' by drum
    std::string bass;                          ///< chord degrees, '-' holds, '.' rests
    std::vector<std::string> tune;             ///< note names, '-' holds, '.' rests
    Wave lead = Wave::Square;
    bool pad = true;
};

/// Seconds from a step to the next sounded one: '-' continues a note.
template <class Steps>
int heldSteps(const Steps& steps, std::size_t at, std::size_t count) {
    // The result counts steps, including the one the note starts on: in "1--." the note at step 0
    // holds for 3. `steps` wraps round the pattern, so a note near its end can continue into its
    // start, and `count`, the pattern's length, bounds the search.
    int n = 1;
    while (n < static_cast<int>(count) && steps(at + static_cast<std::size_t>(n)) == "-") ++n;
    return n;
}

// Mixes one hit straight into `out`, starting at `at` seconds, with wrapping so that a late hit
// rings into the start of the loop. A name outside the four below adds nothing; readSong lets only
// those through.
void addDrum(const std::string& drum, double at, double gain, std::uint32_t seed, std::vector<float>& out) {
    auto layer = [&](Wave w, double f0, double f1, double g, double decay, FilterKind filter, double cutoff) {
        Layer l;
        l.wave = w;
        l.freq0 = f0;
        l.freq1 = f1;
        l.gain = g * gain;
        l.start = at;
        l.attack = shortestAttack;
        l.decay = decay;
        l.filter = filter;
        l.cutoff0 = l.cutoff1 = cutoff;
        l.seed = seed;
        render(l, out, synthRate, true);
    };
    if (drum == "kick") {
        // A falling sine makes the body, and a few milliseconds of noise on top make the knock of
        // the beater.
        layer(Wave::Sine, 160, 42, 1.0, 0.30, FilterKind::None, 0);
        layer(Wave::Noise, 1, 1, 0.25, 0.008, FilterKind::Lowpass, 3000);
    } else if (drum == "snare") {
        layer(Wave::Noise, 1, 1, 0.5, 0.17, FilterKind::Highpass, 1400);
        layer(Wave::Triangle, 200, 160, 0.45, 0.09, FilterKind::None, 0);
    } else if (drum == "hat") {
        layer(Wave::Noise, 1, 1, 0.22, 0.045, FilterKind::Highpass, 7000);
    } else if (drum == "openhat") {
        layer(Wave::Noise, 1, 1, 0.18, 0.22, FilterKind::Highpass, 6000);
    }
}

Song readSong(const SourceText& src) {
    Song song;
    for (const SourceLine& line : src.lines()) {
        const std::string& what = line.words[0];
        if (what == "tempo") {
            song.tempo = src.number(line, 1);
            if (song.tempo < 40 || song.tempo > 240) src.fail(line, "the tempo is 40 to 240 beats a minute");
        } else if (what == "bars") {
            song.bars = src.integer(line, 1);
            if (song.bars < 1 || song.bars > 512) src.fail(line, "a loop has 1 to 512 bars");
        } else if (what == "steps") {
            song.steps = src.integer(line, 1);
            if (song.steps < 1 || song.steps > 64) src.fail(line, "a bar has 1 to 64 steps");
        } else if (what == "chords") {
            src.need(line, 2, "chords NAME...");
            for (std::size_t i = 1; i < line.words.size(); ++i) {
                auto c = chordByName(line.words[i]);
                if (!c)
                    src.fail(line, fmt::format("\"{}\" is not a chord such as Am, F or G7", line.words[i]));
                song.chords.push_back(*c);
            }
        } else if (what == "kick" || what == "snare" || what == "hat" || what == "openhat") {
            src.need(line, 2, what + " PATTERN");
            std::string pattern;
            // Words are joined, so spaces may group a pattern for reading, as in "x... x...".
            for (std::size_t i = 1; i < line.words.size(); ++i) pattern += line.words[i];
            if (pattern.find_first_not_of("xo.") != std::string::npos)
                src.fail(line, "a drum pattern has only x (hit), o (soft hit) and . (rest)");
            // A second line for the same drum replaces the first, whereas repeated bass, tune and
            // chords lines add to what is there.
            song.drums[what] = pattern;
        } else if (what == "bass") {
            src.need(line, 2, "bass PATTERN");
            for (std::size_t i = 1; i < line.words.size(); ++i) song.bass += line.words[i];
            if (song.bass.find_first_not_of("13578.-") != std::string::npos)
                src.fail(line, "a bass pattern has chord tones 1 3 5 7 8, - (hold) and . (rest)");
        } else if (what == "tune") {
            src.need(line, 2, "tune NOTE...");
            for (std::size_t i = 1; i < line.words.size(); ++i) {
                const std::string& w = line.words[i];
                // Checking each note here lets composeMusic dereference noteNumber's result
                // without testing it.
                if (w != "." && w != "-" && !noteNumber(w))
                    src.fail(line, fmt::format("\"{}\" is not a note such as a4, c#5, . or -", w));
                song.tune.push_back(w);
            }
        } else if (what == "lead") {
            // Noise is refused because a tune needs pitch.
            auto w = waveByName(line.words.size() > 1 ? line.words[1] : "");
            if (!w || *w == Wave::Noise) src.fail(line, "the lead is sine, square, saw or triangle");
            song.lead = *w;
        } else if (what == "pad") {
            song.pad = line.words.size() < 2 || line.words[1] != "off";
        } else {
            src.fail(line, fmt::format("unknown music setting \"{}\"", what));
        }
    }
    SourceLine end{src.lines().empty() ? 1 : src.lines().back().number, "", {}};
    if (song.bars == 0) src.fail(end, "a loop needs \"bars N\"");
    // Chords are picked by a remainder of their count, which must not be 0.
    if (song.chords.empty()) src.fail(end, "a loop needs \"chords\"");
    return song;
}

}  // namespace

SoundBuffer synthesiseEffect(std::string_view text, const std::string& file) {
    SourceText src(file, text);
    std::vector<Layer> layers;
    std::optional<double> length;
    double peak = synthPeak;
    bool loop = false;
    for (const SourceLine& line : src.lines()) {
        if (line.words[0] == "layer") {
            // The line number as seed gives noise layers on different lines different noise, yet
            // the same text renders the same each time.
            layers.push_back(readLayer(src, line, static_cast<std::uint32_t>(line.number)));
        } else if (line.words[0] == "length") {
            length = src.number(line, 1);
            if (*length <= 0 || *length > 60)
                src.fail(line, "an effect lasts more than 0 and at most 60 seconds");
        } else if (line.words[0] == "peak") {
            peak = src.number(line, 1);
            // synthPeak is a float slightly above 0.8, so a written `peak 0.8` passes.
            if (peak <= 0 || peak > synthPeak)
                src.fail(line, fmt::format("an effect peaks above 0 and at most at {}", synthPeak));
        } else if (line.words[0] == "loop") {
            loop = true;
        } else {
            src.fail(line, fmt::format("unknown effect setting \"{}\"", line.words[0]));
        }
    }
    SourceLine end{src.lines().empty() ? 1 : src.lines().back().number, "", {}};
    if (layers.empty()) src.fail(end, "an effect needs at least one \"layer\"");
    if (loop && !length) src.fail(end, "a looping effect needs its \"length\"");
    double total = 0;
    for (const Layer& l : layers) total = std::max(total, l.start + l.length());
    SoundBuffer sound;
    sound.loop = loop;
    // Rounded up to keep the last partial sample. Without `length`, a single layer with attack
    // 0.005 and decay 0.2 needs 9040.5 samples and gets 9041. An explicit length shorter than the
    // layers cuts them off, or wraps them in a loop.
    sound.samples.assign(static_cast<std::size_t>(std::ceil(length.value_or(total) * synthRate)), 0.0f);
    // A looping effect carries what rings past its end over into its start, so it has no seam.
    for (const Layer& l : layers) render(l, sound.samples, synthRate, loop);
    normalise(sound, src, end, static_cast<float>(peak));
    return sound;
}

SoundBuffer composeMusic(std::string_view text, const std::string& file) {
    SourceText src(file, text);
    Song song = readSong(src);
    // Whole samples per step, so that every bar, and the loop, has an exact length.
    double beat = 60.0 / song.tempo;
    // A bar is four beats however many steps divide it. At tempo 120 with 16 steps, a step is
    // 5512.5 samples and becomes 5513.
    auto stepSamples = static_cast<std::size_t>(std::llround(beat * 4 / song.steps * synthRate));
    std::size_t totalSteps = static_cast<std::size_t>(song.bars) * static_cast<std::size_t>(song.steps);
    SoundBuffer sound;
    sound.loop = true;
    sound.samples.assign(totalSteps * stepSamples, 0.0f);
    // Taken back from the rounded count, so that s * step falls on a whole sample and does not
    // drift away from the buffer's length.
    double step = static_cast<double>(stepSamples) / synthRate;
    auto chordAt = [&](std::size_t s) {
        // One chord per bar, starting over when they run out: with four chords, bar index 5 takes
        // chord 1.
        return song.chords[(s / static_cast<std::size_t>(song.steps)) % song.chords.size()];
    };

    for (const auto& [drum, pattern] : song.drums) {
        for (std::size_t s = 0; s < totalSteps; ++s) {
            // A pattern repeats by its own length, not by the bar, so one of 12 steps shifts
            // against a bar of 16.
            char hit = pattern[s % pattern.size()];
            if (hit != '.')
                addDrum(drum, s * step, hit == 'x' ? 1.0 : 0.5, static_cast<std::uint32_t>(s), sound.samples);
        }
    }
    if (!song.bass.empty()) {
        auto at = [&](std::size_t s) { return std::string(1, song.bass[s % song.bass.size()]); };
        for (std::size_t s = 0; s < totalSteps; ++s) {
            std::string degree = at(s);
            // A hold was already counted into the note before it; one that follows a rest stays
            // silent.
            if (degree == "." || degree == "-") continue;
            int held = heldSteps(at, s, song.bass.size());
            Layer l;
            l.wave = Wave::Saw;
            // The chord is the one at the note's first step, so a note held over a bar line keeps
            // its pitch.
            l.freq0 = l.freq1 = frequency(chordAt(s).tone(degree[0]));
            l.gain = 0.55;
            l.start = s * step;
            l.attack = 0.004;
            // Attack, hold and decay together last 0.044 s longer than the held steps, so
            // neighbouring notes overlap a little. Very short steps would make the hold negative,
            // hence the floor at 0.
            l.hold = std::max(0.0, held * step - 0.08);
            l.decay = 0.12;
            l.filter = FilterKind::Lowpass;
            l.cutoff0 = 1600;
            l.cutoff1 = 500;
            l.resonance = 1.1;
            render(l, sound.samples, synthRate, true);
        }
    }
    if (!song.tune.empty()) {
        auto at = [&](std::size_t s) { return song.tune[s % song.tune.size()]; };
        for (std::size_t s = 0; s < totalSteps; ++s) {
            // `at` returns a copy, and binding it to a const reference keeps that copy alive for
            // the loop body.
            const std::string& note = at(s);
            if (note == "." || note == "-") continue;
            int held = heldSteps(at, s, song.tune.size());
            for (int voice = 0; voice < 2; ++voice) {
                // A second voice a little sharp thickens the lead.
                Layer l;
                l.wave = song.lead;
                // At 440 Hz the second voice sounds at 441.76, so the two beat against each other
                // 1.76 times a second.
                l.freq0 = l.freq1 = frequency(*noteNumber(note)) * (voice ? 1.004 : 1.0);
                l.gain = voice ? 0.12 : 0.22;
                l.start = s * step;
                l.attack = 0.01;
                l.hold = std::max(0.0, held * step - 0.06);
                l.decay = 0.18;
                l.filter = FilterKind::Lowpass;
                l.cutoff0 = 4200;
                l.cutoff1 = 2200;
                render(l, sound.samples, synthRate, true);
            }
        }
    }
    if (song.pad) {
        auto steps = static_cast<std::size_t>(song.steps);
        for (std::size_t bar = 0; bar < static_cast<std::size_t>(song.bars); ++bar) {
            Chord c = chordAt(bar * steps);
            for (char degree : std::string("135")) {
                Layer l;
                l.wave = Wave::Triangle;
                // Two octaves above the bass register: the root of Am goes from 45 to 69, which is
                // 440 Hz.
                l.freq0 = l.freq1 = frequency(c.tone(degree) + 24);
                l.gain = 0.07;
                l.start = bar * steps * step;
                l.attack = 0.25;
                // The layer outlasts its bar by 0.3 s, so each chord fades while the next one
                // swells. The shortest bar, at tempo 240, is about 1 s, which keeps this above 0
                // without a floor.
                l.hold = steps * step - 0.35;
                l.decay = 0.4;
                l.filter = FilterKind::Lowpass;
                l.cutoff0 = l.cutoff1 = 2000;
                render(l, sound.samples, synthRate, true);
            }
        }
    }
    // readSong has already refused a source without lines, so back() has one to return.
    normalise(sound, src, SourceLine{src.lines().back().number, "", {}});
    return sound;
}

// The samples go to the encoder in chunks, its packets into an Ogg stream, and the finished pages
// into `out`. `sound.loop` is not read, so the bytes do not tell whether the sound repeats.
std::vector<std::uint8_t> encodeVorbis(const SoundBuffer& sound, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sound.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the bytes of an unchanged sound from differing between runs.
    ogg_stream_init(&stream, 0x56584131);

    std::vector<std::uint8_t> out;
    ogg_page page;
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    // Vorbis needs its three header packets first and in this order. Flushing them afterwards
    // makes the audio begin on a page of its own.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    constexpr std::size_t chunk = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        std::size_t n = std::min(chunk, sound.samples.size() - at);
        // Writing 0 samples tells the encoder that the input is over, so it releases what it still
        // buffers and marks the last packet. An empty sound gets here on the first pass.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy_n(sound.samples.begin() + static_cast<long>(at), n, buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is requested here, because the bitrate manager hands the packets out
            // below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Reached with n at 0, this ends the outer loop even if no page carried the end mark.
        if (n == 0 && !ended) {
            // Whatever the stream still holds goes out as the last page.
            while (ogg_stream_flush(&stream, &page) != 0) writePage();
            ended = true;
        }
    }
    // The block and the DSP state refer to the settings in `info`, so `info` is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace vexa
