// Every map a player can choose shows its picture: the built-in map table's pictures come with the
// game itself, and each mission's preview is in the package that the missions panel asks for.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/core/ObjectsHolderScript.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

/// How many colours a picture has: a drawn level has many, an empty shot only its sky's.
std::size_t colours(const Image& picture) {
    std::set<std::uint32_t> seen;
    for (const glm::u8vec4& p : picture.pixels()) seen.insert(p.r << 16 | p.g << 8 | p.b);
    return seen.size();
}

class MapPreviews : public testing::ShippedContent {
protected:
    MapPreviews() : ShippedContent({"Missions"}), missions(packages[0]) {}
    Package* missions;
};

TEST_F(MapPreviews, EveryMapOfBothFirstScenesHasASquarePictureThatComesWithTheGame) {
    for (const char* scene : {"Entry", "EntryWeb"}) {
        Object* holder = sceneObject(scene, "ObjectsHolder");
        ASSERT_NE(holder, nullptr) << scene;
        const auto& maps = holder->getComponent<ObjectsHolderScript>()->builtInMaps;
        ASSERT_FALSE(maps.empty()) << scene;
        for (const auto& map : maps) {
            ASSERT_TRUE(map.mapPicture) << scene << ": " << map.name;
            const Image& picture = map.mapPicture->image();
            // The battle-royale landing pick reads the picture as a square plan of the level.
            EXPECT_EQ(picture.width(), picture.height()) << map.name;
            EXPECT_GE(picture.width(), 128) << map.name;
            EXPECT_GT(colours(picture), 64u) << map.name;
        }
    }
}

TEST_F(MapPreviews, EveryMissionsPreviewIsInTheMissionsPackageThatTheFirstSceneLists) {
    // The package part of a preview's path picks a loose package row by name.
    const Json* entry = library.builtIn()->scene("Entry");
    ASSERT_NE(entry, nullptr);
    std::string rows;
    for (const Json& o : entry->at("objects").items())
        for (const Json& c : o.at("components").items())
            if (const Json* info = c.find("downloadInfo"))
                for (const Json& row : info->items())
                    if (const Json* loose = row.find("isPackage"); loose && loose->asBool())
                        rows += row.at("name").asString() + "\n";
    const auto text = files::read(testing::sourceDir() + "/content/catalogue/catalogue.json");
    ASSERT_TRUE(text);
    const Json catalogue = Json::parse(*text, {.comments = true});
    ASSERT_FALSE(catalogue.at("missions").items().empty());
    for (const Json& mission : catalogue.at("missions").items()) {
        const std::string ico = mission.at("ico").asString();
        const auto slash = ico.find('/');
        ASSERT_NE(slash, std::string::npos) << ico;
        EXPECT_EQ(ico.substr(0, slash), "Missions") << ico;
        EXPECT_NE(rows.find(ico.substr(0, slash)), std::string::npos) << ico;
        const PackageEntry* found = missions->find(ico.substr(slash + 1), AssetKind::Texture);
        ASSERT_NE(found, nullptr) << ico;
        const Image picture = Image::decode(missions->bytes(*found));
        EXPECT_GT(colours(picture), 64u) << ico;
        // It shows the mission's own map.
        EXPECT_EQ(ico, "Missions/" + mission.at("map_id").asString() + "Preview");
    }
}

}  // namespace
}  // namespace vexa
