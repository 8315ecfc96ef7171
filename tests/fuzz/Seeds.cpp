// Well-formed inputs of each harness, from the formats' own writers, to start fuzzing from.

#include <fstream>
#include <sstream>

#include "common/rooms/Frames.h"
#include "engine/assets/Package.h"
#include "game/world/CubeGrid.h"
#include "game/world/MapFile.h"
#include "tests/TestPaths.h"
#include "tests/fuzz/Harnesses.h"

namespace vexa::fuzz {

// Declared outside the unnamed namespace below, so that it links to the definition in the other
// file; inside it, the name would mean a separate function local to this one.
std::string loginJsonSeed();  // in GameServerFuzz.cpp

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The leading byte is what roomFrames takes modulo 3 to place client 2: 0 is newly connected, 1
// has said hello, 2 has also joined room "r". The frames that follow must suit that state, so the
// first seed opens with Hello, the second with JoinRoom using the host's room name and password,
// and the third with Instantiate.
Bytes roomSeed(std::uint8_t state, const std::vector<rooms::Frame>& frames) {
    Bytes out{state};
    for (const auto& f : frames) rooms::appendFrame(out, f);
    return out;
}

std::vector<Bytes> roomSeeds() {
    using namespace rooms;
    return {
        roomSeed(0, {makeFrame(FrameKind::Hello,
                               {Value("1"), Value(std::int64_t{2}), Value("u"), Value("t"), Value("1")})}),
        roomSeed(1, {makeFrame(FrameKind::JoinRoom, {Value("r"), Value("pw"), Value(Value::List{})}),
                     makeFrame(FrameKind::Ping, {Value(1.0)})}),
        roomSeed(2,
                 {makeFrame(FrameKind::Instantiate,
                            {Value(kViewIdsPerActor * 2 + 1), Value("T"), Value(glm::vec3(1, 2, 3)),
                             Value(glm::quat()), Value(std::uint8_t(0)), Value(Value::List{}), Value(false)}),
                  makeFrame(FrameKind::Ping, {Value(2.0)})}),
    };
}

// The byte before each text is part of the input. No text starts with a hex digit, which the \x
// escape would absorb. The last one begins with a zero byte, so it is built with an explicit
// length; a view made from the bare literal would be empty.
std::vector<Bytes> serverSeeds() {
    return {
        bytesOf("\x02requestCode=6&itemnum=0&itemscount=1"),
        bytesOf("\x02requestCode=903&object=r-1&rp=Android&item=1000.gold.coins"),
        bytesOf("\x02requestCode=15&score=10&kills=2&deaths=1&exp=30&money=12&time=60"),
        bytesOf("\x02requestCode=7&weaponnum=3"),
        bytesOf("\x02requestCode=910&box_id=40"),
        bytesOf("\x03requestCode=8"),
        bytesOf("\x06requestCode=1001"),
        bytesOf("\x01mainScript.php?id=1&requestCode=32&sig=0"),
        bytesOf(std::string("\x00requestCode=1&v=0.63&uid=mob%40x&sig=00", 39)),
    };
}

// One package holds five kinds of entry, so that the package harness reaches several loaders, and
// the other has no entries at all.
std::vector<Bytes> packageSeeds() {
    PackageWriter writer;
    writer.add("Small.scene", AssetKind::Scene,
               bytesOf(R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})"));
    writer.add("things/Thing.tpl", AssetKind::Template, bytesOf(R"({"name": "Thing", "components": []})"));
    writer.add("notes/Note.txt", AssetKind::Text, bytesOf("a note"));
    writer.add("anims/Wave.clip", AssetKind::Clip, bytesOf(R"({"length": 1, "curves": []})"));
    writer.add("ui/Tiny.sprites", AssetKind::Sprites, bytesOf(R"({"size": 64, "sprites": {}})"));
    Bytes one = writer.finish();
    PackageWriter empty;
    return {one, empty.finish()};
}

std::vector<Bytes> mapSeeds() {
    map::CubeGrid grid(16, 16, 16);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) grid.set(x, 0, z, 1);
    grid.set(3, 1, 3, 160);
    grid.set(5, 1, 5, 200);
    grid.set(6, 1, 6, 128, 5);
    // The contents hold a pointer to the local grid, so the grid must stay alive until both files
    // are written.
    map::MapFileContents c;
    c.sizeX = c.sizeY = c.sizeZ = 16;
    c.skybox = 2;
    c.cubes = &grid;
    c.items.push_back({5, 3, 1, 3, 1, {1, 2, 3}});
    c.items.push_back({7, 5, 1, 5, 0, {0, 0, 0, 0, 10, 0}});
    c.magic.push_back({20, {4, 5}});
    // Written before the contents are changed, because the second seed reuses them with another
    // subVersion and without items or magic.
    Bytes current = map::writeMapFile(c);
    c.subVersion = 2;
    c.items.clear();
    c.magic.clear();
    return {current, map::writeMapFile(c)};
}

// If the file can't be opened, the text stays empty and the first seed is an empty input, not an
// error.
std::vector<Bytes> localeSeeds() {
    std::ifstream in(vexa::testing::sourceDir() + "/content/builtin/en_US.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // The head of the real file, cut at a line, and a few hand-made lines.
    std::string head = all.substr(0, all.find('\n', std::min<std::size_t>(all.size(), 3000)));
    return {bytesOf(head),
            bytesOf("key;English\nBCS_red_win;\"Red \"\"won\"\"\"\ntask_name;a;b;c\nDailyTask;x;y\n")};
}

}  // namespace

// The names must match these strings exactly; an unknown one gives an empty list.
std::vector<Bytes> seeds(const std::string& harness) {
    if (harness == "roomFrames") return roomSeeds();
    if (harness == "gameServerRequest") return serverSeeds();
    if (harness == "loginAnswer") return {bytesOf(loginJsonSeed())};
    if (harness == "package") return packageSeeds();
    if (harness == "mapFile") return mapSeeds();
    if (harness == "localeFile") return localeSeeds();
    return {};
}

}  // namespace vexa::fuzz
