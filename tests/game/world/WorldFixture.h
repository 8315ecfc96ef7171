/*
 * Builds the world that map tests run in: a runtime, a cube set with block types and item
 * templates, and a world component. WorldTest publishes the cube set and the world through the
 * static pointers CubeGen::ASS and CubeGen::WCS and clears both when the test ends. RecordKeeper
 * makes the bytes an item loads and saves visible to a test, and Errors does the same for logged
 * errors.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/actors/GameMapItem.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/Registration.h"
#include "game/world/VexaStream.h"
#include "game/world/WorldCubes.h"

namespace vexa::map::testing {

/// A map item that reads a set number of bytes of its record and keeps them.
class RecordKeeper : public GameMapItem {
public:
    // Registering the field lets the template JSON below set readCount; the record length is thus
    // chosen per template.
    static void describe(Type<RecordKeeper>& type) { type.field("readCount", &RecordKeeper::readCount); }
    int readCount = 0;
    int loads = 0;
    std::vector<std::uint8_t> read;
    void LoadMap(VexaStream& br) override {
        // Bytes are appended and never cleared here, so a second load leaves both records in read,
        // and SaveMap then writes both back.
        ++loads;
        for (int i = 0; i < readCount; ++i) read.push_back(br.ReadByte());
    }
    void SaveMap(VexaStream& bw) override {
        for (auto b : read) bw.WriteByte(b);
    }
};

/// The errors logged while it lives.
class Errors {
public:
    Errors() {
        // The callback holds this, so the object must stay where it was built until the destructor
        // removes the receiver.
        handle_ = log::addReceiver([this](std::string_view m, std::string_view, LogKind k) {
            if (k == LogKind::Error || k == LogKind::Exception) lines.emplace_back(m);
        });
    }
    ~Errors() { log::removeReceiver(handle_); }
    // Matches a part of a message, and gives false when nothing was logged.
    bool any(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int handle_;
};

inline TypeRegistry& worldTypes() {
    static TypeRegistry types;
    static bool done = false;
    // One registry serves every fixture in the process, so the flag keeps a second test from
    // registering the same types again.
    if (!done) {
        done = true;
        registerRenderTypes(types);
        registerPhysicsTypes(types);
        registerWorldTypes(types);
        types.add<RecordKeeper, GameMapItem>("RecordKeeper");
    }
    return types;
}

/// Item numbers of the test cube set.
constexpr int thingItem = 5;    // a plain item that keeps its record; cube type 160 stands for it
constexpr int triggerItem = 7;  // a trigger; cube type 200
constexpr int magicItem = 20;   // free-standing
// The highest index filled below is 299, the last slot.
constexpr int blockTypeCount = 300;

/// A runtime with a small cube set of 300 types and item templates, and a world object.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() : runtime(worldTypes()) {
        Object& a = runtime.createObject("CubeSet");
        assets = &a.addComponent<CubeGenAssets>();
        assets->blockTypes.resize(blockTypeCount);
        assets->blockTypes[160] = {BlockType::mapItem, thingItem, 0};
        assets->blockTypes[200] = {BlockType::mapItem, triggerItem, 0};
        assets->blockTypes[201] = {BlockType::mapItem, -1, 0};
        assets->blockTypes[202] = {BlockType::mapItem, 600, 0};  // past the item table's 512 entries
        // Items 122 and 144 lie past the 117 template slots but within the item table's 512
        // entries.
        assets->blockTypes[277] = {BlockType::mapItem, 122, 0};
        assets->blockTypes[299] = {BlockType::mapItem, 144, 0};
        // The slots cover item numbers 0 to 116. They must exist before the first addTemplate,
        // which assigns into a slot and does not add one.
        assets->gameItemsGO.resize(117);
        for (int n : {0, 1, 2, 3, thingItem, 9, 15})
            addTemplate(n, R"({"name": "Thing", "components": [{"type": "ItemPropsScript"},
                {"type": "RecordKeeper", "readCount": 3}]})");
        addTemplate(triggerItem, R"({"name": "Trigger", "components": [{"type": "ItemPropsScript"},
            {"type": "TriggerScript"}]})");
        addTemplate(magicItem,
                    R"({"name": "Magic", "components": [{"type": "RecordKeeper", "readCount": 2}]})");
        for (int n = 110; n <= 115; ++n)
            addTemplate(n, R"({"name": "Area", "components": [{"type": "ItemPropsScript"},
                {"type": "ActionAreaScript"}]})");
        addTemplate(116, R"({"name": "Wire", "components": [{"type": "WireScript"}]})");
        // Set before the world is created, so the cube set is already in place while the world
        // component is being added.
        CubeGen::ASS = assets;
        world = newWorld();
    }
    ~WorldTest() override {
        // The statics outlive the fixture; left set, they would carry this test's objects into the
        // next one.
        CubeGen::ASS.reset();
        CubeGen::WCS.reset();
    }

    // A second call makes CubeGen::WCS point to the new world, while the member world keeps the
    // first one until the test assigns it.
    WorldCubes* newWorld() {
        Object& w = runtime.createObject("WorldCubes");
        WorldCubes* cubes = &w.addComponent<WorldCubes>();
        CubeGen::WCS = cubes;
        return cubes;
    }
    void addTemplate(int number, const std::string& json) {
        templates.push_back(
            std::make_unique<Template>(runtime, "item" + std::to_string(number), Json::parse(json)));
        // The slot borrows the template that templates owns. Growth of that vector moves the
        // unique_ptrs but not the templates, so slots filled earlier stay valid.
        assets->gameItemsGO[static_cast<std::size_t>(number)] = templates.back().get();
    }

    // Declared before templates and so destroyed after them, since each template is built with
    // this runtime.
    Runtime runtime;
    std::vector<std::unique_ptr<Template>> templates;
    CubeGenAssets* assets = nullptr;
    WorldCubes* world = nullptr;
};

}  // namespace vexa::map::testing
