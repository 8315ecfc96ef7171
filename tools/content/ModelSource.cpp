/*
 * Turns the text of a jointed box model into a mesh, a packed pixel texture, a material and an
 * object tree, and cuts rigid meshes out of it for its views. Lines are read in order into the
 * reader's fields, and a line can refer only to colours, tiles and parts above it. After the last
 * line the faces are painted as small images, packed into the texture, and made into quads whose
 * texture coordinates come from where packing put them. Parts, rest matrices, bones and bind poses
 * share one index, and a parent's index is lower than its child's.
 */
#include "tools/content/ModelSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Math.h"
#include "tools/content/SourceText.h"

namespace vexa {

namespace {

using Pixel = glm::u8vec4;

/// The six faces of a box in the order a six-letter paint names them.
enum Face { Right, Left, Top, Bottom, Front, Back };
// Indexed by Face, like the two tables below, so all three must keep the order of the enum.
constexpr std::array<const char*, 6> faceNames{"right", "left", "top", "bottom", "front", "back"};
/// Outward normal and the direction that is up in each face's picture.
constexpr std::array<glm::vec3, 6> faceNormal{
    {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
// A face's rightward direction is not stored but computed as cross(up, -normal). For Right that
// gives +z and for Front it gives -x. The vectors are unit axes, so a dot product with a box's
// size picks out one of its measures.
constexpr std::array<glm::vec3, 6> faceUp{{{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}}};

/// Faces of plain colour this size or more get a darker rim, so boxes read as shapes.
constexpr int rimMinimum = 3;
// Multiplies red, green and blue; the alpha of the rim stays that of the face.
constexpr float rimShade = 0.82f;
/// Pixels repeated around each face in the texture, so that filtering never reaches a neighbour.
constexpr int facePadding = 1;

/// A face's paint: a palette colour or a named tile of pixels.
struct Paint {
    // Stays 0 when a tile is used. A non-empty tile name is what decides between the two, so both
    // are not meant to be set.
    char colour = 0;
    std::string tile;
};

// Holds palette characters rather than colours; they are looked up when the faces are painted.
// There are size.x * size.y of them, row after row.
struct Tile {
    glm::ivec2 size{0};
    std::vector<char> pixels;  ///< row 0 at the top
};

// Kept in the units of the text. Painting needs them, since one unit is one pixel, and the scale
// to metres is applied when the mesh is built.
struct Box {
    int part = 0;
    glm::vec3 centre{0}, size{1};  ///< in units, in the part's space
    std::array<Paint, 6> paint;
    int line = 0;
};

/// A face's pixels waiting for a place in the texture.
struct FaceImage {
    // Index into the reader's boxes, so the list of boxes must not be reordered once faces have
    // been painted.
    std::size_t box;
    int face;
    glm::ivec2 size;
    std::vector<Pixel> pixels;  ///< row 0 at the top
    // Filled in by pack(); until then it is zero and gives no usable texture coordinates.
    glm::ivec2 at{0};           ///< bottom-left corner in the texture, padding excluded
};

// Gathers one model's text in its fields and then builds the result from them. The fields are not
// cleared between reads, so one reader serves one model.
class ModelReader {
public:
    ModelReader(std::string_view text, const std::string& file) : src_(file, text) {}

    CompiledModel read(const std::string& name);

private:
    /// Reads the line at `i`; a tile also reads its rows, moving `i` past them.
    void readLine(std::size_t& i);
    void readPalette(const SourceLine& line);
    void readTile(std::size_t& i);
    void readPart(const SourceLine& line);
    Paint readPaint(const SourceLine& line, const std::string& word) const;
    void addBox(const SourceLine& line);
    void mirrorBoxes(const SourceLine& line);
    std::vector<FaceImage> paintFaces() const;
    Image pack(std::vector<FaceImage>& faces) const;
    /// The mesh of every box, or only of the boxes of the parts in `only`, with the corners moved by
    /// `frame` and no bones.
    std::unique_ptr<Mesh> buildMesh(const std::vector<FaceImage>& faces, glm::ivec2 textureSize,
                                    const std::vector<int>& only = {},
                                    const glm::mat4& frame = glm::mat4(1)) const;
    Json buildPrefab(const std::string& name) const;
    ModelView buildView(const SourceLine& line, const std::vector<FaceImage>& faces, glm::ivec2 textureSize,
                        const std::string& model) const;

    SourceText src_;
    // By default 16 units make a metre. It must not change after the first part, whose pivot and
    // rest matrix already contain it.
    double scale_ = 1.0 / 16;  ///< metres per unit
    // Consulted again when faces are painted, so giving a character a second colour also recolours
    // the boxes and tiles read before.
    std::map<char, Pixel> palette_;
    std::map<std::string, Tile> tiles_;
    // In the order of the text, parents before children. Composing rest poses and nesting the
    // prefab both depend on this.
    std::vector<ModelPart> parts_;
    // Grows together with parts_, one matrix for each part at the same index.
    std::vector<glm::mat4> partRest_;  ///< each part's rest pose in model space, metres
    std::vector<Box> boxes_;
    std::vector<std::string> clips_;
    // Kept as text lines until everything is read, because a view needs the finished texture and
    // may name parts that gain boxes further down.
    std::vector<SourceLine> views_;
};

// The length of the word decides: one character is a colour, anything longer must be a tile. Tile
// names have at least two characters, so the two cannot be confused. The last line relies on
// fail() not returning.
Paint ModelReader::readPaint(const SourceLine& line, const std::string& word) const {
    if (word.size() == 1) {
        if (!palette_.count(word[0])) src_.fail(line, fmt::format("colour '{}' is not in the palette", word));
        return {word[0], {}};
    }
    if (tiles_.count(word)) return {0, word};
    src_.fail(line, fmt::format("\"{}\" is neither a palette colour nor a tile", word));
}

// Adds a box to the part read last. The words are fixed by position: 1 to 3 the centre, 4 to 6 the
// size, 7 the main paint, and from 8 on the paint of single faces.
void ModelReader::addBox(const SourceLine& line) {
    src_.need(line, 8, "box X Y Z  W H D  PAINT [FACE=PAINT...]");
    if (parts_.empty()) src_.fail(line, "a box must follow a \"part\"");
    Box box;
    box.part = static_cast<int>(parts_.size()) - 1;
    box.line = line.number;
    for (int i = 0; i < 3; ++i) {
        box.centre[i] = static_cast<float>(src_.number(line, 1 + static_cast<std::size_t>(i)));
        box.size[i] = static_cast<float>(src_.number(line, 4 + static_cast<std::size_t>(i)));
        // A size of zero would give flat faces. The upper limit keeps a padded face within 258
        // pixels, well inside the widest texture that pack() tries.
        if (box.size[i] <= 0 || box.size[i] > 256)
            src_.fail(line, "a box measures above 0 and at most 256 units");
    }
    const std::string& paint = line.words[7];
    // Six colour letters paint right, left, top, bottom, front and back in turn.
    if (paint.size() == 6 && !tiles_.count(paint)) {
        // With "rrggbb", for example, right and left get r, top and bottom g, front and back b. A
        // tile whose name has six characters takes precedence over this reading.
        for (int f = 0; f < 6; ++f)
            box.paint[static_cast<std::size_t>(f)] =
                readPaint(line, std::string(1, paint[static_cast<std::size_t>(f)]));
    } else {
        // One colour or one tile covers all six faces.
        box.paint.fill(readPaint(line, paint));
    }
    // These are applied in turn over the main paint, so the last one to name a face wins: "top=a
    // top=b" leaves b.
    for (std::size_t w = 8; w < line.words.size(); ++w) {
        const std::string& word = line.words[w];
        auto eq = word.find('=');
        if (eq == std::string::npos) src_.fail(line, fmt::format("expected FACE=PAINT, not \"{}\"", word));
        std::string face = word.substr(0, eq);
        Paint p = readPaint(line, word.substr(eq + 1));
        if (face == "sides") {
            // Top and bottom keep the paint they had.
            for (Face f : {Right, Left, Front, Back}) box.paint[f] = p;
            continue;
        }
        auto it = std::find(faceNames.begin(), faceNames.end(), face);
        if (it == faceNames.end())
            src_.fail(line, fmt::format("unknown face \"{}\" (right, left, top, bottom, front, back, sides)",
                                        face));
        box.paint[static_cast<std::size_t>(it - faceNames.begin())] = p;
    }
    boxes_.push_back(box);
}

// The boxes of another part, mirrored left to right into this one: a figure's left arm is its
// right arm's boxes with x turned round, the left and right faces trading paint.
void ModelReader::mirrorBoxes(const SourceLine& line) {
    // Copies the boxes that the other part has at this moment; boxes added to it or changed later
    // are not carried over.
    src_.need(line, 2, "mirror PART");
    if (parts_.empty()) src_.fail(line, "\"mirror\" must follow a \"part\"");
    auto it = std::find_if(parts_.begin(), parts_.end(),
                           [&](const ModelPart& p) { return p.name == line.words[1]; });
    if (it == parts_.end()) src_.fail(line, fmt::format("no part \"{}\" above this one", line.words[1]));
    int from = static_cast<int>(it - parts_.begin());
    int to = static_cast<int>(parts_.size()) - 1;
    if (from == to) src_.fail(line, "a part cannot mirror itself");
    // Collected apart from boxes_, since growing that vector while looping over it would
    // invalidate the loop's iterators.
    std::vector<Box> copies;
    for (const Box& box : boxes_) {
        if (box.part != from) continue;
        Box copy = box;
        copy.part = to;
        // A centre at x = 3 goes to x = -3 in the new part's own frame. A box is symmetrical, so
        // its size needs no change. Tiles are painted on the copy in their usual direction, not
        // reversed.
        copy.centre.x = -copy.centre.x;
        std::swap(copy.paint[Right], copy.paint[Left]);
        copy.line = line.number;
        copies.push_back(copy);
    }
    if (copies.empty()) src_.fail(line, fmt::format("part \"{}\" has no boxes yet", line.words[1]));
    boxes_.insert(boxes_.end(), copies.begin(), copies.end());
}

// Dispatches on the first word, so a line must have at least one. Checks that depend on order are
// made here, while the fields still hold just what stands above the line.
void ModelReader::readLine(std::size_t& i) {
    const SourceLine& line = src_.lines()[i];
    const std::string& what = line.words[0];
    if (what == "scale") {
        scale_ = src_.number(line, 1);
        if (scale_ <= 0) src_.fail(line, "the scale is metres per unit, above 0");
        // Pivots are converted to metres as parts are read, while boxes are converted at the end.
        // A change in between would leave the two in different scales.
        if (!parts_.empty()) src_.fail(line, "\"scale\" must come before the parts");
    } else if (what == "colors" || what == "colours") {
        readPalette(line);
    } else if (what == "tile") {
        readTile(i);
    } else if (what == "part") {
        readPart(line);
    } else if (what == "box") {
        addBox(line);
    } else if (what == "mirror") {
        mirrorBoxes(line);
    } else if (what == "view") {
        // Asking for three words guarantees at least one part, which buildView() needs for its
        // frame.
        src_.need(line, 3, "view NAME PART...");
        for (std::size_t w = 2; w < line.words.size(); ++w)
            if (std::none_of(parts_.begin(), parts_.end(),
                             [&](const ModelPart& p) { return p.name == line.words[w]; }))
                src_.fail(line, fmt::format("no part \"{}\" above this line", line.words[w]));
        views_.push_back(line);
    } else if (what == "clips") {
        src_.need(line, 2, "clips NAME...");
        // Several such lines add up. The names are passed on as they are, without being compared
        // with anything here.
        clips_.insert(clips_.end(), line.words.begin() + 1, line.words.end());
    } else {
        src_.fail(line, fmt::format("unknown model command \"{}\"", what));
    }
}

/// "colors C RRGGBB...": the characters that tiles and boxes paint with.
void ModelReader::readPalette(const SourceLine& line) {
    // The command word plus whole pairs makes an odd count: "colors r FF0000 g 00FF00" has five
    // words.
    if (line.words.size() % 2 != 1) src_.fail(line, "colours come in pairs: CHARACTER RRGGBB");
    for (std::size_t w = 1; w + 1 < line.words.size(); w += 2) {
        auto c = parseColour(line.words[w + 1]);
        if (line.words[w].size() != 1 || !c)
            src_.fail(line,
                      fmt::format("\"{} {}\" is not CHARACTER RRGGBB", line.words[w], line.words[w + 1]));
        palette_[line.words[w][0]] = *c;
    }
}

/// "tile NAME W H" and the H rows of W characters below it.
void ModelReader::readTile(std::size_t& i) {
    const SourceLine& line = src_.lines()[i];
    src_.need(line, 4, "tile NAME W H, then H rows");
    Tile t;
    t.size = {src_.integer(line, 2), src_.integer(line, 3)};
    if (t.size.x < 1 || t.size.y < 1 || t.size.x > 64 || t.size.y > 64)
        src_.fail(line, "a tile is 1 to 64 pixels on each side");
    // Without this a box could not reach the tile, as readPaint() takes a single character for a
    // colour.
    if (line.words[1].size() < 2) src_.fail(line, "a tile's name is two or more characters, unlike a colour");
    for (int y = 0; y < t.size.y; ++y) {
        // Leaves i on the last row, and the loop in read() then steps past it. A tile of 3 rows
        // declared at index 10 ends with i at 13, and reading goes on at 14. Text that ends too
        // early is reported at the tile's own line.
        if (++i >= src_.lines().size()) src_.fail(line, fmt::format("the tile needs {} rows", t.size.y));
        const SourceLine& row = src_.lines()[i];
        // A row must be a single word, so blanks cannot stand for pixels; the dot does that.
        if (row.words.size() != 1 || static_cast<int>(row.words[0].size()) != t.size.x)
            src_.fail(row, fmt::format("a row of this tile is {} characters", t.size.x));
        for (char c : row.words[0]) {
            if (!palette_.count(c) && c != '.')
                src_.fail(row, fmt::format("colour '{}' is not in the palette", c));
            t.pixels.push_back(c);
        }
    }
    // Stored after all its rows have passed. A second tile of the same name replaces the first,
    // also for boxes already read, because they hold the name and not the pixels.
    tiles_[line.words[1]] = std::move(t);
}

/// "part NAME [parent NAME] [at X Y Z] [turn X Y Z]": a moving part, turned about its pivot.
void ModelReader::readPart(const SourceLine& line) {
    // The clauses may come in any order. A keyword with too few words after it falls through to
    // the "unexpected" error.
    src_.need(line, 2, "part NAME [parent NAME] [at X Y Z] [turn X Y Z]");
    ModelPart part;
    part.name = line.words[1];
    // Names must be unique because parents, mirrors and views all find a part by name.
    for (const auto& p : parts_)
        if (p.name == part.name) src_.fail(line, fmt::format("there is already a part \"{}\"", part.name));
    glm::vec3 at{0}, turn{0};
    for (std::size_t w = 2; w < line.words.size(); ++w) {
        if (line.words[w] == "parent" && w + 1 < line.words.size()) {
            const std::string& parent = line.words[++w];
            auto it = std::find_if(parts_.begin(), parts_.end(),
                                   [&](const ModelPart& p) { return p.name == parent; });
            if (it == parts_.end()) src_.fail(line, fmt::format("no part \"{}\" above this one", parent));
            // The parent is searched among the parts already read, which makes its index lower
            // than this one's and rules out cycles.
            part.parent = static_cast<int>(it - parts_.begin());
        } else if (line.words[w] == "at" && w + 3 < line.words.size()) {
            for (int k = 0; k < 3; ++k)
                at[k] = static_cast<float>(src_.number(line, w + 1 + static_cast<std::size_t>(k)));
            w += 3;
        } else if (line.words[w] == "turn" && w + 3 < line.words.size()) {
            for (int k = 0; k < 3; ++k)
                turn[k] = static_cast<float>(src_.number(line, w + 1 + static_cast<std::size_t>(k)));
            w += 3;
        } else {
            src_.fail(line, fmt::format("unexpected \"{}\"", line.words[w]));
        }
    }
    // The first part can have no parent, as nothing stands above it, and the others must have one,
    // so the parts form a single tree with its root at index 0.
    if (part.parent < 0 && !parts_.empty()) src_.fail(line, "only the first part has no parent");
    // With the default scale, "at 0 8 0" becomes a pivot half a metre above the parent's.
    part.pivot = at * static_cast<float>(scale_);
    part.path =
        part.parent < 0 ? part.name : parts_[static_cast<std::size_t>(part.parent)].path + "/" + part.name;
    part.turn = turn;
    // The part's frame: its parent's, moved to the pivot and turned as the scene would turn it.
    glm::mat4 local = glm::translate(glm::mat4(1), part.pivot) * glm::mat4_cast(math::euler(turn));
    // The translation stands left of the rotation, so a point is turned about the part's origin
    // before it is moved to the pivot. The parent's matrix is already complete because parents
    // come first.
    partRest_.push_back(part.parent < 0 ? local : partRest_[static_cast<std::size_t>(part.parent)] * local);
    parts_.push_back(std::move(part));
}

// Makes six images for each box, in the order of Face. The faces of parts with the same paint are
// not shared, so each has its own place in the texture.
std::vector<FaceImage> ModelReader::paintFaces() const {
    std::vector<FaceImage> faces;
    for (std::size_t b = 0; b < boxes_.size(); ++b) {
        const Box& box = boxes_[b];
        for (int f = 0; f < 6; ++f) {
            const glm::vec3& n = faceNormal[static_cast<std::size_t>(f)];
            const glm::vec3& up = faceUp[static_cast<std::size_t>(f)];
            glm::vec3 right = glm::cross(up, -n);
            // One pixel per unit, rounded, and at least one. A box of size 2 3 10 has a Right face
            // of 10 by 3 pixels, a Front face of 2 by 3 and a Top face of 2 by 10; a side of 0.4
            // still gets one pixel.
            glm::ivec2 size{std::max(1, static_cast<int>(std::lround(std::abs(glm::dot(right, box.size))))),
                            std::max(1, static_cast<int>(std::lround(std::abs(glm::dot(up, box.size)))))};
            FaceImage image{b, f, size, std::vector<Pixel>(static_cast<std::size_t>(size.x * size.y)), {}};
            const Paint& paint = box.paint[static_cast<std::size_t>(f)];
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    Pixel p;
                    if (!paint.tile.empty()) {
                        // A tile repeats across a face larger than itself.
                        const Tile& t = tiles_.at(paint.tile);
                        // The remainder starts the tile at the face's top left: on a face 12 wide,
                        // a tile 8 wide shows whole once and then its first 4 columns. A smaller
                        // face shows the tile's top-left part.
                        char c = t.pixels[static_cast<std::size_t>(y % t.size.y) *
                                              static_cast<std::size_t>(t.size.x) +
                                          static_cast<std::size_t>(x % t.size.x)];
                        // In a tile the dot is transparent even if the palette has a colour for
                        // it.
                        p = c == '.' ? Pixel{0, 0, 0, 0} : palette_.at(c);
                    } else {
                        p = palette_.at(paint.colour);
                        // On a 3 by 3 face this darkens eight pixels and leaves the middle one.
                        // Smaller faces would be all rim, so they keep the plain colour.
                        bool rim = size.x >= rimMinimum && size.y >= rimMinimum &&
                                   (x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1);
                        if (rim) p = Pixel(glm::vec3(p) * rimShade, p.a);
                    }
                    image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                 static_cast<std::size_t>(x)] = p;
                }
            }
            faces.push_back(std::move(image));
        }
    }
    return faces;
}

// Shelves of faces, tallest first, in the smallest power-of-two width that keeps the texture
// roughly square.
Image ModelReader::pack(std::vector<FaceImage>& faces) const {
    // Pointers are sorted instead of the faces, so the caller's order stays while the places are
    // written through them. The stable sort makes equal heights keep their order, and the same
    // text gives the same layout.
    std::vector<FaceImage*> order;
    order.reserve(faces.size());
    for (auto& f : faces) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(),
                     [](const FaceImage* a, const FaceImage* b) { return a->size.y > b->size.y; });
    // Each width lays everything out afresh, overwriting the places of the last attempt. Six faces
    // of 4 by 4 are 6 by 6 with padding: width 16 holds two a row and needs height 18, rounded to
    // 32, which is too tall. Width 32 holds five a row and needs 12, rounded to 16, so the texture
    // is 32 by 16.
    for (int width = 16; width <= 2048; width *= 2) {
        int x = 0, y = 0, shelf = 0;
        bool fits = true;
        for (FaceImage* f : order) {
            glm::ivec2 outer = f->size + 2 * facePadding;
            if (outer.x > width) {
                fits = false;
                break;
            }
            // Starts a new shelf above the current one. Since the tallest faces come first, a
            // shelf is as high as its first face.
            if (x + outer.x > width) x = 0, y += shelf, shelf = 0;
            f->at = {x + facePadding, y + facePadding};
            x += outer.x;
            shelf = std::max(shelf, outer.y);
        }
        int height = 1;
        while (height < y + shelf) height *= 2;
        // Height may equal the width but not exceed it.
        if (!fits || height > width) continue;
        Image image(width, height);
        for (const FaceImage* f : order) {
            for (int py = -facePadding; py < f->size.y + facePadding; ++py) {
                for (int px = -facePadding; px < f->size.x + facePadding; ++px) {
                    // Positions in the padding are clamped to the nearest edge pixel, which is how
                    // the border gets repeated, corners included.
                    int sx = std::clamp(px, 0, f->size.x - 1), sy = std::clamp(py, 0, f->size.y - 1);
                    // Face rows run from the top; the picture's from the bottom.
                    image.setPixel(
                        f->at.x + px, f->at.y + (f->size.y - 1 - py),
                        f->pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(f->size.x) +
                                  static_cast<std::size_t>(sx)]);
                }
            }
        }
        return image;
    }
    throw SourceError(src_.file(), 1, "the model's faces do not fit a 2048-pixel texture");
}

// Gives every face four corners of its own, as neighbouring faces differ in normal and texture
// coordinates. The faces must have been through pack(), and textureSize must be the size of the
// image it returned.
std::unique_ptr<Mesh> ModelReader::buildMesh(const std::vector<FaceImage>& faces, glm::ivec2 textureSize,
                                             const std::vector<int>& only, const glm::mat4& frame) const {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<BoneWeight> weights;
    std::vector<std::uint32_t> triangles;
    glm::vec2 texel = 1.0f / glm::vec2(textureSize);
    const bool rigid = !only.empty();
    for (const FaceImage& face : faces) {
        const Box& box = boxes_[face.box];
        if (rigid && std::find(only.begin(), only.end(), box.part) == only.end()) continue;
        glm::vec3 n = faceNormal[static_cast<std::size_t>(face.face)],
                  up = faceUp[static_cast<std::size_t>(face.face)];
        glm::vec3 right = glm::cross(up, -n);
        glm::vec3 half = box.size * 0.5f;
        // For a box 16 units wide centred on its part, at the default scale, the Right face's
        // centre lies at x = 0.5 metres.
        glm::vec3 centre = (box.centre + n * half) * static_cast<float>(scale_);
        glm::vec3 r = right * glm::abs(glm::dot(right, half)) * static_cast<float>(scale_);
        glm::vec3 u = up * glm::abs(glm::dot(up, half)) * static_cast<float>(scale_);
        auto first = static_cast<std::uint32_t>(vertices.size());
        // Bottom left, top left, top right, bottom right: clockwise seen from outside. Corners are
        // made in the part's frame, then placed where the part rests.
        const glm::mat4 rest = frame * partRest_[static_cast<std::size_t>(box.part)];
        std::array<glm::vec3, 4> corners{centre - r - u, centre - r + u, centre + r + u, centre + r - u};
        for (auto& c : corners) c = glm::vec3(rest * glm::vec4(c, 1));
        // The matrices hold only rotation and translation, so their upper 3 by 3 part turns
        // normals correctly without an inverse transpose.
        n = glm::normalize(glm::mat3(rest) * n);
        // The padding lies outside these bounds, so the quad shows just the face's own pixels.
        const glm::vec2 lo = glm::vec2(face.at) * texel, hi = glm::vec2(face.at + face.size) * texel;
        const std::array<glm::vec2, 4> uvs{glm::vec2{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        for (int k = 0; k < 4; ++k) {
            vertices.push_back(corners[static_cast<std::size_t>(k)]);
            normals.push_back(n);
            uv.push_back(uvs[static_cast<std::size_t>(k)]);
            BoneWeight w;
            // A corner names its part as its bone; parts do not blend into each other. The index
            // must match the order of bones in the prefab.
            w.bones = glm::ivec4(box.part, 0, 0, 0);
            weights.push_back(w);
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUV(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    // The same test on the number of parts picks the skinned renderer in buildPrefab(), so the two
    // must change together. A model of one part needs no bones, as its rest pose is already in the
    // vertices.
    if (parts_.size() > 1 && !rigid) {
        std::vector<glm::mat4> bind;
        // The vertices stand in model space at rest. The inverse takes them into the bone's frame,
        // so a bone in its rest pose puts them back where they were.
        for (const glm::mat4& rest : partRest_) bind.push_back(glm::inverse(rest));
        mesh->setBoneWeights(std::move(weights));
        mesh->setBindPoses(std::move(bind));
    }
    mesh->recalculateBounds();
    return mesh;
}

// Builds the object tree. With several parts the root carries a skinned renderer and the parts
// hang below it as bones; with one part the root has a plain mesh and no children.
Json ModelReader::buildPrefab(const std::string& name) const {
    auto vec3 = [](glm::vec3 v) {
        Json a = Json::array();
        for (int i = 0; i < 3; ++i) a.push(Json(static_cast<double>(v[i])));
        return a;
    };
    Json materials = Json::array();
    materials.push(Json(name));
    Json renderer = Json::object();
    Json components = Json::array();
    if (parts_.size() > 1) {
        renderer["type"] = Json("SkinnedMeshRenderer");
        renderer["mesh"] = Json(name);
        Json bones = Json::array();
        // Listed in the order of parts_, which is also that of the bind poses and of the bone
        // indices in the mesh.
        for (const auto& p : parts_) bones.push(Json(p.path));
        renderer["bones"] = std::move(bones);
        renderer["materials"] = std::move(materials);
        components.push(std::move(renderer));
    } else {
        Json filter = Json::object();
        filter["type"] = Json("MeshFilter");
        filter["mesh"] = Json(name);
        components.push(std::move(filter));
        renderer["type"] = Json("MeshRenderer");
        renderer["materials"] = std::move(materials);
        components.push(std::move(renderer));
    }
    // Each part becomes an object at its pivot, nested as the bones are.
    std::vector<Json> objects(parts_.size());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        objects[i] = Json::object();
        objects[i]["name"] = Json(parts_[i].name);
        // Position and rotation are relative to the parent and are written just when they are not
        // zero.
        if (parts_[i].pivot != glm::vec3(0)) objects[i]["position"] = vec3(parts_[i].pivot);
        if (parts_[i].turn != glm::vec3(0)) objects[i]["rotation"] = vec3(parts_[i].turn);
    }
    // Runs from the last part down to index 1. Children have higher indices than their parent, so
    // an object has received all of its children before it is moved into its own parent. Going
    // upwards would move it away too early.
    for (std::size_t i = parts_.size(); i-- > 1;) {
        Json& parent = objects[static_cast<std::size_t>(parts_[i].parent)];
        if (!parent.contains("children")) parent["children"] = Json::array();
        // Parts are visited last first, so each goes in front of its later siblings.
        auto& list = parent["children"].items();
        list.insert(list.begin(), std::move(objects[i]));
    }
    Json root = Json::object();
    root["name"] = Json(name);
    root["components"] = std::move(components);
    if (parts_.size() > 1) {
        Json children = Json::array();
        // The first part becomes a child of the root rather than the root itself, so that paths
        // such as "body/stock" start below the model's object.
        children.push(std::move(objects[0]));
        root["children"] = std::move(children);
    }
    return root;
}

// Uses the faces and texture already packed for the whole model, so the view's texture coordinates
// fit the model's material.
ModelView ModelReader::buildView(const SourceLine& line, const std::vector<FaceImage>& faces,
                                 glm::ivec2 textureSize, const std::string& model) const {
    // Must not end up empty: buildMesh() takes an empty list to mean the whole model, and the
    // frame below comes from the first entry.
    std::vector<int> only;
    for (std::size_t w = 2; w < line.words.size(); ++w)
        for (std::size_t p = 0; p < parts_.size(); ++p)
            if (parts_[p].name == line.words[w]) only.push_back(static_cast<int>(p));
    ModelView view;
    view.name = line.words[1];
    view.mesh =
        buildMesh(faces, textureSize, only, glm::inverse(partRest_[static_cast<std::size_t>(only[0])]));
    view.mesh->setName(view.name);
    // A skinned renderer without bones draws rigidly, and can be dressed like the model's own.
    Json renderer = Json::object();
    renderer["type"] = Json("SkinnedMeshRenderer");
    renderer["mesh"] = Json(view.name);
    Json materials = Json::array();
    materials.push(Json(model));
    renderer["materials"] = std::move(materials);
    Json components = Json::array();
    components.push(std::move(renderer));
    view.prefab = Json::object();
    view.prefab["name"] = Json(view.name);
    view.prefab["components"] = std::move(components);
    return view;
}

// The order of steps is fixed: all lines, then painting, then packing, which sets the places that
// the meshes read.
CompiledModel ModelReader::read(const std::string& name) {
    for (std::size_t i = 0; i < src_.lines().size(); ++i) readLine(i);
    // A box needs a part before it, so having one box also guarantees a root part for the steps
    // below.
    if (boxes_.empty())
        throw SourceError(src_.file(), src_.lines().empty() ? 1 : src_.lines().back().number,
                          "a model needs at least one box");
    std::vector<FaceImage> faces = paintFaces();
    CompiledModel model;
    model.name = name;
    model.texture = pack(faces);
    model.mesh = buildMesh(faces, {model.texture.width(), model.texture.height()});
    model.mesh->setName(name);
    model.material = Json::object();
    model.material["shader"] = Json("Standard");
    model.material["texture"] = Json(name);
    model.prefab = buildPrefab(name);
    model.parts = parts_;
    model.clips = clips_;
    for (const SourceLine& line : views_) {
        // A view's mesh and prefab go by its name, so it must differ from the model's name and
        // from the views before it.
        if (line.words[1] == name || std::any_of(model.views.begin(), model.views.end(),
                                                 [&](const ModelView& v) { return v.name == line.words[1]; }))
            src_.fail(line, fmt::format("the name \"{}\" is taken", line.words[1]));
        model.views.push_back(buildView(line, faces, {model.texture.width(), model.texture.height()}, name));
    }
    return model;
}

}  // namespace

CompiledModel compileModel(std::string_view text, const std::string& file, const std::string& name) {
    return ModelReader(text, file).read(name);
}

// Looks at the words alone, so repeated names and unknown parts are not noticed here. A tile row
// is one word and cannot be taken for a view.
std::vector<std::string> modelViewNames(std::string_view text, const std::string& file) {
    std::vector<std::string> names;
    SourceText src(file, text);
    for (const SourceLine& line : src.lines())
        if (line.words.size() >= 2 && line.words[0] == "view") names.push_back(line.words[1]);
    return names;
}

}  // namespace vexa
