// Replays the committed corpus (the formats' seeds and every input the fuzzers found worth
// keeping, crashes included) through the fuzz harnesses, then a short deterministic run of
// random mutations of the seeds. Under the sanitize preset this finds what the fuzzers find.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "tests/TestPaths.h"
#include "tests/fuzz/Harnesses.h"

namespace vexa::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Harness = int (*)(const std::uint8_t*, std::size_t);

// Runs each fuzz harness as one parameterised test, with the harness table as the list of
// parameters. A test first feeds the harness its seeds, then the files of its corpus folder, and
// last random variants drawn from both. The harness's name ties these together: it picks the
// seeds, the folder and the test's own name. An input passes when the harness returns 0.
struct Target {
    const char* name;
    Harness run;
    int mutations;  ///< how many random variants of the seeds one run tries
};

const Target kTargets[] = {
    {"roomFrames", roomFrames, 20000},  {"gameServerRequest", gameServerRequest, 3000},
    {"loginAnswer", loginAnswer, 2000}, {"package", package, 5000},
    {"mapFile", mapFile, 1000},         {"localeFile", localeFile, 5000},
};

// GoogleTest finds this through the argument's namespace and prints the harness's name for a
// parameter in place of its raw bytes.
void PrintTo(const Target& t, std::ostream* out) { *out << t.name; }

std::vector<Bytes> corpus(const std::string& name) {
    std::vector<Bytes> inputs;
    fs::path folder = fs::path(vexa::testing::sourceDir()) / "tests/fuzz/corpus" / name;
    // A harness with no folder gets an empty list, so it still runs on its seeds and their
    // variants.
    if (!fs::is_directory(folder)) return inputs;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // The directory is listed in no specified order, and the mutation run picks inputs by index,
    // so without the sort a run could not be repeated.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

/// A variant of the input: a few bytes flipped, set to extremes, cut, repeated or spliced.
Bytes mutate(Bytes b, std::mt19937& random) {
    int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        std::size_t at = b.empty() ? 0 : random() % b.size();
        switch (random() % 6) {
            case 0:
                if (!b.empty()) b[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                if (!b.empty()) b[at] = std::array<std::uint8_t, 4>{0, 0x7f, 0x80, 0xff}[random() % 4];
                break;
            case 2:
                // The index is below the size, so this shortens any non-empty input, down to
                // nothing when the index is 0. The edits after it must cope with an empty input.
                b.resize(at);
                break;
            case 3:
                if (!b.empty())
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at),
                             b.begin() + static_cast<std::ptrdiff_t>(at), b.end());
                break;
            case 4:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
                break;
            default:
                // Overwrites up to four bytes and stops at the end: with 6 bytes and index 4, only
                // bytes 4 and 5 change.
                if (b.size() >= 4)
                    for (int k = 0; k < 4 && at + static_cast<std::size_t>(k) < b.size(); ++k)
                        b[at + static_cast<std::size_t>(k)] = 0xff;
        }
        if (b.size() > (1u << 20)) b.resize(1u << 20);
    }
    return b;
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, SeedsCorpusAndMutationsPass) {
    const Target& t = GetParam();
    auto seeds = fuzz::seeds(t.name);
    ASSERT_FALSE(seeds.empty());
    if (const char* out = std::getenv("VEXA_FUZZ_WRITE_SEEDS")) {
        // Writes the seeds as files, to start a fuzzer's corpus from.
        fs::path folder = fs::path(out) / t.name;
        fs::create_directories(folder);
        for (std::size_t i = 0; i < seeds.size(); ++i)
            std::ofstream(folder / fmt::format("seed-{}", i), std::ios::binary)
                .write(reinterpret_cast<const char*>(seeds[i].data()),
                       static_cast<std::streamsize>(seeds[i].size()));
    }
    for (const auto& input : seeds) EXPECT_EQ(t.run(input.data(), input.size()), 0);
    auto found = corpus(t.name);
    for (const auto& input : found) EXPECT_EQ(t.run(input.data(), input.size()), 0);
    std::vector<Bytes> pool = seeds;
    pool.insert(pool.end(), found.begin(), found.end());
    // The fixed seed gives the same variants on each run over the same pool; a new corpus file
    // changes which inputs are drawn.
    std::mt19937 random(20261229);
    for (int i = 0; i < t.mutations; ++i) {
        // The seeds were asserted to be there, so the pool is not empty and the remainder is
        // defined. The variant is made from a copy, which leaves the pool as it was.
        Bytes input = mutate(pool[random() % pool.size()], random);
        EXPECT_EQ(t.run(input.data(), input.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             // GoogleTest takes only letters, digits and underscores here, and the
                             // names must differ from one another.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexa::fuzz
