/*
 * Follows a package from PackageWriter's bytes through Package::fromBytes, the on-disk
 * PackageCache and finally the AssetLibrary that serves a Runtime. The package tests check that
 * intact bytes read back equal and that damaged ones throw PackageError rather than load in part.
 * The cache stores bytes without judging them; damage shows when they are parsed, and the caller
 * then sets the file aside. The last test checks lookup order and what survives when a package is
 * removed.
 */
#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/PackageCache.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {
namespace {

// Three entries of different kinds, small enough to damage at chosen bytes. Assets are looked up
// by file name without folder or extension, so the template is found as Crate.
std::vector<std::uint8_t> samplePackage() {
    PackageWriter w;
    w.add("scenes/Arena.scene", AssetKind::Scene, R"({"objects": [{"name": "Floor"}]})");
    w.add("templates/Crate.tpl", AssetKind::Template, R"({"name": "Crate", "children": [{"name": "Lid"}]})");
    w.add("textures/crate.v2.png", AssetKind::Texture, std::vector<std::uint8_t>{1, 2, 3});
    return w.finish();
}

TEST(Package, ReadsBackWhatWasWritten) {
    auto p = Package::fromBytes("Arena", samplePackage());
    EXPECT_EQ(p->entries().size(), 3u);
    EXPECT_TRUE(p->hasPath("textures/crate.v2.png"));
    const PackageEntry* tex =
        p->find("crate.v2", AssetKind::Texture);  // only the last dot starts the extension
    ASSERT_TRUE(tex);
    EXPECT_EQ(p->bytes(*tex).size(), 3u);
    // The kind is part of the lookup: the right name with another kind finds nothing.
    EXPECT_EQ(p->find("crate.v2", AssetKind::Mesh), nullptr);
    ASSERT_TRUE(p->scene("Arena"));
    EXPECT_EQ(p->sceneNames(), std::vector<std::string>{"Arena"});
    EXPECT_EQ(p->digest().size(), 8u);
}

TEST(Package, RefusesTruncatedCorruptAndForeignFilesWhole) {
    auto good = samplePackage();
    std::vector<std::vector<std::uint8_t>> bad;
    // Cuts lose the last byte, lose half, leave five bytes, or leave nothing at all.
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{5}, std::size_t{0}}) {
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    auto flipped = good;
    // Flips a single bit in the middle, leaving the length and both ends intact.
    flipped[flipped.size() / 2] ^= 0x40;
    bad.push_back(flipped);
    auto foreign = good;
    foreign[0] = 'Z';
    bad.push_back(foreign);
    for (auto& bytes : bad)
        EXPECT_THROW((void)Package::fromBytes("bad", bytes), PackageError) << bytes.size();
}

TEST(Package, ReadsTheDeflatedAndThePlainFormAlike) {
    PackageWriter w;
    w.add("scenes/Arena.scene", AssetKind::Scene, R"({"objects": [{"name": "Floor"}]})");
    std::vector<std::uint8_t> cubes(200000);
    // Six of every seven bytes are 3, so the data deflates well and the size check below, under a
    // quarter of the plain form, has room to spare. The empty entry covers a length of zero.
    for (std::size_t i = 0; i < cubes.size(); ++i) cubes[i] = static_cast<std::uint8_t>(i % 7 == 0 ? i : 3);
    w.add("maps/Arena.map", AssetKind::Bytes, cubes);
    w.add("empty.bin", AssetKind::Bytes, std::vector<std::uint8_t>{});
    const auto deflated = w.finish();
    const auto plain = w.finish(false);
    EXPECT_LT(deflated.size() * 4, plain.size());
    auto a = Package::fromBytes("Arena", deflated);
    auto b = Package::fromBytes("Arena", plain);
    ASSERT_EQ(a->entries().size(), 3u);
    ASSERT_EQ(b->entries().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto x = a->bytes(a->entries()[i]), y = b->bytes(b->entries()[i]);
        EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end())) << a->entries()[i].path;
    }
    ASSERT_TRUE(a->scene("Arena"));
}

// A deflated package that checks out but whose stream or sizes do not match is refused whole,
// before anything the size asks for is allocated.
TEST(Package, RefusesADeflatedPackageWhoseSizesLie) {
    const auto good = samplePackage();
    // The total size stands right after the table, 8 bytes before the stream's two-byte header.
    std::size_t sizeAt = 0;
    // Finds the first 0x78 0xDA, the opening of a zlib stream, and takes the four bytes in front
    // of it as the size field. The search starts past 0, so 0 can mean that nothing was found.
    for (std::size_t i = 10; i + 6 < good.size(); ++i)
        if (good[i + 4] == 0x78 && good[i + 5] == 0xDA) {
            sizeAt = i;
            break;
        }
    ASSERT_NE(sizeAt, 0u);
    // Works on a copy: computes the CRC-32 of everything but the last 8 bytes and stores it, low
    // byte first, in the first four of those. Without this a changed package would fail on its
    // checksum and the size and stream checks would not be reached.
    auto resealed = [](std::vector<std::uint8_t> bytes) {
        const std::size_t body = bytes.size() - 8;
        const auto crc = static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(body)));
        for (int i = 0; i < 4; ++i)
            bytes[body + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        return bytes;
    };
    std::vector<std::vector<std::uint8_t>> bad;
    // Two sizes are too small for the content and two claim about 2 and 4 GiB.
    for (std::uint32_t size : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        auto lie = good;
        for (int i = 0; i < 4; ++i)
            lie[sizeAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
        bad.push_back(resealed(lie));
    }
    auto damaged = good;
    // Changes a byte inside the compressed stream, past its two-byte header, while the size stays
    // true.
    damaged[sizeAt + 8] ^= 0x55;
    bad.push_back(resealed(damaged));
    // Drops the four bytes just before the 8-byte trailer and puts the trailer back, so the stream
    // ends early but the file still has its usual ending.
    auto cut = std::vector<std::uint8_t>(good.begin(), good.end() - 12);
    cut.insert(cut.end(), good.end() - 8, good.end());
    bad.push_back(resealed(cut));
    for (auto& bytes : bad) EXPECT_THROW((void)Package::fromBytes("bad", bytes), PackageError);
    // Resealing an intact package must still load; this shows that the failures above come from
    // the changes and not from the new checksum.
    EXPECT_NO_THROW((void)Package::fromBytes("good", resealed(good)));
}

TEST(PackageCache, KeepsWholePackagesByAddressAndRevisionAndSetsDamagedOnesAside) {
    // The process id keeps test runs at the same time apart, and the removal clears what an
    // earlier process with that id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("vexa-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    PackageCache cache(dir);
    auto bytes = samplePackage();
    EXPECT_FALSE(cache.contains("http://a/Arena", "3"));
    ASSERT_TRUE(cache.write("http://a/Arena", "3", bytes));
    EXPECT_TRUE(cache.contains("http://a/Arena", "3"));
    EXPECT_FALSE(cache.contains("http://b/Arena", "3"));  // same name, another server
    EXPECT_FALSE(cache.contains("http://a/Arena", "4"));
    EXPECT_EQ(*cache.read("http://a/Arena", "3"), bytes);
    // Damage the file on disk: reading it back fails the check, and it is set aside.
    auto damaged = bytes;
    damaged.resize(damaged.size() - 3);
    // Writing again under the same address and revision replaces the file. The write succeeds
    // although the bytes are damaged, so a reader has to parse them to find out.
    ASSERT_TRUE(cache.write("http://a/Arena", "3", damaged));
    EXPECT_THROW((void)Package::fromBytes("Arena", *cache.read("http://a/Arena", "3")), PackageError);
    cache.setAside("http://a/Arena", "3");
    EXPECT_FALSE(cache.contains("http://a/Arena", "3"));
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    std::filesystem::remove_all(dir);
}

// Two games on one machine share the cache and may download the same package at once: both
// writes succeed and what stays is whole.
TEST(PackageCache, WritesOfOnePackageAtOnceAllSucceed) {
    auto dir = std::filesystem::temp_directory_path() / ("vexa-cache-race-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Two cache objects on one directory share no state in memory, as with two separate games;
    // they meet only in the file system.
    PackageCache first(dir), second(dir);
    const auto bytes = samplePackage();
    std::atomic<int> failed{0};
    // Each thread writes the same key 200 times to make overlaps likely. Both may count a failure,
    // so the counter is atomic.
    auto writer = [&](PackageCache& cache) {
        for (int i = 0; i < 200; ++i)
            if (!cache.write("http://a/Arena", "3", bytes)) ++failed;
    };
    std::thread a(writer, std::ref(first)), b(writer, std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(*first.read("http://a/Arena", "3"), bytes);
    std::filesystem::remove_all(dir);
}

TEST(AssetLibrary, FindsScenesAndTemplatesInPackagesBeforeBuiltIns) {
    Runtime runtime(types());
    AssetLoaders loaders;
    addSceneLoaders(loaders, runtime);
    AssetLibrary library(runtime, loaders);
    // The runtime asks the library for scenes by name, so this must come before loadScene.
    runtime.setContent(&library);
    PackageWriter builtIn;
    builtIn.add("Crate.tpl", AssetKind::Template, R"({"name": "Crate", "tag": "builtin"})");
    library.setBuiltIn(Package::fromBytes("builtin", builtIn.finish()));
    Ref<Template> fromBuiltIn = library.findAsset(std::type_index(typeid(Template)), "Crate").as<Template>();
    ASSERT_TRUE(fromBuiltIn);
    EXPECT_EQ(fromBuiltIn->root().tag(), "builtin");
    library.add(Package::fromBytes("Arena", samplePackage()));
    Ref<Template> crate = library.findAsset(std::type_index(typeid(Template)), "Crate").as<Template>();
    ASSERT_TRUE(crate);
    // The built-in Crate has no children and the package's has one, Lid, so the count tells which
    // was found although both share a name.
    EXPECT_EQ(crate->root().childCount(), 1u);
    Object& copy = runtime.instantiate(*crate, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    runtime.loadScene("Arena");
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(runtime.find("Floor"));
    // Unloading the package destroys its assets; the running scene stays.
    library.remove("Arena");
    // The reference turns empty when its template is destroyed, so holders can test it after an
    // unload.
    EXPECT_FALSE(crate);
    EXPECT_TRUE(runtime.find("Floor"));
}

}  // namespace
}  // namespace vexa
