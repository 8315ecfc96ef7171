#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/PackageCache.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {
namespace {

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
    EXPECT_EQ(p->find("crate.v2", AssetKind::Mesh), nullptr);
    ASSERT_TRUE(p->scene("Arena"));
    EXPECT_EQ(p->sceneNames(), std::vector<std::string>{"Arena"});
    EXPECT_EQ(p->digest().size(), 8u);
}

TEST(Package, RefusesTruncatedCorruptAndForeignFilesWhole) {
    auto good = samplePackage();
    std::vector<std::vector<std::uint8_t>> bad;
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{5}, std::size_t{0}}) {
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    auto flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    bad.push_back(flipped);
    auto foreign = good;
    foreign[0] = 'Z';
    bad.push_back(foreign);
    for (auto& bytes : bad)
        EXPECT_THROW((void)Package::fromBytes("bad", bytes), PackageError) << bytes.size();
}

TEST(PackageCache, KeepsWholePackagesByAddressAndRevisionAndSetsDamagedOnesAside) {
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
    ASSERT_TRUE(cache.write("http://a/Arena", "3", damaged));
    EXPECT_THROW((void)Package::fromBytes("Arena", *cache.read("http://a/Arena", "3")), PackageError);
    cache.setAside("http://a/Arena", "3");
    EXPECT_FALSE(cache.contains("http://a/Arena", "3"));
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(AssetLibrary, FindsScenesAndTemplatesInPackagesBeforeBuiltIns) {
    Runtime runtime(types());
    AssetLoaders loaders;
    addSceneLoaders(loaders, runtime);
    AssetLibrary library(runtime, loaders);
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
    EXPECT_EQ(crate->root().childCount(), 1u);
    Object& copy = runtime.instantiate(*crate, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    runtime.loadScene("Arena");
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(runtime.find("Floor"));
    // Unloading the package destroys its assets; the running scene stays.
    library.remove("Arena");
    EXPECT_FALSE(crate);
    EXPECT_TRUE(runtime.find("Floor"));
}

}  // namespace
}  // namespace vexa
