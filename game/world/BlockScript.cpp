/*
 * Builds and lights the meshes for one box of the cube world: solid cubes by atlas, transparent
 * cubes, water and lava. SetBlock fixes the box, RefreshMeshes then collects its cubes and
 * rebuilds the meshes, and RecountLight colours the solid, transparent and water vertices from the
 * world's light grids. Lighting reads the finished vertices and normals, so it has to follow a
 * rebuild. The geometry generator is static and shared by the blocks, so passes that use it point
 * it at their own box before collecting. Water is the exception: its faces are built here, with
 * corners that follow the water level.
 */
#include "game/world/BlockScript.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Colliders.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/GeometryGenerator.h"
#include "game/world/WorldCubes.h"

namespace vexa::map {

namespace {

constexpr int waterType = 128;
// Spare vertices added when the water arrays are remade: room for 50 more faces of 6 vertices.
constexpr int waterSlack = 300;
constexpr int solidAtlases[] = {0, 2};  // atlas 1 is the transparent one

glm::vec4 toFloats(glm::u8vec4 c) { return glm::vec4(c) / 255.0f; }
// The clamp keeps a sum above 1 from overflowing a byte; the fraction is cut off, so 0.99 becomes
// 252.
glm::u8vec4 toBytes(glm::vec4 c) { return glm::u8vec4(glm::clamp(c, glm::vec4(0), glm::vec4(1)) * 255.0f); }

glm::ivec3 rounded(glm::vec3 p) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return glm::ivec3(static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y)),
                      static_cast<int>(std::nearbyint(p.z)));
}
glm::ivec3 truncated(glm::vec3 p) { return glm::ivec3(p); }

}  // namespace

// For each cube side and face corner, the water surface corner whose lowering applies, or -1 for a
// corner that stays put. Side 0 lowers four corners, side 1 none and the rest two each. The
// numbers follow the order of touches in RefreshWaterMesh (+x+z, -x+z, -x-z, +x-z), so the two
// must change together.
const std::array<std::array<int, 4>, 6> BlockScript::vertCoordsWaterAngle{
    {{2, 1, 0, 3}, {-1, -1, -1, -1}, {-1, 0, 1, -1}, {-1, 2, 3, -1}, {-1, 3, 0, -1}, {-1, 1, 2, -1}}};
// The direction in which sunlight travels; calcColor negates it, so faces turned towards the sun
// brighten.
const glm::vec3 BlockScript::sunDef = glm::normalize(glm::vec3(-0.2f, -0.5f, -0.2f));

BlockScript::BlockScript() = default;
BlockScript::~BlockScript() = default;

void BlockScript::describe(Type<BlockScript>& type) {
    type.field("solidTemplate", &BlockScript::solidTemplate, true)
        .field("transparentTemplate", &BlockScript::transparentTemplate, true)
        .field("waterTemplate", &BlockScript::waterTemplate, true);
}

// The shape tables it reads are constant-initialised, so it may be made before them.
GeometryGenerator BlockScript::_geometryGenerator;

void BlockScript::SetBlock(glm::vec3 _startCube, glm::vec3 _endCube) {
    // The corners may come in either order: (8, 0, 0) and (0, 8, 8) become (0, 0, 0) and (8, 8,
    // 8). The water loops rely on this and leave out the end corner itself.
    startCube = glm::min(_startCube, _endCube);
    endCube = glm::max(_startCube, _endCube);
    Init();
}

void BlockScript::Init() {
    if (isInitialized) return;
    // The world is looked up on the first call alone, so it should be registered by then.
    // RefreshWaterMesh and RecountLight return early without it.
    WCS = CubeGen::WCS.tryGet();
    isInitialized = true;
}

Mesh* BlockScript::meshOf(const Ref<Object>& meshObject) {
    // Null stands for a missing object, filter or mesh alike, and callers read it as nothing built
    // yet.
    if (!meshObject) return nullptr;
    auto filter = meshObject->getComponent<MeshFilter>();
    return filter ? filter->sharedMesh.tryGet() : nullptr;
}

Ref<Object> BlockScript::createMeshObject(Template* tpl, const char* material, int atlas) {
    Object* made = nullptr;
    if (tpl) {
        made = &runtime().instantiate(*tpl, glm::vec3(0), glm::quat(1, 0, 0, 0), &object());
    } else {
        // Without a template a bare object is made; the filter and renderer are added below where
        // they are lacking, so both routes end with the same parts.
        made = &runtime().createObject(material);
        made->setParent(&object(), false);
    }
    made->transform().setLocalPosition(glm::vec3(0));
    made->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    auto filter = made->getComponent<MeshFilter>();
    if (!filter) filter = &made->addComponent<MeshFilter>();
    // The template's mesh is dropped before the filter is asked for one, which keeps this block's
    // geometry out of it.
    filter->setMesh(nullptr);
    filter->mesh()->markDynamic();
    auto renderer = made->getComponent<MeshRenderer>();
    if (!renderer) renderer = &made->addComponent<MeshRenderer>();
    if (CubeGenAssets* assets = CubeGen::ASS.tryGet()) {
        Ref<Material> m;
        // Water is picked by name, the atlases by index. The negative numbers passed for water and
        // lava match no atlas, and if no material is found the renderer keeps what it had.
        if (std::string_view(material) == "water") {
            m = assets->waterAnimMat;
        } else if (atlas >= 0 && static_cast<std::size_t>(atlas) < assets->cubesMat.size()) {
            m = assets->cubesMat[static_cast<std::size_t>(atlas)];
        }
        if (m) renderer->setSharedMaterial(m);
    }
    return Ref<Object>(made);
}

void BlockScript::RecreateSolidMeshObjIfNeed(int size, int atlas) {
    // No vertices means no object is made, but an existing mesh is left for the caller to rewrite.
    if (size == 0) return;
    auto& slot = solidMeshObjects[static_cast<std::size_t>(atlas)];
    if (Mesh* mesh = meshOf(slot)) {
        // A mesh that the new geometry would fill or outgrow is cleared first; a larger one keeps
        // its size. With 600 vertices present, 600 clears it and 594 does not.
        if (size >= mesh->vertexCount()) mesh->clear();
        return;
    }
    slot = createMeshObject(solidTemplate.tryGet(), "solid", atlas);
}

void BlockScript::RecreateTransMeshObjIfNeed(int size) {
    if (size == 0) return;
    if (Mesh* mesh = meshOf(transMeshObject)) {
        if (size >= mesh->vertexCount()) mesh->clear();
        return;
    }
    transMeshObject = createMeshObject(transparentTemplate.tryGet(), "transparent", 1);
}

void BlockScript::resetCollider(const Ref<Object>& meshObject, bool trigger) {
    Mesh* mesh = meshOf(meshObject);
    if (!mesh) return;
    auto collider = meshObject->getComponent<MeshCollider>();
    // createMeshObject adds no collider, so an object has collision only if its template brought a
    // MeshCollider.
    if (!collider) return;
    auto data = std::make_shared<MeshData>();
    data->vertices = mesh->vertices();
    data->indices = mesh->drawableTriangles(0);
    // A rebuild replaces the collider's triangles rather than adding a second shape.
    collider->setTriangles(std::move(data));
    if (trigger) collider->setTrigger(true);
}

void BlockScript::RefreshMeshes() {
    GeometryGenerator& gen = _geometryGenerator;
    gen.SetBlock(transform().position(), startCube, endCube);
    // This unfiltered pass fills numAtlasBlocks, which the solid and transparent passes read to
    // skip atlases without cubes, so it must come before them.
    gen.collect();
    RefreshSolidMesh();
    RefreshTransparentSolidMesh();
    RefreshWaterMesh();
    RefreshLavaMesh();
}

void BlockScript::RefreshSolidMesh() {
    GeometryGenerator& gen = _geometryGenerator;
    for (int atlas : solidAtlases) {
        const auto& slot = solidMeshObjects[static_cast<std::size_t>(atlas)];
        // The counts start afresh with every block, so an atlas whose last cube here has gone
        // counts 0: its mesh is still rebuilt, empty, rather than left showing the old cubes.
        if (gen.numAtlasBlocks[static_cast<std::size_t>(atlas)] <= 0 && !meshOf(slot)) continue;
        // The previous atlas's pass left the shared generator filled with its own cubes, so it is
        // set up afresh for this one.
        gen.SetBlock(transform().position(), startCube, endCube);
        gen.collect(CubeDrawTypes::solid, atlas);
        RecreateSolidMeshObjIfNeed(gen.numVerts, atlas);
        // slot is a reference, so it already sees an object that the call above has just created.
        if (Mesh* mesh = meshOf(slot)) {
            gen.RefreshMesh(mesh, false, atlas);
            resetCollider(slot);
        }
    }
}

void BlockScript::RefreshTransparentSolidMesh() {
    GeometryGenerator& gen = _geometryGenerator;
    if (gen.numAtlasBlocks[1] < 1 && !meshOf(transMeshObject)) return;
    gen.SetBlock(transform().position(), startCube, endCube);
    gen.collect(CubeDrawTypes::transparent, 1);
    RecreateTransMeshObjIfNeed(gen.numVerts);
    Mesh* mesh = meshOf(transMeshObject);
    if (!mesh) return;
    gen.RefreshMesh(mesh, false, 1);
    // Kept for RecountLight, which colours no vertex beyond this count.
    numTransVerts = gen.numVerts;
    resetCollider(transMeshObject);
}

// ---- Water and lava ----------------------------------------------------------------------------

bool BlockScript::waterSideDrawn(int x, int y, int z, int type, int k) const {
    // A side is drawn where the water meets something you can see through. The edge of the world,
    // an equal cube type and a solid neighbour whose second grid value is 0 hide it, so two water
    // cubes side by side draw neither of their shared faces.
    const int nx = x + neighborX[static_cast<std::size_t>(k)],
              ny = y + neighborY[static_cast<std::size_t>(k)],
              nz = z + neighborZ[static_cast<std::size_t>(k)];
    // This test must come before the grid is read at the neighbour's position.
    if (!WCS->IsInWorld(nx, ny, nz)) return false;
    int tn = 0;
    std::uint8_t dn = 0;
    WCS->_cubegrid->get(nx, ny, nz, tn, dn);
    if (dn == 0 && WCS->drawKind(tn) == CubeDrawTypes::solid) return false;
    return tn != type;
}

void BlockScript::RecreateWaterMeshObjIfNeed(int size) {
    if (Mesh* mesh = meshOf(waterMeshObject)) {
        // Unlike the solid version, this looks at the existing mesh before testing for 0, so a
        // block whose water has gone keeps its object and has its arrays overwritten with zeros.
        if (size < mesh->vertexCount()) return;
        mesh->clear();
        return;
    }
    if (size == 0) return;
    waterMeshObject = createMeshObject(waterTemplate.tryGet(), "water", -1);
}

void BlockScript::RefreshWaterMesh() {
    Init();
    if (!WCS) return;
    const glm::ivec3 s(startCube), e(endCube);
    // Counting and filling share this walk and the same side test, so the fill cannot write more
    // faces than were counted.
    auto forEachWater = [&](auto&& fn) {
        for (int x = s.x; x < e.x; ++x)
            for (int y = s.y; y < e.y; ++y)
                for (int z = s.z; z < e.z; ++z) {
                    if (!WCS->IsInWorld(x, y, z)) continue;
                    const int t = WCS->_cubegrid->get(x, y, z);
                    if (WCS->drawKind(t) == CubeDrawTypes::water) fn(x, y, z, t);
                }
    };
    int count = 0;
    forEachWater([&](int x, int y, int z, int t) {
        for (int k = 0; k < 6; ++k)
            if (waterSideDrawn(x, y, z, t, k)) count += 6;
    });
    Mesh* before = meshOf(waterMeshObject);
    // Read before the next call, which may clear the mesh and lose the old size.
    const int keep = before ? before->vertexCount() : 0;
    RecreateWaterMeshObjIfNeed(count);
    Mesh* mesh = meshOf(waterMeshObject);
    if (!mesh) return;
    // The arrays are kept while they are big enough, else made with room to spare.
    const std::size_t capacity = static_cast<std::size_t>(count < keep ? keep : count + waterSlack);
    std::vector<glm::vec3> v(capacity, glm::vec3(0)), n(capacity, glm::vec3(0));
    std::vector<glm::vec2> uv(capacity, glm::vec2(0));
    // Each face has 6 vertices but 12 indices, because it is drawn from both sides.
    std::vector<std::uint32_t> t(capacity * 2, 0);
    const glm::vec3 P = transform().position();
    const float full = WCS->maxWaterLevel;
    std::size_t ev = 0, ei = 0;
    forEachWater([&](int x, int y, int z, int type) {
        const float w = (*WCS->waterLevel)(x, y, z);
        // Each surface corner averages the levels of the water cells that meet there, starting
        // with this cell's own.
        float sum[4] = {w, w, w, w};
        int cells[4] = {1, 1, 1, 1};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dz == 0) continue;
                if (!WCS->IsInWorld(x + dx, y, z + dz) || WCS->_cubegrid->get(x + dx, y, z + dz) != waterType)
                    continue;
                const float lv = (*WCS->waterLevel)(x + dx, y, z + dz);
                // A cell beside an edge touches two corners and a diagonal one touches one: (1, 0)
                // counts for corners 0 and 3, (1, 1) for corner 0 alone.
                const bool touches[4] = {dx >= 0 && dz >= 0, dx <= 0 && dz >= 0, dx <= 0 && dz <= 0,
                                         dx >= 0 && dz <= 0};
                for (int c = 0; c < 4; ++c) {
                    if (!touches[c]) continue;
                    // A corner that has reached the full level stays there, whatever the remaining
                    // cells hold.
                    if (sum[c] / static_cast<float>(cells[c]) == full) continue;
                    if (lv == full) {
                        cells[c] += 1;
                        // One full cell lifts the whole corner: the sum is rewritten so that its
                        // average equals the full level.
                        sum[c] = lv * static_cast<float>(cells[c]);
                    } else {
                        sum[c] += lv;
                        cells[c] += 1;
                    }
                }
            }
        float lowering[4];
        // The lowering is the missing share of a full cube. With a full level of 8, an own level
        // of 4 and one neighbour at 2, the corner averages 3 and drops by 0.625. The test on full
        // avoids a division by zero.
        for (int c = 0; c < 4; ++c)
            lowering[c] = full > 0 ? 1 - sum[c] / (static_cast<float>(cells[c]) * full) : 0;
        const bool column = WCS->IsInWorld(x, y - 1, z) && WCS->IsInWorld(x, y + 1, z) &&
                            WCS->_cubegrid->get(x, y - 1, z) == waterType &&
                            WCS->_cubegrid->get(x, y + 1, z) == waterType;
        // With water above and below, a corner that no neighbouring water touches is kept at full
        // height, so a falling column shows no gaps between its cubes.
        if (column)
            for (int c = 0; c < 4; ++c)
                if (cells[c] == 1) lowering[c] = 0;
        for (int k = 0; k < 6; ++k) {
            if (!waterSideDrawn(x, y, z, type, k)) continue;
            static constexpr int corners[6] = {0, 1, 2, 2, 3, 0};
            static constexpr glm::vec2 uvs[6] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int j = 0; j < 6; ++j) {
                const int c = corners[j];
                // Vertices are stored relative to the block's object, hence the subtraction of its
                // position.
                glm::vec3 p =
                    glm::vec3(x, y, z) +
                    GeometryGenerator::vertCoords[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] -
                    P;
                const int a = vertCoordsWaterAngle[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
                if (a >= 0) p.y -= lowering[a];
                v[ev + static_cast<std::size_t>(j)] = p;
                uv[ev + static_cast<std::size_t>(j)] = uvs[j];
                n[ev + static_cast<std::size_t>(j)] =
                    GeometryGenerator::normalsSide[static_cast<std::size_t>(k)];
            }
            // The second six indices repeat both triangles with reversed winding, which makes the
            // face visible from under water too.
            static constexpr std::uint32_t both[12] = {0, 1, 2, 3, 4, 5, 0, 2, 1, 3, 5, 4};
            for (int j = 0; j < 12; ++j)
                t[ei + static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(ev) + both[j];
            ev += 6;
            ei += 12;
        }
    });
    // Counts the real vertices without the zeroed spare ones, so that RecountLight can stop there.
    numWaterVerts = static_cast<std::int32_t>(ev);
    mesh->setVertices(std::move(v));
    mesh->setUV(std::move(uv));
    mesh->setTriangles(std::move(t));
    // The faces keep their side normals: recomputed ones would cancel out on two-sided faces.
    mesh->setNormals(std::move(n));
    mesh->recalculateBounds();
}

Ref<Object> BlockScript::CreateMeshObjIfNeed(int size) {
    if (size == 0) return {};
    // Lava borrows the solid template; -2 selects no atlas material, and RefreshLavaMesh assigns
    // the lava one.
    return createMeshObject(solidTemplate.tryGet(), "lava", -2);
}

void BlockScript::RefreshLavaMesh() {
    GeometryGenerator& gen = _geometryGenerator;
    gen.SetBlock(transform().position(), startCube, endCube);
    gen.collect(CubeDrawTypes::lava, -2);
    if (!meshOf(lavaMeshObject)) {
        lavaMeshObject = CreateMeshObjIfNeed(gen.numVerts);
        if (!lavaMeshObject) return;
    } else {
        // An existing mesh is emptied even when no lava is left, so old faces do not remain.
        meshOf(lavaMeshObject)->clear();
    }
    lavaMeshObject->setName("lava");
    Mesh* mesh = meshOf(lavaMeshObject);
    gen.RefreshMesh(mesh, true, -2);
    // Lava carries no vertex colours, and RecountLight leaves its mesh alone.
    mesh->setColors(std::vector<glm::u8vec4>{});
    if (auto renderer = lavaMeshObject->getComponent<MeshRenderer>()) {
        if (CubeGenAssets* assets = CubeGen::ASS.tryGet(); assets && assets->lavaMat)
            renderer->setSharedMaterial(assets->lavaMat);
        if (renderer->sharedMaterial()) renderer->material()->setColor(Color::red());
    }
    // As a trigger, lava reports contact without blocking movement, unlike the solid and
    // transparent meshes.
    resetCollider(lavaMeshObject, true);
}

// ---- Vertex light ------------------------------------------------------------------------------

glm::u8vec4 BlockScript::calcColor(glm::vec3 pos, glm::vec3 normal) const {
    const glm::ivec3 c = rounded(pos);
    // A sample outside the world is opaque black, which also keeps the light grids from being read
    // out of range.
    if (!WCS || !WCS->IsInWorld(c.x, c.y, c.z)) return {0, 0, 0, 255};
    float s = (*WCS->sunLight)(c.x, c.y, c.z);
    // From quality level 1 up, the face's direction shifts the sunlight by up to a tenth. A sun
    // value of 200 becomes about 217 on a face pointing up and about 183 on one pointing down.
    if (_ql >= 1) s = std::clamp(s + s * glm::dot(normal, -sunDef) * 0.1f, 0.0f, 255.0f);
    // Sunlight is tinted by nowSun, then the cell's coloured light is added. RecountLight must
    // have set _ql and nowSun before this runs.
    const float r = std::min(255.0f, s * nowSun.r + (*WCS->lightR)(c.x, c.y, c.z));
    const float g = std::min(255.0f, s * nowSun.g + (*WCS->lightG)(c.x, c.y, c.z));
    const float b = std::min(255.0f, s * nowSun.b + (*WCS->lightB)(c.x, c.y, c.z));
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

const std::array<glm::u8vec4, 4>& BlockScript::calcColors(glm::vec3 pos, glm::vec3 normal) {
    glm::vec3 A(0), B(0);
    bool axis = true;
    // A and B span the face's plane, so the samples below are taken from cells beside the one in
    // front of the face. A slanted normal has no such plane, and its samples then use pos itself.
    if (std::abs(normal.x) == 1) {
        A = {0, 0, normal.x};
        B = {0, 1, 0};
    } else if (std::abs(normal.y) == 1) {
        A = {normal.y, 0, 0};
        B = {0, 0, 1};
    } else if (std::abs(normal.z) == 1) {
        A = {-normal.z, 0, 0};
        B = {0, 1, 0};
    } else {
        axis = false;
    }
    auto C = [&](glm::vec3 q) { return toFloats(calcColor(axis ? q : pos, normal)); };
    constexpr float f = 0.33f;
    const glm::vec4 mB = C(pos - B), pB = C(pos + B), mA = C(pos - A), pA = C(pos + A);
    // Each corner blends its two edge neighbours and the diagonal one, which softens light across
    // the face; the cell straight in front is left out. With the factor 0.33, three full samples
    // give 252 rather than 255.
    _colors[0] = toBytes(f * (mB + mA + C(pos - B - A)));
    _colors[1] = toBytes(f * (pB + mA + C(pos + B - A)));
    _colors[2] = toBytes(f * (pB + pA + C(pos + B + A)));
    _colors[3] = toBytes(f * (mB + pA + C(pos - B + A)));
    // The reference points at a member that the next call overwrites, so a caller that keeps the
    // colours must copy them.
    return _colors;
}

glm::u8vec4 BlockScript::skyAndItemColor(glm::ivec3 sc, glm::ivec3 ic) const {
    // Sky light and item light may come from different cells, and the caller must have checked
    // that both lie in the world.
    const float s = (*WCS->sunLight)(sc.x, sc.y, sc.z);
    const float day = WCS->sunInt, night = 1 - WCS->sunInt;
    auto channel = [&](float sun, float moon, const LightData& item) {
        // With sky light 200, sunInt 0.75, sun 1, moon 0.2 and item light 30, the channel is 150 +
        // 10 + 30 = 190.
        return static_cast<std::uint8_t>(
            std::min(255.0f, s * day * sun + s * night * moon + item(ic.x, ic.y, ic.z)));
    };
    return {channel(WCS->sunR, WCS->moonR, *WCS->lightR), channel(WCS->sunG, WCS->moonG, *WCS->lightG),
            channel(WCS->sunB, WCS->moonB, *WCS->lightB), 255};
}

void BlockScript::lightSolidMesh(Mesh& mesh, glm::vec3 P) {
    const auto v = mesh.vertices();
    const auto n = mesh.normals();
    const auto t = mesh.triangles();
    std::vector<glm::u8vec4> colors =
        mesh.hasColors() ? mesh.colors() : std::vector<glm::u8vec4>(v.size(), glm::u8vec4(0));
    // Colours left from a mesh of another size cannot be matched to the vertices, so they start
    // again from zero.
    if (colors.size() != v.size()) colors.assign(v.size(), glm::u8vec4(0));
    const std::size_t L = t.size();
    std::size_t j = 0;
    while (j + 2 < L) {
        const std::uint32_t h = t[j], l = t[j + 1], o = t[j + 2];
        if (l == h) break;  // the zeroed tail starts here
        if (h >= v.size() || l >= v.size() || o >= v.size()) break;
        // Six indices whose third and fourth are equal, as in 0, 1, 2, 2, 3, 0, form one
        // four-cornered face; anything else is lit as a single triangle.
        if (j + 5 < L && t[j + 3] == o && t[j + 4] < v.size() && t[j + 5] < v.size()) {
            // h and o are opposite corners, so this is the face's middle moved half a unit
            // outwards. Corners (-0.5, 0.5, -0.5) and (0.5, 0.5, 0.5) with normal (0, 1, 0) give
            // (0, 1, 0), the cell above.
            const glm::vec3 q = (v[h] + v[o] + n[h]) / 2.0f + P;
            if (_ql < 1) {
                const glm::u8vec4 c = calcColor(q, n[h]);
                for (int i = 0; i < 6; ++i) colors[t[j + static_cast<std::size_t>(i)]] = c;
            } else {
                const auto k = calcColors(q, n[h]);
                // The order must match the corners in calcColors; the sixth index shares the first
                // corner's position and so takes the same colour.
                colors[h] = k[0];
                colors[l] = k[1];
                colors[o] = k[2];
                colors[t[j + 4]] = k[3];
                colors[t[j + 5]] = k[0];
            }
            j += 6;
        } else {
            // A lone triangle gets one flat colour, sampled at its centre and moved only slightly
            // outwards.
            const glm::vec3 q = (v[h] + v[l] + v[o]) / 3.0f + 0.05f * n[h] + P;
            const glm::u8vec4 c = calcColor(q, n[h]);
            colors[h] = colors[l] = colors[o] = c;
            j += 3;
        }
    }
    mesh.setColors(std::move(colors));
}

void BlockScript::RecountLight() {
    Init();
    if (!WCS) return;
    const FrameRenderer* renderer = runtime().service<FrameRenderer>();
    _ql = renderer ? renderer->qualityLevel() : quality::defaultLevel;
    // Blends sun and moon tint by sunInt: at 0.25, a sun of 1 and a moon of 0.2 give 0.4.
    nowSun = {WCS->sunInt * WCS->sunR + (1 - WCS->sunInt) * WCS->moonR,
              WCS->sunInt * WCS->sunG + (1 - WCS->sunInt) * WCS->moonG,
              WCS->sunInt * WCS->sunB + (1 - WCS->sunInt) * WCS->moonB, 255};
    const glm::vec3 P = transform().position();
    for (const auto& slot : solidMeshObjects)
        if (Mesh* mesh = meshOf(slot)) lightSolidMesh(*mesh, P);

    if (Mesh* mesh = meshOf(transMeshObject); mesh && numTransVerts != 0) {
        const auto v = mesh->vertices();
        const auto n = mesh->normals();
        auto colors = mesh->hasColors() ? mesh->colors() : std::vector<glm::u8vec4>(v.size(), glm::u8vec4(0));
        if (colors.size() != v.size()) colors.assign(v.size(), glm::u8vec4(0));
        for (std::size_t i = 0; i < static_cast<std::size_t>(numTransVerts) && i < v.size(); ++i) {
            const glm::vec3 q = v[i] + glm::vec3(0.5f) + n[i] + P;
            const glm::ivec3 c(static_cast<int>(q.x), static_cast<int>(std::ceil(q.y)),
                               static_cast<int>(q.z));
            // A vertex whose sample falls outside the world keeps the colour it had.
            if (!WCS->IsInWorld(c.x, c.y, c.z)) continue;
            colors[i] = skyAndItemColor(c, c);
        }
        mesh->setColors(std::move(colors));
    }

    if (Mesh* mesh = meshOf(waterMeshObject); mesh && numWaterVerts != 0) {
        const auto v = mesh->vertices();
        const auto n = mesh->normals();
        auto colors = mesh->hasColors() ? mesh->colors() : std::vector<glm::u8vec4>(v.size(), glm::u8vec4(0));
        if (colors.size() != v.size()) colors.assign(v.size(), glm::u8vec4(0));
        // Steps by whole faces, since RefreshWaterMesh writes six vertices for each; a face gets a
        // single colour.
        for (std::size_t i = 0; i + 5 < v.size() && i < static_cast<std::size_t>(numWaterVerts); i += 6) {
            const glm::vec3 q = (v[i] + v[i + 2] + n[i]) / 2.0f + P;
            // Sky light is read at the rounded cell and item light at the truncated one, so both
            // need the world check below.
            const glm::ivec3 sc = rounded(q), ic = truncated(q);
            // A water level above the full one can lift the sample out of the world: the face
            // keeps its colour then.
            if (!WCS->IsInWorld(sc.x, sc.y, sc.z) || !WCS->IsInWorld(ic.x, ic.y, ic.z)) continue;
            const glm::u8vec4 c = skyAndItemColor(sc, ic);
            for (std::size_t k = 0; k < 6; ++k) colors[i + k] = c;
        }
        mesh->setColors(std::move(colors));
    }
}

void BlockScript::DestroyBlock() {
    for (auto& slot : solidMeshObjects)
        if (slot) runtime().destroy(*slot);
    for (Ref<Object>* slot : {&transMeshObject, &waterMeshObject, &lavaMeshObject})
        if (*slot) runtime().destroy(**slot);
    if (!destroying_) {
        // Set before the object is destroyed, because onDestroy calls back into this method and
        // must not ask for the destruction again.
        destroying_ = true;
        runtime().destroy(object());
    }
}

void BlockScript::onDestroy() {
    // The object is already going away here, so the flag limits the call to removing the mesh
    // objects.
    destroying_ = true;
    DestroyBlock();
}

}  // namespace vexa::map
