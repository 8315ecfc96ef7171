/*
 * Reads a map script line by line, cuts comments, splits each line into words and hands it to the
 * handler its first word names. Handlers change the cube grid at once, so later lines overwrite
 * earlier ones, or append items, wires, spawns and looks to the script. Mistakes are collected
 * with their line number instead of thrown, and reading goes on, so one run can report several.
 * The grid appears with the size statement, which handlers that touch cells insist on. When the
 * last line is read, the finished cubes are searched to make sure that avatars can stand at the
 * spawn points and walk between them.
 */
#include "tools/content/MapScript.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

namespace vexa {

namespace {

// Both liquids count as free space for an avatar: it can be inside them but not stand on them.
constexpr int waterType = 128;
constexpr int lavaType = 129;
constexpr int maxFall = 3;   // cells an avatar may drop without harm
constexpr int maxClimb = 1;  // cells a jump reaches

// The state that lasts from one line to the next. The words of a statement come as a list in which
// word 0 is the statement itself, so arguments start at 1.
struct Parser {
    MapScript& out;
    // Filled by "name" statements alone. It starts empty, so a script must name a type before
    // using that name, or give its number.
    std::map<std::string, int> names;
    int line = 0;

    // Returns nothing, which lets a void handler report and leave in one statement.
    void error(const std::string& what) { out.errors.push_back(fmt::format("line {}: {}", line, what)); }

    // The whole word has to be a decimal number that fits an int: "-3" passes, while "+3", "12x"
    // and 99999999999 fail. After a failure the value may have changed already, as "12x" leaves
    // 12, so it must not be used.
    bool number(std::string_view word, int& value) {
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        return ec == std::errc() && end == word.data() + word.size();
    }
    bool numbers(const std::vector<std::string>& words, std::size_t from, std::size_t count, int* values) {
        // Words beyond the ones asked for are not looked at. From 2 with a count of 6 needs eight
        // words, the statement's own included. Whatever goes wrong is reported here, so callers
        // just return.
        if (words.size() < from + count) {
            error(fmt::format("\"{}\" needs {} numbers", words[0], count));
            return false;
        }
        for (std::size_t i = 0; i < count; ++i)
            if (!number(words[from + i], values[i])) {
                error(fmt::format("\"{}\" is not a number", words[from + i]));
                return false;
            }
        return true;
    }
    bool cubeType(const std::string& word, int& type) {
        // Names go before numbers, so a name made of digits would win over the type of that
        // number. Plain numbers run from 0 to 4095.
        if (auto it = names.find(word); it != names.end()) {
            type = it->second;
            return true;
        }
        if (number(word, type) && type >= 0 && type < 4096) return true;
        error(fmt::format("unknown cube type \"{}\"", word));
        return false;
    }
    bool inWorld(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < out.contents.sizeX && y < out.contents.sizeY &&
               z < out.contents.sizeZ;
    }
    bool haveWorld() {
        // The grid is absent until "size" has succeeded, so a size that was refused makes each
        // later statement about cells report this as well.
        if (out.grid) return true;
        error("\"size\" must come first");
        return false;
    }
    /// A box from two corners, in the world.
    bool box(const int* c, map::Int3& lo, map::Int3& hi) {
        // The corners may be given in either order on each axis: 5 0 9 and 2 3 1 give 2 0 1 to 5 3
        // 9. With the least and greatest corner in the world, each cell between them is too.
        lo = {std::min(c[0], c[3]), std::min(c[1], c[4]), std::min(c[2], c[5])};
        hi = {std::max(c[0], c[3]), std::max(c[1], c[4]), std::max(c[2], c[5])};
        if (inWorld(lo.x, lo.y, lo.z) && inWorld(hi.x, hi.y, hi.z)) return true;
        error("the box reaches outside the world");
        return false;
    }
    template <class Fn>
    void eachCell(const map::Int3& lo, const map::Int3& hi, Fn&& fn) {
        // Both ends are included: the box from 2 0 1 to 5 3 9 has 4 times 4 times 9, or 144 cells.
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) fn(x, y, z);
    }

    /// A colour RRGGBB as three values 0 to 1.
    static bool colour(const std::string& word, std::array<float, 3>& rgb) {
        // Six digits without a leading mark, two for each channel: FF8000 becomes 1, about 0.502,
        // and 0.
        if (word.size() != 6) return false;
        for (std::size_t i = 0; i < 3; ++i) {
            int v = 0;
            const auto [end, ec] = std::from_chars(word.data() + 2 * i, word.data() + 2 * i + 2, v, 16);
            if (ec != std::errc() || end != word.data() + 2 * i + 2) return false;
            rgb[i] = static_cast<float>(v) / 255.0f;
        }
        return true;
    }

    // The caller must have checked the number of words, as they are indexed here without a test.
    bool floats(const std::vector<std::string>& words, std::size_t from, std::size_t count, float* values) {
        for (std::size_t i = 0; i < count; ++i) {
            try {
                std::size_t used = 0;
                values[i] = std::stof(words[from + i], &used);
                // stof stops at the first character it cannot use and reports success, so "1.5x"
                // would pass as 1.5 without this comparison. The throw lands in the handler below,
                // together with stof's own failures.
                if (used != words[from + i].size()) throw std::invalid_argument("trailing");
            } catch (const std::exception&) {
                error(fmt::format("\"{}\" is not a number", words[from + i]));
                return false;
            }
        }
        return true;
    }

    /// An action area: its map item at the first corner, with its fourteen-byte record.
    void area(const std::vector<std::string>& w) {
        static const std::map<std::string, int> kinds{{"door", 0}, {"slide", 1}, {"lift", 2}, {"field", 3}};
        int v[6] = {};
        int look = 0;
        map::Int3 lo, hi;
        // Looked up before the count is checked, hence the guard on the size; a missing word gives
        // the same result as an unknown kind.
        auto kind = w.size() > 1 ? kinds.find(w[1]) : kinds.end();
        if (!haveWorld()) return;
        if (w.size() < 9 || kind == kinds.end())
            return error("\"area\" takes door, slide, lift or field, two corners and a cube type");
        // Word 1 is the kind, words 2 to 7 the two corners, word 8 the cube type. The ordered
        // corners are used only to check the box.
        if (!numbers(w, 2, 6, v) || !box(v, lo, hi) || !cubeType(w[8], look)) return;
        int extra[4] = {0, 0, 0, 0};  // status, speed, direction, id
        const std::size_t given = w.size() - 9;
        // The count is tested first, because reading more than four numbers would run past the end
        // of the array. Values that are not given stay 0.
        if (given > 4 || !numbers(w, 9, given, extra)) {
            if (given > 4) error("\"area\" takes at most status, speed, direction and id");
            return;
        }
        for (int e : extra)
            if (e < 0 || e > 255) return error("an area's status, speed, direction and id run from 0 to 255");
        // Cube types go up to 4095 elsewhere, but here the type has to fit in one byte of the
        // record.
        if (look > 255) return error("an area's cube type runs from 0 to 255");
        // Each kind has its own item number, so a lift is 112. The item's place and the record
        // hold the corners as they were typed, not sorted. Coordinates fit in a byte, since no
        // extent is over 255. A lift from 4 1 4 to 6 1 6 of type 5 gives 4 1 4 6 1 6 2 5 and six
        // zeros.
        map::MapItemRecord item{110 + kind->second, v[0], v[1], v[2], 0, {}};
        for (int b : {v[0], v[1], v[2], v[3], v[4], v[5], kind->second, look, extra[0], 0, extra[1], extra[2],
                      0, extra[3]})
            item.record.push_back(static_cast<std::uint8_t>(b));
        out.contents.items.push_back(std::move(item));
    }

    /// A trigger, or an exit (a trigger of the exit kind on its own pad), with its nine-byte record.
    void trigger(const std::vector<std::string>& w) {
        static const std::map<std::string, int> kinds{
            {"onoff", 0}, {"on", 1}, {"off", 2}, {"teleport", 3}, {"exit", 4}};
        static const std::map<std::string, int> conditions{{"touch", 1}, {"use", 2}, {"both", 3}};
        if (!haveWorld()) return;
        // An exit has no kind word, so its optional words start one place earlier than those of a
        // trigger.
        const bool exit = w[0] == "exit";
        int v[3] = {};
        if (w.size() < 4 || !numbers(w, 1, 3, v)) {
            if (w.size() < 4)
                error(exit ? "\"exit\" takes a cube and an id" : "\"trigger\" takes a cube and a kind");
            return;
        }
        if (!inWorld(v[0], v[1], v[2])) return error("the trigger is outside the world");
        std::size_t next = 4;
        int kind = 4;
        if (!exit) {
            auto k = w.size() > 4 ? kinds.find(w[4]) : kinds.end();
            if (k == kinds.end()) return error("a trigger's kind is onoff, on, off, teleport or exit");
            kind = k->second;
            next = 5;
        }
        // Exits work by touch unless told otherwise, the other kinds by use. This goes by the
        // kind, so "trigger" with the kind exit gets touch as well.
        int condition = kind == 4 ? 1 : 2;
        // The condition may be left out. Only a word that is one of the three is taken, and what
        // follows then moves up; a number in its place is read as the id.
        if (w.size() > next && conditions.count(w[next])) condition = conditions.at(w[next++]);
        int extra[2] = {0, 0};  // id, state
        const std::size_t given = w.size() - next;
        if (given > 2 || !numbers(w, next, given, extra)) {
            if (given > 2) error("a trigger takes at most a condition, an id and a state");
            return;
        }
        if (extra[0] < 0 || extra[0] > 255 || extra[1] < 0 || extra[1] > 1)
            return error("a trigger's id runs from 0 to 255 and its state is 0 or 1");
        map::MapItemRecord item{exit ? 115 : 114, v[0], v[1], v[2], 0, {}};
        // For "exit 3 1 7 9" the bytes are 3 1 7 4 0 0 1 0 9: the cube, kind 4, state 0, the
        // condition touch and the id last, with zeros between.
        for (int b : {v[0], v[1], v[2], kind, extra[1], 0, condition, 0, extra[0]})
            item.record.push_back(static_cast<std::uint8_t>(b));
        out.contents.items.push_back(std::move(item));
    }

    /// A wire from a trigger, by its id, to an area or a trigger by id, or to a cube.
    void wire(const std::vector<std::string>& w) {
        static const std::map<std::string, int> kinds{{"area", 1}, {"trigger", 2}, {"cube", 4}};
        auto kind = w.size() > 2 ? kinds.find(w[2]) : kinds.end();
        if (kind == kinds.end()) return error("\"wire\" takes a trigger id, then area, trigger or cube");
        // A cube target takes three numbers, an id takes one. One more may follow for the delay,
        // so the count of words is fixed to within one.
        const std::size_t targets = kind->second == 4 ? 3 : 1;
        int v[5] = {};
        if (w.size() < 3 + targets || w.size() > 4 + targets || !numbers(w, 1, 1, v) ||
            !numbers(w, 3, w.size() - 3, v + 1))
            return error(kind->second == 4 ? "a wire to a cube takes the cube and a delay"
                                           : "a wire takes the target's id and a delay");
        MapScript::Wire wire;
        wire.trigger = v[0];
        wire.targetType = kind->second;
        wire.target = kind->second == 4 ? map::Int3(v[1], v[2], v[3]) : map::Int3(v[1], 0, 0);
        // The delay sits right behind the target. "wire 3 cube 5 2 8 10" reads 3 5 2 8 10 and
        // takes the fifth, 10; "wire 3 area 12" has none and gets 0.
        wire.delay = w.size() == 4 + targets ? v[1 + targets] : 0;
        wire.line = line;
        if (kind->second == 4 && !inWorld(v[1], v[2], v[3]))
            return error("the wire's cube is outside the world");
        if (wire.trigger < 0 || wire.trigger > 255 || wire.delay < 0 || wire.delay > 255 ||
            (kind->second != 4 && (v[1] < 0 || v[1] > 255)))
            return error("ids and delays run from 0 to 255");
        // Whether the ids exist is left open, because the items they mean may stand on later
        // lines. The bake looks them up in the loaded world and uses the stored line for its
        // message.
        out.wires.push_back(wire);
    }

    void setSize(const std::vector<std::string>& w) {
        int v[8] = {};
        // A second grid would throw away the cubes set so far.
        if (out.grid) return error("the size is given twice");
        if (!numbers(w, 1, 3, v)) return;
        // The limit of 255 keeps coordinates within one byte, as the records of areas and triggers
        // store them.
        for (int i = 0; i < 3; ++i)
            if (v[i] < 1 || v[i] > 255) return error("extents run from 1 to 255");
        // A size of 48 passes and 40 does not. The height is free of this rule.
        if (v[0] % 16 || v[2] % 16) return error("x and z extents must be multiples of 16");
        out.contents.sizeX = v[0], out.contents.sizeY = v[1], out.contents.sizeZ = v[2];
        out.grid = std::make_unique<map::CubeGrid>(v[0], v[1], v[2]);
        // A plain pointer to the grid the script owns. The grid lives on the heap and does not
        // move when the script is returned, so the pointer stays good as long as the script keeps
        // it.
        out.contents.cubes = out.grid.get();
    }

    void setSky(const std::vector<std::string>& w) {
        int v[8] = {};
        if (!numbers(w, 1, 1, v)) return;
        if (v[0] < 0 || v[0] > 255) return error("the sky number runs from 0 to 255");
        out.contents.skybox = v[0];
    }

    void nameCubeType(const std::vector<std::string>& w) {
        if (w.size() != 3) return error("\"name\" takes a name and a cube type");
        int type = 0;
        // The type may itself be a name given earlier. Giving a name again changes it for the
        // lines that follow, while cubes already placed keep their type.
        if (!cubeType(w[2], type)) return;
        names[w[1]] = type;
    }

    void fill(const std::vector<std::string>& w) {
        const std::string& op = w[0];
        int v[8] = {};
        map::Int3 lo, hi;
        int type = 0;
        // Serves both "fill" and "walls". The checks run from left to right and report for
        // themselves, apart from the count of words, which is why that alone gets a message in the
        // block.
        if (!haveWorld() || w.size() < 8 || !cubeType(w[1], type) || !numbers(w, 2, 6, v) ||
            !box(v, lo, hi)) {
            if (w.size() < 8) error(fmt::format("\"{}\" takes a cube type and two corners", op));
            return;
        }
        int shape = 0;
        if (w.size() > 8 && (!numbers(w, 8, 1, &shape) || shape < 0 || shape > 47))
            return error("shapes run from 0 to 47");
        eachCell(lo, hi, [&](int x, int y, int z) {
            // "walls" keeps the cells on the four upright sides and leaves out the inside, with no
            // floor or ceiling added. A box 5 by 5 in x and z sets 16 of the 25 cells in each
            // layer.
            if (op == "walls" && x != lo.x && x != hi.x && z != lo.z && z != hi.z) return;
            out.grid->set(x, y, z, type, static_cast<std::uint8_t>(shape));
        });
    }

    void clear(const std::vector<std::string>& w) {
        int v[8] = {};
        map::Int3 lo, hi;
        if (!haveWorld() || !numbers(w, 1, 6, v) || !box(v, lo, hi)) return;
        // The shape is reset along with the type, so that nothing of the old cube is left in the
        // cell's data.
        eachCell(lo, hi, [&](int x, int y, int z) { out.grid->set(x, y, z, 0, 0); });
    }

    void water(const std::vector<std::string>& w) {
        int v[8] = {};
        map::Int3 lo, hi;
        if (!haveWorld() || !numbers(w, 1, 6, v) || !box(v, lo, hi)) return;
        // The level goes into the same data slot that holds the shape of a solid cube. Without a
        // level the cell gets 7.
        int level = 7;
        if (w.size() > 7 && (!numbers(w, 7, 1, &level) || level < 0 || level > 7))
            return error("water levels run from 0 to 7");
        eachCell(lo, hi, [&](int x, int y, int z) {
            out.grid->set(x, y, z, waterType, static_cast<std::uint8_t>(level));
        });
    }

    void cube(const std::vector<std::string>& w) {
        int v[8] = {};
        int type = 0;
        if (!haveWorld() || w.size() < 5 || !cubeType(w[1], type) || !numbers(w, 2, 3, v)) {
            if (w.size() < 5) error("\"cube\" takes a cube type and a cell");
            return;
        }
        // One cell has no box to be checked through, so the bounds are tested here before the grid
        // is written.
        if (!inWorld(v[0], v[1], v[2])) return error("the cube is outside the world");
        int shape = 0;
        if (w.size() > 5 && (!numbers(w, 5, 1, &shape) || shape < 0 || shape > 47))
            return error("shapes run from 0 to 47");
        out.grid->set(v[0], v[1], v[2], type, static_cast<std::uint8_t>(shape));
    }

    void item(const std::vector<std::string>& w) {
        int v[8] = {};
        if (!haveWorld() || !numbers(w, 1, 4, v)) return;
        if (v[0] < 0 || v[0] > 0xFFFF) return error("item numbers run from 0 to 65535");
        if (!inWorld(v[1], v[2], v[3])) return error("the item is outside the world");
        map::MapItemRecord item{v[0], v[1], v[2], v[3], 0, {}};
        if (w.size() > 5 && (!numbers(w, 5, 1, &item.rotation) || item.rotation < 0 || item.rotation > 5))
            return error("rotations run from 0 to 5");
        // Bytes start at word 6, so a rotation has to be given before them, even if it is 0. "item
        // 20 3 1 4 2 255 0" turns item 20 by 2 and gives it the record 255 0.
        for (std::size_t i = 6; i < w.size(); ++i) {
            int b = 0;
            if (!number(w[i], b) || b < 0 || b > 255) return error("record bytes run from 0 to 255");
            item.record.push_back(static_cast<std::uint8_t>(b));
        }
        if (item.record.size() > 255) return error("a record holds at most 255 bytes");
        out.contents.items.push_back(std::move(item));
    }

    void door(const std::vector<std::string>& w) {
        int v[8] = {};
        if (!haveWorld() || !numbers(w, 1, 3, v)) return;
        // A door is two cubes high but is stored as one item at its lower cube, so the upper one
        // has to be checked separately. A door in the topmost layer is refused.
        if (!inWorld(v[0], v[1], v[2]) || !inWorld(v[0], v[1] + 1, v[2]))
            return error("a door and the cube above it lie inside the world");
        int rotation = 0;
        if (w.size() > 5) return error("\"door\" takes a cube and a rotation");
        if (w.size() == 5 && (!numbers(w, 4, 1, &rotation) || rotation < 0 || rotation > 3))
            return error("a door's rotation runs from 0 to 3");
        out.contents.items.push_back({117, v[0], v[1], v[2], rotation, {}});
    }

    void sun(const std::vector<std::string>& w) {
        float c[4];
        if (w.size() != 5 || !floats(w, 1, 4, c))
            return error("\"sun\" takes red, green, blue and strength, 0 to 1");
        out.look.sunR = c[0], out.look.sunG = c[1], out.look.sunB = c[2], out.look.sunInt = c[3];
    }

    void fog(const std::vector<std::string>& w) {
        float d = 0;
        // The colour is tried last, so a wrong count or distance leaves the old fog colour alone.
        // The distance must be above 0.
        if (w.size() != 3 || !floats(w, 2, 1, &d) || d <= 0 || !colour(w[1], out.look.fogColor))
            return error("\"fog\" takes a colour RRGGBB and a distance in metres");
        out.look.fogDistance = d;
    }

    void skyColors(const std::vector<std::string>& w) {
        if (w.size() != 3 || !colour(w[1], out.look.skyTop) || !colour(w[2], out.look.skyBottom))
            return error("\"skycolors\" takes two colours RRGGBB, overhead and below the horizon");
    }

    void clouds(const std::vector<std::string>& w) {
        int v[8] = {};
        if (w.size() < 2 || w.size() > 3 || !numbers(w, 1, w.size() - 1, v) || v[0] < 0 || v[0] > 64)
            return error("\"clouds\" takes a count 0 to 64 and a seed");
        out.look.clouds = v[0];
        // Without a seed the look keeps the one it has, and so the same sequence of random numbers
        // for its clouds.
        if (w.size() == 3) out.look.cloudSeed = v[1];
    }

    void camera(const std::vector<std::string>& w) {
        int v[8] = {};
        // Needs no world and is not held to its bounds, since a camera may well look in from
        // outside. The flag makes the bake use this place instead of its own.
        if (!numbers(w, 1, 3, v)) return;
        out.look.hasCamera = true;
        out.look.camera = {v[0], v[1], v[2]};
    }

    void spawn(const std::vector<std::string>& w) {
        int v[8] = {};
        if (!haveWorld() || w.size() != 5 || !numbers(w, 2, 3, v)) {
            if (w.size() != 5) error("\"spawn\" takes a tag and a cell");
            return;
        }
        // The cell is not judged here, because later lines may still build or clear cubes around
        // it. checkSpawns does that at the end and names this line.
        out.spawns.push_back({w[1], {v[0], v[1], v[2]}, line});
    }

    void summon(const std::vector<std::string>& w) {
        int v[8] = {};
        if (!haveWorld() || w.size() != 6 || !numbers(w, 2, 4, v) || v[3] < 0) {
            if (w.size() != 6) error("\"summon\" takes the monsters' names, a cell and a radius");
            return;
        }
        MapScript::Summoner s{{}, {v[0], v[1], v[2]}, v[3], line};
        // Splits the names at commas and drops empty ones, so "a,,b" gives a and b. With "a,b" the
        // start moves from 0 to 2 to 4, which is past the length of 3 and ends the loop.
        for (std::size_t from = 0; from <= w[1].size();) {
            const std::size_t comma = std::min(w[1].find(',', from), w[1].size());
            if (comma > from) s.names.push_back(w[1].substr(from, comma - from));
            from = comma + 1;
        }
        out.summoners.push_back(std::move(s));
    }

    void objects(const std::vector<std::string>& w) {
        if (w.size() != 2) return error("\"objects\" takes the name of a scene");
        // Only the name is kept; no scene is opened while the script is read.
        out.objectScenes.push_back({w[1], line});
    }

    void monster(const std::vector<std::string>& w) {
        int v[8] = {};
        if (!haveWorld() || w.size() < 4 || w.size() > 6 || !numbers(w, 1, w.size() - 1, v)) {
            if (w.size() < 4 || w.size() > 6) error("\"monster\" takes a cell, a delay 0 to 7 and a turn");
            return;
        }
        // Words 4 and 5 are optional, and each stands for 0 when missing. A turn can be given only
        // after a delay.
        const int delay = w.size() > 4 ? v[3] : 0;
        if (delay < 0 || delay > 7) return error("a monster point's delay is 0 to 7");
        out.monsters.push_back({{v[0], v[1], v[2]}, delay, w.size() > 5 ? v[4] : 0, line});
    }

    using Statement = void (Parser::*)(const std::vector<std::string>&);

    // Expects at least one word. Words are matched exactly, capitals included. "fill" with "walls"
    // and "trigger" with "exit" share a handler that looks at word 0 again to tell them apart.
    void statement(const std::vector<std::string>& w) {
        static const std::map<std::string, Statement, std::less<>> kStatements = {
            {"size", &Parser::setSize},    {"sky", &Parser::setSky},          {"name", &Parser::nameCubeType},
            {"fill", &Parser::fill},       {"walls", &Parser::fill},          {"clear", &Parser::clear},
            {"water", &Parser::water},     {"cube", &Parser::cube},           {"item", &Parser::item},
            {"area", &Parser::area},       {"trigger", &Parser::trigger},     {"exit", &Parser::trigger},
            {"door", &Parser::door},       {"wire", &Parser::wire},           {"sun", &Parser::sun},
            {"fog", &Parser::fog},         {"skycolors", &Parser::skyColors}, {"clouds", &Parser::clouds},
            {"camera", &Parser::camera},   {"spawn", &Parser::spawn},         {"summon", &Parser::summon},
            {"objects", &Parser::objects}, {"monster", &Parser::monster},
        };
        auto it = kStatements.find(w[0]);
        if (it == kStatements.end()) return error(fmt::format("unknown statement \"{}\"", w[0]));
        (this->*it->second)(w);
    }
};

/// Where an avatar can stand and walk, read from the cubes.
class Walkway {
public:
    // Keeps a reference, so the script must outlive this object, and its grid must exist before
    // the first question about a cube.
    explicit Walkway(const MapScript& s) : s_(s) {}

    bool blocks(int x, int y, int z) const {
        // Outside the world counts as free, so an avatar on the top layer has room for its head.
        // Callers that need a cell in the world must ask inWorld themselves.
        if (!inWorld(x, y, z)) return false;
        const int t = s_.grid->get(x, y, z);
        return t != 0 && t != waterType && t != lavaType;
    }
    bool inWorld(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < s_.contents.sizeX && y < s_.contents.sizeY &&
               z < s_.contents.sizeZ;
    }
    /// A whole cube to stand on. A shaped cube (a slab, a wedge) is not counted as floor: its top
    /// may lie lower than the cell's, and the steps from it would be higher than they look.
    bool floor(int x, int y, int z) const { return blocks(x, y, z) && s_.grid->getdata(x, y, z) == 0; }
    /// Feet and head free, a floor right below.
    bool standable(int x, int y, int z) const {
        // Avatars take up two cells in height. The lowest layer is ruled out, as nothing lies
        // below it to stand on.
        return inWorld(x, y, z) && !blocks(x, y, z) && !blocks(x, y + 1, z) && y > 0 && floor(x, y - 1, z);
    }
    /// One step to a neighbouring column: up by a jump, or down by a safe drop through free air.
    bool step(map::Int3 a, map::Int3 b) const {
        // Steps have a direction: from 5 down to 2 is allowed, from 2 up to 5 is not.
        if (!standable(a.x, a.y, a.z) || !standable(b.x, b.y, b.z)) return false;
        const int dy = b.y - a.y;
        if (dy > maxClimb || dy < -maxFall) return false;
        // A jump lifts the head into the second cell above the feet. The two cells below that are
        // known to be free from the test of standing.
        if (dy > 0) return !blocks(a.x, a.y + 2, a.z);  // room to jump
        // The neighbouring column has to be open from the landing cell up to the head of someone
        // at the edge. Going from height 5 to 3 checks 4, 5 and 6; cell 3 itself was covered by
        // standable.
        for (int y = b.y + 1; y <= a.y + 1; ++y)
            if (blocks(b.x, y, b.z)) return false;  // nothing in the way going over the edge
        return true;
    }
    /// Every standing cell reached from `from`, forwards or (reverse) backwards.
    std::vector<bool> reach(map::Int3 from, bool reverse) const {
        const int sx = s_.contents.sizeX, sy = s_.contents.sizeY, sz = s_.contents.sizeZ;
        // The same order as indexOf, with which callers read the result. Change one and the other
        // has to follow.
        auto index = [&](map::Int3 c) { return (static_cast<std::size_t>(c.x) * sy + c.y) * sz + c.z; };
        std::vector<bool> seen(static_cast<std::size_t>(sx) * sy * sz, false);
        std::deque<map::Int3> queue{from};
        // The start is marked without being tested, so it must lie in the world. Cells are marked
        // as they are queued, so each enters the queue once and the search ends.
        seen[index(from)] = true;
        static constexpr int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!queue.empty()) {
            const map::Int3 a = queue.front();
            queue.pop_front();
            // Walks go along x and z, not diagonally. Heights run up to the full drop in both
            // directions, because a backward search must find cells three higher from which one
            // can fall here; step throws out the rest.
            for (const auto& d : dirs)
                for (int dy = -maxFall; dy <= maxFall; ++dy) {
                    const map::Int3 b{a.x + d[0], a.y + dy, a.z + d[1]};
                    // The bounds come first, since the index of a cell outside would point at
                    // another cell or beyond the list.
                    if (!inWorld(b.x, b.y, b.z) || seen[index(b)]) continue;
                    // Backwards asks whether the new cell leads to the known one. The two differ
                    // wherever a drop is too high to climb again.
                    if (!(reverse ? step(b, a) : step(a, b))) continue;
                    seen[index(b)] = true;
                    queue.push_back(b);
                }
        }
        return seen;
    }
    std::size_t indexOf(map::Int3 c) const {
        return (static_cast<std::size_t>(c.x) * s_.contents.sizeY + c.y) * s_.contents.sizeZ + c.z;
    }

private:
    const MapScript& s_;
};

void checkSpawns(MapScript& s) {
    const Walkway walk(s);
    bool allStand = true;
    for (const auto& p : s.spawns) {
        const int x = p.cell.x, y = p.cell.y, z = p.cell.z;
        auto fail = [&](const char* what) {
            s.errors.push_back(
                fmt::format("line {}: spawn point {} at {}, {}, {} {}", p.line, p.tag, x, y, z, what));
            allStand = false;
        };
        // Must be the first test, because blocks calls cells outside the world free and the
        // message would then be misleading. The last case also covers a floor that is liquid or
        // shaped, and the lowest layer.
        if (!walk.inWorld(x, y, z)) {
            fail("is outside the world");
        } else if (walk.blocks(x, y, z) || walk.blocks(x, y + 1, z)) {
            fail("is inside a wall");
        } else if (!walk.standable(x, y, z)) {
            fail("is over nothing");
        }
    }
    // The searches need a start that is in the world, and with fewer than two spawns there is
    // nothing to compare.
    if (!allStand || s.spawns.size() < 2) return;
    // Two searches from the first spawn settle all pairs: if each spawn can be reached from it and
    // can get back to it, any spawn can reach any other by way of it.
    const auto there = walk.reach(s.spawns[0].cell, false);
    const auto back = walk.reach(s.spawns[0].cell, true);
    for (std::size_t i = 1; i < s.spawns.size(); ++i) {
        const auto& p = s.spawns[i];
        const std::size_t at = walk.indexOf(p.cell);
        // A pit deep enough to fall into but not to leave is found by the first list and missed by
        // the second, so both are needed.
        if (there[at] && back[at]) continue;
        s.errors.push_back(
            fmt::format("line {}: spawn point {} at {}, {}, {} cannot walk to and from the one on line {}",
                        p.line, p.tag, p.cell.x, p.cell.y, p.cell.z, s.spawns[0].line));
    }
}

}  // namespace

MapScript MapScript::parse(std::string_view text) {
    MapScript script;
    Parser parser{script, {}, 0};
    std::istringstream in{std::string(text)};
    std::string row;
    while (std::getline(in, row)) {
        // Counts blank and comment lines too, so the numbers in messages match those of an editor.
        ++parser.line;
        // A comment may start anywhere, even within a word, which is why colours are written
        // without a leading mark.
        if (auto hash = row.find('#'); hash != std::string::npos) row.resize(hash);
        std::istringstream words(row);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty()) parser.statement(w);
    }
    // The spawn check reads the grid, so a script without one must end here.
    if (!script.grid) {
        script.errors.push_back("the map has no \"size\"");
        return script;
    }
    if (script.spawns.empty()) script.errors.push_back("the map has no spawn point");
    checkSpawns(script);
    return script;
}

}  // namespace vexa
