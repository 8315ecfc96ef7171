/*
 * Runs the content compiler on small source trees in a temporary folder and checks the packages,
 * revisions and error messages it produces. A test writes sources, compiles, then opens the
 * resulting package files or searches the reported errors. The compile helper makes a new compiler
 * for each build, so a later build learns about the earlier one from the output folder. A derived
 * fixture adds the types and block templates that map scripts need to become levels. The type
 * registry is shared by the whole process, while loaders, runtime and folders belong to a single
 * test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/navigation/NavComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "game/world/Registration.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFile.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Ui.h"
#include "tools/content/ContentCompiler.h"
#include "tools/content/ModelPicture.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// A component made for these tests, with a plain number, a reference that must be set and two
// references that may stay empty.
class Lantern : public Component {
public:
    static void describe(Type<Lantern>& type) {
        // The trailing true marks a reference as optional. Without it an unset reference fails the
        // build, as the "Lantern.glass is not set" case below relies on; brightness has a default
        // and may be left out.
        type.field("brightness", &Lantern::brightness)
            .field("glass", &Lantern::glass)
            .field("spare", &Lantern::spare, true)
            .field("look", &Lantern::look, true);
    }
    float brightness = 1;
    Ref<Object> glass;
    Ref<Object> spare;
    Ref<Template> look;
};

class Compiler : public ::testing::Test {
protected:
    Compiler() {
        // The registry outlives the fixture, so the class may already be there from an earlier
        // test.
        if (!types().find<Lantern>()) types().add<Lantern>("Lantern");
        addSceneLoaders(loaders, runtime);
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("vexa-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run could make a build count as unchanged, or leave a package
        // where the test expects none.
        fs::remove_all(root);
    }
    ~Compiler() override { fs::remove_all(root); }
    // Paths are relative to the source folder, and missing parent folders are made. Writing the
    // same path again replaces the file, which is how the tests change an input between builds.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / "src" / path).parent_path());
        std::ofstream(root / "src" / path) << text;
    }
    // No runtime is passed here, so a test whose sources need one has to call the compiler itself,
    // as the sprite sheet test does.
    ContentCompiler::Result compile() {
        ContentCompiler compiler(types(), loaders);
        return compiler.run({.source = root / "src", .output = root / "out"});
    }
    // Declared before the loaders that are set up with it, so it is destroyed after them.
    Runtime runtime{types(), {.playing = false}};
    AssetLoaders loaders;
    fs::path root;
};

TEST_F(Compiler, BuildsPackagesWithExtendedTemplatesAndStyles) {
    write("styles.json", R"({"bright": {"type": "Lantern", "brightness": 5}})");
    write("packages/Lamps/Base.tpl",
          R"({"name": "Base", "components": [{"type": "Lantern", "glass": "Glass"}],
        "children": [{"name": "Glass"}]})");
    // Tall's Lantern entry merges with the one inherited from Base: brightness 5 comes from the
    // style, while glass keeps Base's value. The comment at the top of the text also shows that
    // sources may contain comments.
    write("packages/Lamps/Tall.tpl", R"(// taller, brighter
        {"extends": "Base", "name": "Tall", "components": [{"type": "Lantern", "style": "bright"}],
         "children": [{"name": "Pole"}]})");
    // The scene lies in another package than the template it names, so "Tall" has to be found
    // across packages. Its object reference is a path from the top of the scene.
    write("builtin/Entry.scene", R"({"objects": [{"name": "Hall", "children": [{"name": "Lamp",
        "components": [{"type": "Lantern", "glass": "Hall/Lamp", "look": "Tall"}]}]}]})");
    auto result = compile();
    ASSERT_TRUE(result.ok()) << result.errors.front();
    // One package for Lamps and one for builtin; the styles file makes none of its own.
    EXPECT_EQ(result.written.size(), 2u);
    std::ifstream in(root / "out" / "Lamps.vxp", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto package = Package::fromBytes("Lamps", bytes);
    auto tall = package->load("Tall", AssetKind::Template, loaders).as<Template>();
    ASSERT_TRUE(tall);
    auto lantern = tall->root().getComponent<Lantern>();
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->brightness, 5.0f);
    // The inherited reference must lead to Tall's own copy of Glass, not to the object in Base.
    EXPECT_EQ(lantern->glass.tryGet(), tall->root().findChild("Glass"));
    // Glass comes from Base and Pole from Tall: children are added to the inherited ones, not put
    // in their place.
    EXPECT_EQ(tall->root().childCount(), 2u);
    // Unchanged inputs write nothing.
    auto again = compile();
    EXPECT_TRUE(again.written.empty());
    EXPECT_EQ(again.unchanged.size(), 2u);
}

TEST_F(Compiler, APackageThatCannotBeWrittenFailsTheBuild) {
    write("packages/Lamps/Base.tpl", R"({"name": "Base"})");
    // The output lies under a plain file, so no folder can be made there.
    fs::create_directories(root);
    std::ofstream(root / "out") << "not a folder";
    auto result = compile();
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.written.empty());
    ASSERT_FALSE(result.errors.empty());
    // The message has to name the package file that could not be written.
    EXPECT_NE(result.errors.front().find("Lamps.vxp"), std::string::npos) << result.errors.front();
}

// Each scene holds one mistake, and the first error must name both the file and the given text.
TEST_F(Compiler, ReportsEachProblemWithItsFileAndPlace) {
    struct Case {
        const char* scene;
        const char* expect;
    };
    // The misspelled names are the mistakes under test and must stay as they are. The last scene
    // is broken JSON, with a comma missing on its second line, so its place is given as line "2:"
    // rather than as a path of keys.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Lanterne"}]}]})",
         "objects[0].components[0]: unknown class \"Lanterne\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lantern", "glass": "A", "colour": 1}]}]})",
         "Lantern has no field \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lantern", "glass": "A", "brightness": "high"}]}]})",
         "objects[0].components[0].brightness: expected number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lantern", "glass": "A/Nope"}]}]})",
         "no object \"A/Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lantern"}]}]})", "Lantern.glass is not set"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lantern", "glass": "A", "look": "Missing"}]}]})",
         "no asset \"Missing\""},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "unknown object key \"positon\""},
        {"{\"objects\": [\n  {\"name\": \"A\" \"B\"}\n]}", "2:"},
    };
    for (const Case& c : cases) {
        // Clearing the whole root also removes the output, so a package found after the build
        // could only come from this case.
        fs::remove_all(root);
        write("builtin/Bad.scene", c.scene);
        auto result = compile();
        ASSERT_FALSE(result.ok()) << c.scene;
        EXPECT_NE(result.errors.front().find("Bad.scene"), std::string::npos) << result.errors.front();
        EXPECT_NE(result.errors.front().find(c.expect), std::string::npos) << result.errors.front();
        // A build with an error must not leave a package behind for the faulty sources.
        EXPECT_FALSE(fs::exists(root / "out" / "builtin.vxp"));
    }
}

TEST_F(Compiler, AButtonThatCallsOnClickOnItsOwnObjectIsReported) {
    if (!types().find<UIButton>()) registerUiTypes(types());
    // The style carries the component's type, so an entry that names just the style is still a
    // button. The first case uses this to check that the rule is applied after styles are filled
    // in.
    write("styles.json", R"({"press": {"type": "UIButton"}})");
    struct Case {
        const char* path;
        const char* text;
        const char* place;  ///< where the problem is reported; none when the tree is sound
    };
    // In a template "." is the root object and a name leads to a child; in a scene the path starts
    // at the top. In the second case "." is therefore the parent Row, whose Shut call is fine, and
    // the second handler, on Cell itself, is the one reported.
    const Case cases[] = {
        {"builtin/Row.tpl",
         R"({"name": "Row", "components": [{"type": "UICollider"},
             {"style": "press", "onClick": [{"target": ".", "method": "OnClick"}]}]})",
         "Row.components[1].onClick[0]"},
        {"builtin/Row.tpl",
         R"({"name": "Row", "children": [{"name": "Cell", "components": [{"type": "UICollider"},
             {"type": "UIButton", "onClick": [{"target": ".", "method": "Shut"},
                                              {"target": "Cell", "method": "OnClick"}]}]}]})",
         "Row/Cell.components[1].onClick[1]"},
        {"builtin/Hall.scene",
         R"({"objects": [{"name": "Hall", "children": [{"name": "Door", "components": [
             {"type": "UIButton", "onClick": [{"target": "Hall/Door", "method": "OnClick"}]}]}]}]})",
         "objects[0]/Door.components[0].onClick[0]"},
        // Calling "OnClick" on another object, here the parent, is one call per click.
        {"builtin/Row.tpl",
         R"({"name": "Row", "children": [{"name": "Cell", "components": [{"type": "UICollider"},
             {"type": "UIButton", "onClick": [{"target": ".", "method": "OnClick"}]}]}]})",
         nullptr},
    };
    for (const Case& c : cases) {
        // The cases use different file names, so a scene or template from the previous case would
        // otherwise be compiled along. The styles file lies outside this folder and stays.
        fs::remove_all(root / "src" / "builtin");
        write(c.path, c.text);
        auto result = compile();
        if (!c.place) {
            EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
            // A sound tree has no error to look at, so the checks on the first error are skipped.
            continue;
        }
        ASSERT_FALSE(result.ok()) << c.text;
        const std::string& error = result.errors.front();
        EXPECT_NE(error.find(fs::path(c.path).filename().string()), std::string::npos) << error;
        EXPECT_NE(
            error.find(std::string(c.place) + ": a button's click handler that calls \"OnClick\" on its "
                                              "own object runs twice"),
            std::string::npos)
            << error;
    }
}

TEST_F(Compiler, AnAssetThatItsLoaderRefusesFailsTheBuild) {
    loaders.add(AssetKind::Clip, std::type_index(typeid(Template)),
                [](const std::string&, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    // Emptiness is tested first because reading byte 0 of an empty span is
                    // undefined. "{}" passes, while "wave" starts with another character and
                    // throws.
                    if (bytes.empty() || bytes[0] != '{') throw std::runtime_error("1:1: not a clip");
                    return std::make_unique<Asset>("clip");
                });
    write("packages/Moves/wave.clip", "{}");
    write("packages/Moves/broken.clip", "wave");
    auto result = compile();
    // Exactly one error means the good clip beside the broken one is not blamed. The loader's own
    // message must follow the file's name.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("broken.clip: 1:1: not a clip"), std::string::npos) << result.errors[0];
}

TEST_F(Compiler, TheRevisionOfThePackagesChangesWithAnyOfThem) {
    write("builtin/en_US.txt", "key;English\nyes;Yes\n");
    write("packages/Lamps/Base.tpl", R"({"name": "Base"})");
    // Reads the number from disk. If the file is missing the result stays 0, which cannot equal a
    // revision that was checked to be above 1.
    auto revisionFile = [&] {
        std::ifstream in(root / "out" / ContentCompiler::revisionFile);
        int value = 0;
        in >> value;
        return value;
    };
    const auto first = compile();
    ASSERT_TRUE(first.ok()) << first.errors.front();
    EXPECT_GT(first.revision, 1);
    EXPECT_EQ(revisionFile(), first.revision);
    // The revision depends on the content, not on how often the compiler has run.
    EXPECT_EQ(compile().revision, first.revision) << "nothing changed";
    // Only Lamps changes here while builtin stays the same, yet the shared revision must move.
    write("packages/Lamps/Base.tpl", R"({"name": "Base", "children": [{"name": "Glass"}]})");
    const auto second = compile();
    EXPECT_NE(second.revision, first.revision);
    EXPECT_EQ(revisionFile(), second.revision);
}

TEST_F(Compiler, AKeyThatOneLocaleLacksFailsTheBuild) {
    // The key in quotes here and the bare one in the Russian file must count as the same key, and
    // the Russian lines end in carriage returns. Neither difference may be reported, which leaves
    // "help" as the single missing key.
    write("builtin/en_US.txt", "key;English\nyes;Yes\n\"quoted\";Q\nhelp;Help\n");
    write("builtin/ru_RU.txt", "key;Russian\r\nyes;Da\r\nquoted;K\r\n");
    write("builtin/notes.txt", "key;Other\nonly_here;x\n");  // not a locale: not compared
    auto result = compile();
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("ru_RU.txt: lacks the text key \"help\" that en_US.txt sets"),
              std::string::npos)
        << result.errors[0];
    EXPECT_FALSE(fs::exists(root / "out" / "builtin.vxp"));
    // Adding the missing key is enough to make the same folder build.
    write("builtin/ru_RU.txt", "key;Russian\nyes;Da\nquoted;K\nhelp;Pomosch\n");
    result = compile();
    EXPECT_TRUE(result.ok()) << result.errors.front();
}

/// Bakes maps with a cube set of one drawn type, whose chunk meshes collide.
class Levels : public Compiler {
protected:
    Levels() {
        // The type registry lives as long as the process, so only the first fixture fills it.
        static const bool registered = [] {
            // The model test below may already have registered the render types in this process.
            // In this file the other groups are registered here alone, and the static keeps that
            // to one time.
            if (!types().find<SkinnedMeshRenderer>()) registerRenderTypes(types());
            registerPhysicsTypes(types());
            registerNavigationTypes(types());
            map::registerWorldTypes(types());
            return true;
        }();
        (void)registered;
        // The templates form a chain: the cube set names Block, Block names Solid, and Solid has
        // the filter, renderer and collider that the baked chunk mesh is attached to.
        write("builtin/CubeSet.tpl", R"({"name": "CubeSet", "components": [{"type": "CubeGenAssets",
            "blockTemplate": "Block", "blockTypes": [{"atlas": -1}, {"itemId": 4, "atlas": 0}]}]})");
        write("builtin/Block.tpl", R"({"name": "Block", "components": [{"type": "BlockScript",
            "solidTemplate": "Solid"}]})");
        write("builtin/Solid.tpl", R"({"name": "solid", "layer": 8, "components": [{"type": "MeshFilter"},
            {"type": "MeshRenderer"}, {"type": "MeshCollider"}]})");
    }
    // Opens what the last build left on disk, so a check sees the stored package and not just the
    // compiler's report.
    std::unique_ptr<Package> package(const std::string& name) {
        std::ifstream in(root / "out" / (name + ".vxp"), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        return Package::fromBytes(name, bytes);
    }
};

TEST_F(Levels, MapScriptsBakeIntoLevelsOrFailTheBuild) {
    // The first fill is a floor one cube high, from 0, 0, 0 to 15, 0, 15. The second puts four
    // cubes on it, from 6, 1, 6 to 7, 1, 7. Both spawn points are at height 1, just above the
    // floor.
    write(
        "packages/Levels/yard.map",
        "size 16 8 16\nfill 1 0 0 0 15 0 15\nfill 1 6 1 6 7 1 7\nspawn Respawn 3 1 3\nspawn Respawn 9 1 9\n");
    auto result = compile();
    ASSERT_TRUE(result.ok()) << result.errors.front();
    // The new variable hides the fixture's method of the same name, so the call needs this->.
    auto package = this->package("Levels");
    // One map script yields several assets: the map's bytes, a scene, a navigation mesh and a
    // minimap, some with a suffix after the map's name.
    ASSERT_NE(package->find("yard", AssetKind::Bytes), nullptr);
    ASSERT_NE(package->find("yard", AssetKind::Scene), nullptr);
    ASSERT_NE(package->find("yardNavMesh", AssetKind::NavMesh), nullptr);
    EXPECT_NE(package->find("yardMinimap", AssetKind::Texture), nullptr);
    // The scene draws and collides with the saved chunk mesh, keeps its spawn points, and has
    // neither the world nor its chunk blocks that built it.
    const auto sceneBytes = package->bytes(*package->find("yard", AssetKind::Scene));
    const std::string scene(sceneBytes.begin(), sceneBytes.end());
    EXPECT_EQ(scene.find("WorldCubes"), std::string::npos);
    EXPECT_EQ(scene.find("BlockScript"), std::string::npos);
    EXPECT_NE(scene.find("\"Respawn\""), std::string::npos);
    // The scene text refers to the mesh by this name, so the entry in the package and both
    // references must agree to the letter.
    const std::string mesh = "yard_Cubes_Block_0_0_solid0_mesh";
    ASSERT_NE(package->find(mesh, AssetKind::Mesh), nullptr);
    EXPECT_NE(scene.find("\"mesh\":\"" + mesh + "\""), std::string::npos) << scene.substr(0, 400);
    EXPECT_NE(scene.find("\"sharedMesh\":\"" + mesh + "\""), std::string::npos);

    // Height 0 is the floor layer itself, so this spawn point sits inside a filled cube. It is the
    // third line of the script, which the error must say.
    write("packages/Levels/yard.map", "size 16 8 16\nfill 1 0 0 0 15 0 15\nspawn Respawn 3 0 3\n");
    result = compile();
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.errors.front().find("yard.map: line 3: spawn point Respawn at 3, 0, 3 is inside a wall"),
              std::string::npos)
        << result.errors.front();
}

TEST_F(Levels, APreviewIsTheLevelsPictureInAnotherPackageAndFollowsTheMap) {
    const std::string yard = "size 16 8 16\nfill 1 0 0 0 15 0 15\nspawn Respawn 3 1 3\nspawn Respawn 9 1 9\n";
    write("packages/Levels/yard.map", yard);
    // The pictures live in builtin but name a map from Levels, so the compiler has to carry the
    // map's picture from one package to the other.
    write("builtin/yardPreview.picture", "map yard\nsize 64 64\n");
    write("builtin/yardPlan.picture", "map yard\nsize 32 32\nview above\n");
    auto result = compile();
    ASSERT_TRUE(result.ok()) << result.errors.front();
    auto builtin = package("builtin");
    for (const auto& [name, side] : {std::pair{"yardPreview", 64}, std::pair{"yardPlan", 32}}) {
        const PackageEntry* entry = builtin->find(name, AssetKind::Texture);
        ASSERT_NE(entry, nullptr) << name;
        const Image picture = Image::decode(builtin->bytes(*entry));
        EXPECT_EQ(picture.width(), side);
        EXPECT_EQ(picture.height(), side);
    }
    // The plan is the level's minimap, averaged down.
    auto levels = package("Levels");
    const Image minimap = Image::decode(levels->bytes(*levels->find("yardMinimap", AssetKind::Texture)));
    const Image plan = Image::decode(builtin->bytes(*builtin->find("yardPlan", AssetKind::Texture)));
    // The pixels must match exactly, so the plan has to go through the same shrinking step as the
    // minimap does here.
    EXPECT_EQ(shrinkPicture(minimap, {32, 32}).pixels(), plan.pixels());
    // The big picture is not kept in the map's own package; only the preview is shown.
    EXPECT_EQ(levels->find("yardPicture", AssetKind::Texture), nullptr);

    // A changed map draws its previews again.
    write("packages/Levels/yard.map", yard + "fill 1 6 1 6 7 1 7\n");
    result = compile();
    ASSERT_TRUE(result.ok()) << result.errors.front();
    // No source in builtin changed, only the map that its pictures show. Judging builtin by its
    // own files alone would leave it with outdated previews.
    EXPECT_NE(std::find(result.written.begin(), result.written.end(), "builtin"), result.written.end());

    // Each source replaces the same preview with one mistake: an unknown map, a size too large, an
    // unknown view, or a model and a map together. The map and the plan stay valid, so the first
    // error belongs to the preview.
    for (const auto& [source, error] :
         {std::pair{"map nowhere\n", "yardPreview.picture: map: no map \"nowhere\""},
          std::pair{"map yard\nsize 512 512\n", "cannot be made 512 x 512"},
          std::pair{"map yard\nview below\n", ":2: a map is seen from \"above\" or from a \"corner\""},
          std::pair{"map yard\nmodel Rifle\n", "a picture names its \"model\" or its \"map\""}}) {
        write("builtin/yardPreview.picture", source);
        result = compile();
        ASSERT_FALSE(result.ok()) << source;
        EXPECT_NE(result.errors.front().find(error), std::string::npos) << result.errors.front();
    }
}

TEST_F(Compiler, TextSourcesArePackedInTheirCompiledForm) {
    write("packages/Look/Tile.tex", "size 2 2\ncolors a ff0000\nfill a\n");
    write("packages/Look/Beep.sfx", "layer sine 880 decay 0.1\n");
    auto result = compile();
    ASSERT_TRUE(result.ok()) << result.errors.front();
    std::ifstream in(root / "out" / "Look.vxp", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto package = Package::fromBytes("Look", bytes);
    const PackageEntry* tile = package->find("Tile", AssetKind::Texture);
    ASSERT_NE(tile, nullptr);
    // The entry's path takes the extension of the compiled form, not that of the text source.
    EXPECT_EQ(tile->path, "Tile.png");
    auto png = package->bytes(*tile);
    // A PNG file starts with one byte that is not a letter, followed by the letters P, N, G, so
    // the check begins at index 1. The size is tested first to keep the reads in range.
    EXPECT_TRUE(png.size() > 8 && png[1] == 'P' && png[2] == 'N' && png[3] == 'G');
    const PackageEntry* beep = package->find("Beep", AssetKind::Audio);
    ASSERT_NE(beep, nullptr);
    auto ogg = package->bytes(*beep);
    EXPECT_TRUE(ogg.size() > 4 && ogg[0] == 'O' && ogg[1] == 'g' && ogg[2] == 'g');

    // A mistake fails the build with the file and line, and leaves the package as it was.
    write("packages/Look/Beep.sfx", "layer sine 880\nlayer sine fast\n");
    auto broken = compile();
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("Beep.sfx:2: \"fast\" is not a number"), std::string::npos)
        << broken.errors[0];
    EXPECT_TRUE(fs::exists(root / "out" / "Look.vxp"));
}

TEST_F(Compiler, ModelsArePackedWholeAndCheckedAgainstTheirClips) {
    if (!types().find<SkinnedMeshRenderer>()) registerRenderTypes(types());
    // Two boxes on two parts, where slide hangs from frame. The parts become the model's bones,
    // and clips find them by name.
    const char* pistol =
        "colors a 303030 b ffb627\npart frame\n  box 0 0 0 2 3 8 a\npart slide parent frame at 0 2 0\n"
        "  box 0 0 0 2 1 8 b\nclips fire\n";
    write("packages/Guns/Pistol.model", pistol);
    write("packages/Guns/fire.clip",
          R"({"name": "fire", "length": 0.2, "tracks": {"slide": {"p": [0, 0, 0, 0]}}})");
    auto result = compile();
    ASSERT_TRUE(result.ok()) << result.errors.front();
    std::ifstream in(root / "out" / "Guns.vxp", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto package = Package::fromBytes("Guns", bytes);
    // One model source gives four assets of the same name, told apart only by kind.
    for (AssetKind kind : {AssetKind::Mesh, AssetKind::Texture, AssetKind::Material, AssetKind::Template})
        EXPECT_NE(package->find("Pistol", kind), nullptr) << static_cast<int>(kind);
    auto mesh = loadMesh("Pistol", package->bytes(*package->find("Pistol", AssetKind::Mesh)));
    // Two boxes with six faces of four vertices each make 2 x 6 x 4 = 48, since faces do not share
    // vertices. The two bind poses stand for the two parts.
    EXPECT_EQ(mesh->vertexCount(), 48);
    EXPECT_EQ(mesh->bindPoses().size(), 2u);

    // In the game the template shows the mesh on its bones, with the material and its skin.
    AssetLibrary library(runtime, loaders);
    runtime.setContent(&library);
    addModelLoaders(loaders, runtime);
    addRenderLoaders(loaders);
    library.add(Package::fromBytes("Guns", bytes));
    auto tpl = library.findAsset("Pistol", AssetKind::Template).as<Template>();
    ASSERT_TRUE(tpl);
    Object& gun = runtime.instantiate(*tpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto renderer = gun.getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->sharedMesh);
    EXPECT_EQ(renderer->sharedMesh->vertexCount(), 48);
    ASSERT_EQ(renderer->bones.size(), 2u);
    // Bones keep the order of the parts in the source, so slide is at index 1 after frame.
    EXPECT_EQ(renderer->bones[1]->name(), "slide");
    ASSERT_TRUE(renderer->sharedMaterial());
    EXPECT_TRUE(renderer->sharedMaterial()->texture());
    // The library is local to this test while the runtime belongs to the fixture, so the pointer
    // is cleared before the library goes away.
    runtime.setContent(nullptr);

    // A clip or controller that moves a bone the model lacks fails the build.
    write("packages/Guns/Pistol.model", std::string(pistol) + "clips hands\n");
    write("packages/Guns/hands.anim",
          R"({"clips": [{"name": "grab", "length": 1, "tracks": {"thumb": {"r": [0, 0, 0, 0]}}}],
              "layers": [{"name": "Base", "default": "grab", "states": [{"name": "grab", "clip": "grab"}]}]})");
    auto handless = compile();
    ASSERT_FALSE(handless.ok());
    // The error names the controller "hands" that the model lists, not the clip "grab" inside it.
    EXPECT_NE(handless.errors[0].find("clip \"hands\" moves \"thumb\""), std::string::npos)
        << handless.errors[0];
    // With the plain model back, nothing names the controller any more, so the next failure comes
    // from the clip alone.
    write("packages/Guns/Pistol.model", pistol);

    write("packages/Guns/fire.clip",
          R"({"name": "fire", "length": 0.2, "tracks": {"hammer": {"p": [0, 0, 0, 0]}}})");
    auto broken = compile();
    ASSERT_FALSE(broken.ok());
    // The faulty track is in fire.clip, but the error is reported on the model, because only there
    // do the clip and the list of bones meet.
    EXPECT_NE(broken.errors[0].find("Pistol.model: clips: clip \"fire\" moves \"hammer\""), std::string::npos)
        << broken.errors[0];
}

TEST_F(Compiler, SpriteSheetsPackThePicturesCompiledBeforeThem) {
    addUiLoaders(loaders, runtime);
    // The sheet below asks for "Plate", which exists only as a text source, so it must be compiled
    // earlier in the same run.
    write("packages/Menu/Plate.tex", "size 8 8\ncolors a ffffff\nfill a\n");
    write("packages/Menu/Buttons.sprites", R"({"sprites": {"plate": {"picture": "Plate", "border": 3}}})");
    // The compiler is called directly because a sheet needs the runtime to look up its pictures,
    // and the fixture's helper passes none.
    ContentCompiler compiler(types(), loaders);
    auto result = compiler.run({.source = root / "src", .output = root / "out", .runtime = &runtime});
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(runtime.content(), nullptr);  // lent only while compiling

    write("packages/Menu/Buttons.sprites", R"({"sprites": {"plate": {"picture": "Missing"}}})");
    auto broken = compiler.run({.source = root / "src", .output = root / "out", .runtime = &runtime});
    ASSERT_FALSE(broken.ok());
    // The message must name both the sheet and the picture it could not find, so the mistake can
    // be traced to its source.
    EXPECT_NE(broken.errors[0].find("Buttons.sprites"), std::string::npos) << broken.errors[0];
    EXPECT_NE(broken.errors[0].find("Missing"), std::string::npos) << broken.errors[0];
}

}  // namespace
}  // namespace vexa
