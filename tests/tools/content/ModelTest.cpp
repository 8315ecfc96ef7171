#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Window.h"
#include "tools/content/ModelPicture.h"
#include "tools/content/ModelSource.h"
#include "tools/content/SourceText.h"

namespace vexa {
namespace {

const char* twoParts = R"(// a body with an arm
scale 0.5
colors a ff0000 b 00ff00 c 0000ff
tile face 2 2
  ab
  ba
part body
  box 0 1 0  2 2 2  a  front=face
part arm parent body at 1 2 0
  box 1 0 0  2 1 1  abcabc
part hand parent arm at 2 0 0
  box 0.5 0 0  1 1 1  c
part leg parent body at 0 0 0 turn 0 0 30
  box 0 -1 0  1 2 1  b
)";

TEST(ModelSource, BoxesAreClosedAndWoundOutwardOnTheirBones) {
    CompiledModel model = compileModel(twoParts, "figure.model", "Figure");
    const Mesh& mesh = *model.mesh;
    auto v = mesh.vertices();
    auto tris = mesh.triangles();
    auto weights = mesh.boneWeights();
    ASSERT_EQ(v.size(), 4u * 24u);  // four boxes of six faces
    ASSERT_EQ(tris.size(), 4u * 36u);
    // Every box in turn: its 24 vertices are one box.
    for (std::size_t box = 0; box < 4; ++box) {
        glm::vec3 lo{1e9f}, hi{-1e9f};
        for (std::size_t i = box * 24; i < box * 24 + 24; ++i)
            lo = glm::min(lo, v[i]), hi = glm::max(hi, v[i]);
        glm::vec3 centre = (lo + hi) * 0.5f;
        std::map<std::pair<std::uint64_t, std::uint64_t>, int> edges;
        auto key = [&](std::uint32_t i) {
            glm::ivec3 q = glm::round(v[i] * 1000.0f);
            return (static_cast<std::uint64_t>(q.x + 100000) << 40) |
                   (static_cast<std::uint64_t>(q.y + 100000) << 20) |
                   static_cast<std::uint64_t>(q.z + 100000);
        };
        for (std::size_t t = box * 36; t < box * 36 + 36; t += 3) {
            glm::vec3 a = v[tris[t]], b = v[tris[t + 1]], c = v[tris[t + 2]];
            // Clockwise seen from outside: the face's normal by this winding points away from the centre.
            glm::vec3 n = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0) << "box " << box << " triangle " << t;
            for (int k = 0; k < 3; ++k) {
                auto from = key(tris[t + static_cast<std::size_t>(k)]),
                     to = key(tris[t + static_cast<std::size_t>((k + 1) % 3)]);
                edges[{from, to}] += 1;
            }
        }
        // Closed: every edge is met once in each direction.
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "box " << box;
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "box " << box;
        }
        // All of a box follows its own part's bone.
        for (std::size_t i = box * 24; i < box * 24 + 24; ++i) {
            EXPECT_EQ(weights[i].bones[0], static_cast<int>(box));
            EXPECT_EQ(weights[i].weights[0], 1.0f);
        }
    }
    // Boxes sit at their parts' pivots: the hand's pivot is body + (1,2,0) + (2,0,0) units of 0.5 m.
    glm::vec3 handLo{1e9f};
    for (std::size_t i = 2 * 24; i < 3 * 24; ++i) handLo = glm::min(handLo, v[i]);
    EXPECT_NEAR(handLo.x, 1.5f, 1e-5f);
    EXPECT_NEAR(handLo.y, 0.75f, 1e-5f);
    // Bind poses undo each bone's rest place.
    auto bind = mesh.bindPoses();
    ASSERT_EQ(bind.size(), 4u);
    glm::vec4 handPivot = bind[2] * glm::vec4(1.5f, 1.0f, 0, 1);
    EXPECT_NEAR(glm::length(glm::vec3(handPivot)), 0, 1e-5f);
    // The turned leg hangs 30 degrees to the side: its lowest corner is off the vertical, and its
    // bind pose takes its own frame back to the origin unturned.
    glm::vec3 legLow{0, 1e9f, 0};
    for (std::size_t i = 3 * 24; i < 4 * 24; ++i)
        if (v[i].y < legLow.y) legLow = v[i];
    EXPECT_GT(std::abs(legLow.x), 0.2f);
    glm::vec4 legDown = bind[3] * glm::vec4(glm::vec3(math::euler(0, 0, 30) * glm::vec3(0, -1, 0)), 1);
    EXPECT_NEAR(legDown.x, 0, 1e-5f);
    EXPECT_NEAR(legDown.y, -1, 1e-5f);

    // The template nests the parts as the bones are, and the renderer lists them by path.
    ASSERT_EQ(model.prefab.at("children").size(), 1u);
    const Json& body = model.prefab.at("children").at(0);
    EXPECT_EQ(body.at("name").asString(), "body");
    ASSERT_EQ(body.at("children").size(), 2u);
    EXPECT_EQ(body.at("children").at(0).at("name").asString(), "arm");
    EXPECT_EQ(body.at("children").at(1).at("name").asString(), "leg");
    EXPECT_DOUBLE_EQ(body.at("children").at(0).at("position").at(0).asNumber(), 0.5);
    EXPECT_DOUBLE_EQ(body.at("children").at(1).at("rotation").at(2).asNumber(), 30);
    const Json& renderer = model.prefab.at("components").at(0);
    EXPECT_EQ(renderer.at("type").asString(), "SkinnedMeshRenderer");
    std::vector<std::string> bones;
    for (const auto& b : renderer.at("bones").items()) bones.push_back(b.asString());
    EXPECT_EQ(bones, (std::vector<std::string>{"body", "body/arm", "body/arm/hand", "body/leg"}));
}

TEST(ModelSource, FacesArePaintedPixelForPixel) {
    CompiledModel model = compileModel(twoParts, "figure.model", "Figure");
    auto v = model.mesh->vertices();
    auto uv = model.mesh->uv();
    auto n = model.mesh->normals();
    const Image& skin = model.texture;
    // The body's front face (normal +z) shows the 2x2 tile, one texel per unit.
    for (std::size_t i = 0; i < 24; i += 4) {
        if (n[i] != glm::vec3(0, 0, 1)) continue;
        glm::vec2 lo = glm::min(glm::min(uv[i], uv[i + 1]), uv[i + 2]);
        glm::ivec2 at = glm::ivec2(glm::round(lo * glm::vec2(skin.width(), skin.height())));
        // Its top row reads "ab": top left red, top right green.
        EXPECT_EQ(skin.pixel(at.x, at.y + 1), glm::u8vec4(255, 0, 0, 255));
        EXPECT_EQ(skin.pixel(at.x + 1, at.y + 1), glm::u8vec4(0, 255, 0, 255));
        EXPECT_EQ(skin.pixel(at.x, at.y), glm::u8vec4(0, 255, 0, 255));
        // Padding repeats the edge, so filtering stays inside the face.
        EXPECT_EQ(skin.pixel(at.x - 1, at.y + 1), glm::u8vec4(255, 0, 0, 255));
        return;
    }
    ADD_FAILURE() << "no front face";
}

TEST(ModelSource, MistakesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"colors a ff0000\nbox 0 0 0 1 1 1 a\n", "m.model:2: a box must follow a \"part\""},
        {"colors a ff0000\npart p\n  box 0 0 0 1 1 1 z\n", "m.model:3: colour 'z' is not in the palette"},
        {"colors a ff0000\npart p\n  box 0 0 0 1 0 1 a\n", "m.model:3: a box measures"},
        {"colors a ff0000\npart p\npart q parent r\n", "m.model:3: no part \"r\""},
        {"colors a ff0000\npart p\npart q\n", "m.model:3: only the first part"},
        {"colors a ff0000\ntile tt 2 2\n  aa\n  a\n", "m.model:4: a row of this tile"},
        {"colors a ff0000\npart p\n  box 0 0 0 1 1 1 a nose=a\n", "m.model:3: unknown face \"nose\""},
        {"colors a ff0000\npart p\n", "m.model:2: a model needs at least one box"},
        {"colors a ff0000\npart \"Bip001 Head\n", "m.model:2: a quote is not closed"},
    };
    for (const Case& c : cases) {
        try {
            (void)compileModel(c.text, "m.model", "M");
            ADD_FAILURE() << c.text;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(ModelSource, PartNamesMayHoldSpacesInQuotes) {
    CompiledModel model = compileModel(
        "colors a ff0000\npart Bip001\n  box 0 0 0 1 1 1 a\npart \"Bip001 R Hand\" parent Bip001 at 1 0 0\n"
        "  box 0 0 0 1 1 1 a\n",
        "hand.model", "Hand");
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(model.parts[1].name, "Bip001 R Hand");
    EXPECT_EQ(model.parts[1].path, "Bip001/Bip001 R Hand");
}

TEST(ModelSource, MirroredPartsCopyBoxesLeftToRight) {
    CompiledModel model = compileModel(
        "colors a ff0000 b 00ff00 c 0000ff\npart chest\n  box 0 0 0 4 4 2 a\n"
        "part right parent chest at 2 1 0\n  box 1 0 0 2 1 1 abcccc\n"
        "part left parent chest at -2 1 0\n  mirror right\n",
        "arms.model", "Arms");
    auto v = model.mesh->vertices();
    auto n = model.mesh->normals();
    auto uv = model.mesh->uv();
    ASSERT_EQ(v.size(), 3u * 24u);
    // Corner for corner, the left arm is the right one with x turned round.
    for (std::size_t i = 24; i < 48; ++i) {
        glm::vec3 mirrored{-v[i].x, v[i].y, v[i].z};
        bool found = std::any_of(v.begin() + 48, v.end(),
                                 [&](glm::vec3 p) { return glm::length(p - mirrored) < 1e-5f; });
        EXPECT_TRUE(found) << i;
    }
    // The face looking outward from the body wears the same paint on both arms.
    auto colourFacing = [&](std::size_t first, glm::vec3 normal) {
        for (std::size_t i = first; i < first + 24; i += 4)
            if (n[i] == normal) {
                glm::vec2 c = (uv[i] + uv[i + 2]) * 0.5f;
                return model.texture.pixel(static_cast<int>(c.x * model.texture.width()),
                                           static_cast<int>(c.y * model.texture.height()));
            }
        return glm::u8vec4(0);
    };
    EXPECT_EQ(colourFacing(24, {1, 0, 0}), colourFacing(48, {-1, 0, 0}));
    EXPECT_EQ(colourFacing(24, {1, 0, 0}), glm::u8vec4(255, 0, 0, 255));
}

TEST(ModelSource, AViewCutsPartsOutOnTheModelsOwnTexture) {
    std::string text = std::string(twoParts) + "view Arm arm hand\n";
    CompiledModel model = compileModel(text, "figure.model", "Figure");
    ASSERT_EQ(model.views.size(), 1u);
    const ModelView& view = model.views[0];
    EXPECT_EQ(view.name, "Arm");
    EXPECT_EQ(modelViewNames(text, "figure.model"), std::vector<std::string>{"Arm"});
    auto v = view.mesh->vertices();
    auto uv = view.mesh->uv();
    ASSERT_EQ(v.size(), 2u * 24u) << "the arm's box and the hand's";
    EXPECT_TRUE(view.mesh->boneWeights().empty()) << "a view is rigid";
    // Laid out from the arm's pivot: the arm's box spans 0 to 2 units (1 m) along x from there, the
    // hand's lies beyond it.
    glm::vec3 lo{1e9f}, hi{-1e9f};
    for (std::size_t i = 0; i < 24; ++i) lo = glm::min(lo, v[i]), hi = glm::max(hi, v[i]);
    EXPECT_NEAR(lo.x, 0, 1e-5f);
    EXPECT_NEAR(hi.x, 1, 1e-5f);
    // Corner for corner the same texture places as the whole model's arm and hand.
    auto whole = model.mesh->uv();
    for (std::size_t i = 0; i < uv.size(); ++i) EXPECT_EQ(uv[i], whole[24 + i]) << i;
    EXPECT_EQ(view.prefab.at("components").at(0).at("materials").at(0).asString(), "Figure");

    for (const char* bad : {"view Arm nose\n", "view Figure arm\n", "view Arm\n"}) {
        try {
            (void)compileModel(std::string(twoParts) + bad, "m.model", "Figure");
            ADD_FAILURE() << bad;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find("m.model:15:"), std::string::npos) << e.what();
        }
    }
}

TEST(MeshFile, KeepsEveryArrayAndRefusesDamage) {
    CompiledModel model = compileModel(twoParts, "figure.model", "Figure");
    auto bytes = saveMesh(*model.mesh);
    auto back = loadMesh("Figure", bytes);
    EXPECT_EQ(back->vertices(), model.mesh->vertices());
    EXPECT_EQ(back->normals(), model.mesh->normals());
    EXPECT_EQ(back->uv(), model.mesh->uv());
    EXPECT_EQ(back->triangles(), model.mesh->triangles());
    EXPECT_EQ(back->bindPoses(), model.mesh->bindPoses());
    ASSERT_EQ(back->boneWeights().size(), model.mesh->boneWeights().size());
    EXPECT_EQ(back->boneWeights()[30].bones, model.mesh->boneWeights()[30].bones);
    for (std::size_t cut : {std::size_t(3), std::size_t(10), bytes.size() / 2, bytes.size() - 1})
        EXPECT_THROW(loadMesh("cut", std::span(bytes).first(cut)), MeshFileError) << cut;
    auto badIndex = bytes;
    badIndex[badIndex.size() - 4] = 0xFF;  // the last index points past the vertices
    EXPECT_THROW(loadMesh("bad", badIndex), MeshFileError);
    auto hugeCount = bytes;
    hugeCount[4] = hugeCount[5] = hugeCount[6] = 0xFF;  // a forged vertex count
    EXPECT_THROW(loadMesh("huge", hugeCount), MeshFileError);
}

TEST(ModelPicture, ShowsTheModelFittedOnAClearBackground) {
    CompiledModel model = compileModel(twoParts, "figure.model", "Figure");
    PictureView view;
    view.size = {64, 48};
    Image picture;
    try {
        picture = renderModelPicture(*model.mesh, model.texture, view);
    } catch (const RenderError& e) {
        GTEST_SKIP() << e.what();
    }
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 48);
    int covered = 0;
    glm::ivec2 lo{64, 48}, hi{-1, -1};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (picture.pixel(x, y).a > 0) {
                ++covered;
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x, y));
            }
    EXPECT_GT(covered, 64 * 48 / 8);
    // The corners stay clear, and the model reaches close to two opposite edges.
    EXPECT_EQ(picture.pixel(0, 0).a, 0);
    EXPECT_EQ(picture.pixel(63, 47).a, 0);
    EXPECT_TRUE((lo.x <= 6 && hi.x >= 57) || (lo.y <= 5 && hi.y >= 42))
        << lo.x << "," << lo.y << " " << hi.x << "," << hi.y;
    // The painted colours show, lit: something clearly red, something clearly green.
    bool red = false, green = false;
    for (const auto& p : picture.pixels()) {
        red = red || (p.a == 255 && p.r > 120 && p.g < 40 && p.b < 40);
        green = green || (p.a == 255 && p.g > 120 && p.r < 40 && p.b < 40);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
}

// A long upright model fills a wide picture only when the picture rolls it onto its side.
TEST(ModelPicture, ARollLaysALongUprightModelAcrossAWidePicture) {
    const char* pole = R"(// an upright pole
colors a ff0000
part pole
  box 0 4 0  1 8 1  a
)";
    CompiledModel model = compileModel(pole, "pole.model", "Pole");
    const std::string source = "model Pole\nsize 64 32\nangle 0 0 90\n";
    PictureSource picture = readPictureSource(source, "pole.picture");
    EXPECT_EQ(picture.view.roll, 90);
    EXPECT_EQ(readPictureSource("model Pole\nangle 10 20\n", "plain.picture").view.roll, 0);
    auto spans = [&](const PictureView& view) {
        Image drawn = renderModelPicture(*model.mesh, model.texture, view);
        int lo = drawn.width(), hi = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y).a > 0) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return hi - lo + 1;
    };
    PictureView upright = picture.view;
    upright.roll = 0;
    int across = 0, standing = 0;
    try {
        across = spans(picture.view);
        standing = spans(upright);
    } catch (const RenderError& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_LT(standing, 16) << "upright, the pole is a narrow stripe";
    EXPECT_GT(across, 52) << "rolled, it reaches close to both sides";
}

}  // namespace
}  // namespace vexa
