/*
 * Turns a box of world cells into a sliding door, a lift or a force field, and pushes the local
 * avatar up inside a lift. SetParameters takes a full record, rebuilds the samples when their
 * shape changes and then applies the state, while UpdateParameters applies state alone. Commands
 * pass through the match's hub if there is one and otherwise go straight to UpdateParameters. For
 * doors, onUpdate moves coordState between 0 (shut) and 1 (open), and the samples are placed
 * relative to AAsamples[0], which stays put.
 */
#include "game/actors/ActionAreaScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/player/PlayerScript.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/VexaStream.h"
#include "game/world/WorldCubes.h"

namespace vexa {

namespace {

/// The six faces of a box: normal and the corners c0 to c3, each axis 0 for the low and 1 for the
/// high value. Written c0, c1, c2, c2, c3, c0, they wind clockwise seen from outside.
struct Face {
    glm::vec3 normal;
    std::array<glm::ivec3, 4> corners;
};
// The order matters: the outside flags in GenerateAAMesh follow it, and GenerateCubeMesh tells by
// index which axes a face spans.
constexpr std::array<Face, 6> faces{{
    {{0, 1, 0}, {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}}},   // top
    {{0, -1, 0}, {{{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}}}},  // bottom
    {{0, 0, 1}, {{{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}}},   // front
    {{0, 0, -1}, {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}},  // back
    {{1, 0, 0}, {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}},   // right
    {{-1, 0, 0}, {{{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}}}},  // left
}};
// Two triangles for a face, picking corners and texture coordinates alike, so both lists must run
// from c0 to c3 in the same order.
constexpr std::array<int, 6> faceOrder{0, 1, 2, 2, 3, 0};

// A pick of {0, 1, 1} gives {low.x, high.y, high.z}.
glm::vec3 corner(const glm::ivec3& pick, glm::vec3 low, glm::vec3 high) {
    return {pick.x ? high.x : low.x, pick.y ? high.y : low.y, pick.z ? high.z : low.z};
}

// One whole texture over the face, used by lookUV when the area's material leads to no tile.
constexpr std::array<glm::vec2, 4> plainUV{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

}  // namespace

ActionAreaScript::ActionAreaScript() = default;
ActionAreaScript::~ActionAreaScript() = default;

void ActionAreaScript::describe(Type<ActionAreaScript>& type) {
    type.field("x1", &ActionAreaScript::x1)
        .field("y1", &ActionAreaScript::y1)
        .field("z1", &ActionAreaScript::z1)
        .field("x2", &ActionAreaScript::x2)
        .field("y2", &ActionAreaScript::y2)
        .field("z2", &ActionAreaScript::z2)
        .field("type", &ActionAreaScript::type)
        .field("materialType", &ActionAreaScript::materialType)
        .field("coordState", &ActionAreaScript::coordState)
        .field("status", &ActionAreaScript::status)
        .field("soundType", &ActionAreaScript::soundType)
        .field("id", &ActionAreaScript::id)
        .field("prop1", &ActionAreaScript::prop1)
        .field("prop2", &ActionAreaScript::prop2)
        .field("prop3", &ActionAreaScript::prop3)
        .field("AAsimplePrefab", &ActionAreaScript::AAsimplePrefab, true)
        .field("AAsamples", &ActionAreaScript::AAsamples, true)
        .field("maxHeight", &ActionAreaScript::maxHeight)
        .message("Command_On", &ActionAreaScript::Command_On)
        .message("Command_Off", &ActionAreaScript::Command_Off)
        .message("Command_Toggle", &ActionAreaScript::Command_Toggle);
}

// ---- Motion -------------------------------------------------------------------------------------

float ActionAreaScript::nextOpenFraction(float coordState, int status, int prop1, float dt) {
    // A larger prop1 makes a slower door: the full travel takes (prop1 + 1) / 10 seconds, so 0.1 s
    // at 0 and 1 s at 9. Adding 1 keeps a prop1 of 0 from dividing by zero.
    const float rate = 10.0f / static_cast<float>(prop1 + 1);
    // Status 0 closes and 1 opens. The clamps land exactly on 0 or 1, which is what lets onUpdate
    // compare floats for equality and stop.
    if (status == 0) return std::max(0.0f, coordState - dt * rate);
    if (status == 1) return std::min(1.0f, coordState + dt * rate);
    // Another status gives -1, outside the normal range. The door then lies fully spread, since
    // the edge falls beyond its last sample, and the next frame finds the value unchanged.
    return -1;
}

void ActionAreaScript::onUpdate() {
    if (type != AAType::doorVertical && type != AAType::doorHorizontal) return;
    const float next = nextOpenFraction(coordState, status, prop1, runtime().deltaTime());
    // A door at rest ends here, so its samples are moved only while it travels.
    if (next == coordState) return;
    coordState = next;
    if (type == AAType::doorVertical)
        UpdateVerticalDoor();
    else
        UpdateHorizontalDoor();
}

void ActionAreaScript::UpdateVerticalDoor() {
    if (AAsamples.empty() || !AAsamples[0]) return;
    // Sample 0 is the top row, as RecreateSamples builds downwards. It keeps its place for
    // fractions from 0 to 1 and serves as the fixed point for the others.
    const glm::vec3 p0 = AAsamples[0]->transform().position();
    // The edge is the lowest height a sample may have. With the top at 10, maxHeight 3 and the
    // door half open, it is 8.5, and four samples stand at 10, 9, 8.5 and 8.5.
    const float edge = p0.y - maxHeight * (1 - coordState);
    for (std::size_t i = 0; i < AAsamples.size(); ++i) {
        if (!AAsamples[i]) continue;
        glm::vec3 p = AAsamples[i]->transform().position();
        // A sample hangs at its own slot, i cells below the top, unless the edge is higher. Fully
        // open, they all gather in the top row.
        p.y = std::max(edge, p0.y - static_cast<float>(i));
        AAsamples[i]->transform().setPosition(p);
    }
}

void ActionAreaScript::UpdateHorizontalDoor() {
    // prop2 is the direction, and outside 0 to 3 no samples were built for it.
    if (AAsamples.empty() || !AAsamples[0] || prop2 < 0 || prop2 > 3) return;
    const glm::vec3 p0 = AAsamples[0]->transform().position();
    const int axis = prop2 % 2 == 0 ? 0 : 2;  // 0 and 2 slide along x, 1 and 3 along z
    const bool fromLargest = prop2 < 2;
    // maxHeight carries a sign here: negative for directions 2 and 3, which puts the edge above
    // the fixed sample. With p0 at 4, maxHeight -3 and the door half open, the edge is 5.5 and the
    // samples stand at 4, 5, 5.5 and 5.5.
    const float edge = p0[axis] - maxHeight * (1 - coordState);
    for (std::size_t i = 0; i < AAsamples.size(); ++i) {
        if (!AAsamples[i]) continue;
        glm::vec3 p = AAsamples[i]->transform().position();
        const float n = static_cast<float>(i);
        p[axis] = fromLargest ? std::max(edge, p0[axis] - n) : std::min(edge, p0[axis] + n);
        AAsamples[i]->transform().setPosition(p);
    }
}

// ---- Parameters ---------------------------------------------------------------------------------

void ActionAreaScript::SetParameters(int _x1, int _y1, int _z1, int _x2, int _y2, int _z2, int _type,
                                     int _materialType, int _status, int _coordState, int _soundType,
                                     int _prop1, int _prop2, int _prop3, int _id) {
    // Corners beyond the world's length along x or z fall back to its edge at 0; y is kept.
    if (const map::WorldCubes* world = map::CubeGen::WCS.tryGet()) {
        if (_x1 > world->sizeX) _x1 = 0;
        if (_x2 > world->sizeX) _x2 = 0;
        if (_z1 > world->sizeZ) _z1 = 0;
        if (_z2 > world->sizeZ) _z2 = 0;
    }
    // Corners and material shape the samples, so just these feed the flag. A rebuild destroys and
    // recreates the samples, and a change of status, sound or speed alone must not cost that.
    bool changed = false;
    auto store = [&changed](std::int32_t& field, int value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    store(x1, _x1);
    store(y1, _y1);
    store(z1, _z1);
    store(x2, _x2);
    store(y2, _y2);
    store(z2, _z2);
    // Corners may come in either order; the travel is the box's height.
    if (static_cast<AAType>(_type) == AAType::doorVertical)
        maxHeight = static_cast<float>(std::abs(_y2 - _y1));
    type = static_cast<AAType>(_type);
    store(materialType, _materialType);
    // The new status is passed in because the field still holds the old one at this point.
    if (type == AAType::lift) switchLiftEmitters(_status);
    status = _status;
    // The fraction travels as 0 to 255, with 255 for fully open.
    coordState = static_cast<float>(_coordState) / 255.0f;
    soundType = _soundType;
    prop1 = _prop1;
    // The direction decides which way the slabs are cut, so a new one forces a rebuild even for
    // the same box. prop2 is stored before RecreateSamples, which reads it.
    if (type == AAType::doorHorizontal && _prop2 != prop2) {
        prop2 = _prop2;
        prop3 = _prop3;
        id = _id;
        RecreateSamples();
    } else {
        prop3 = _prop3;
        id = _id;
        if (changed) RecreateSamples();
    }
    // State is applied after a possible rebuild: new samples are created in the shut position and
    // a new force field has not had its visibility set yet.
    showForceField();
    if (type == AAType::doorVertical)
        UpdateVerticalDoor();
    else if (type == AAType::doorHorizontal)
        UpdateHorizontalDoor();
}

// A direct child named "on" emits while the status is not 0, and the other emitters among the
// children emit while it is 0. Children without an emitter are skipped.
void ActionAreaScript::switchLiftEmitters(int newStatus) {
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        Object& child = object().child(i);
        auto emitter = child.getComponent<ParticleSystem>();
        if (!emitter) continue;
        const bool on = child.name() == "on";
        if (on == (newStatus != 0)) {
            emitter->setEmissionEnabled(true);
            emitter->play();
        } else {
            // Particles of the idle emitters vanish at once when the lift starts, while those of
            // the "on" emitter are left to run out after it stops.
            if (!on) emitter->clear();
            emitter->setEmissionEnabled(false);
        }
    }
}

void ActionAreaScript::showForceField() {
    // On shows the block and off hides it; any other status leaves it as it stands.
    if (type == AAType::forceField && !AAsamples.empty() && AAsamples[0] && (status == 0 || status == 1))
        AAsamples[0]->setActive(status == 1);
}

void ActionAreaScript::UpdateParameters(int, int, int, int, int, int, int, int, int _status, int _coordState,
                                        int _soundType, int _prop1, int, int _prop3, int) {
    // The parameter order is that of SetParameters, but box, type, material, prop2 and id are
    // ignored, so nothing is rebuilt here and the samples stay the same objects.
    status = _status;
    coordState = static_cast<float>(_coordState) / 255.0f;
    soundType = _soundType;
    prop1 = _prop1;
    prop3 = _prop3;
    // A command switches a lift and a force field as a full update does.
    if (type == AAType::lift) switchLiftEmitters(status);
    // Visibility and door position are set at once from the received values; a door then travels
    // on from there in onUpdate.
    showForceField();
    if (type == AAType::doorVertical)
        UpdateVerticalDoor();
    else if (type == AAType::doorHorizontal)
        UpdateHorizontalDoor();
}

// ---- Commands -----------------------------------------------------------------------------------

void ActionAreaScript::Command_On() { command(1); }
void ActionAreaScript::Command_Off() { command(0); }
// Swaps 0 and 1, and relies on the status being one of them.
void ActionAreaScript::Command_Toggle() { command(1 - status); }

void ActionAreaScript::command(int newStatus) {
    // The current fraction goes along so that a moving door turns round where it is instead of
    // jumping. Truncation costs a little: 0.5 becomes 127 and comes back as about 0.498.
    const int fraction = static_cast<int>(coordState * 255);
    // The hub of this client finds the area by its id in the level and applies it; nothing goes to
    // the room. A level shown without a match (an editor, a test) has no hub and applies it here.
    BattleControllerScript* match = Vexa::BCS.tryGet();
    if (NetworkObjectScript* hub = match ? match->NO.tryGet() : nullptr) {
        hub->SetAAParameters(x1, y1, z1, x2, y2, z2, static_cast<int>(type), materialType, newStatus,
                             fraction, soundType, prop1, prop2, prop3, id,
                             Vexa::GPS ? Vexa::GPS->playerId : 0);
        return;
    }
    UpdateParameters(x1, y1, z1, x2, y2, z2, static_cast<int>(type), materialType, newStatus, fraction,
                     soundType, prop1, prop2, prop3, id);
}

// ---- The record ---------------------------------------------------------------------------------

void ActionAreaScript::SaveMap(VexaStream& bw) {
    // The order of these 14 bytes is the record's format and must match the indexes in LoadMap.
    // Values are cut to their low byte, so 0 to 255 survive and 300 would be stored as 44.
    // coordState is not part of the record.
    for (int v : {x1, y1, z1, x2, y2, z2, static_cast<int>(type), materialType, status, soundType, prop1,
                  prop2, prop3, id})
        bw.WriteByte(static_cast<std::uint8_t>(v & 0xFF));
}

void ActionAreaScript::LoadMap(VexaStream& br) {
    int b[14];
    // The whole record is read before anything is applied, which leaves the stream at the start of
    // whatever follows.
    for (int& v : b) v = br.ReadByte();
    // Set before the call so that prop2 is in place for the other types too: SetParameters writes
    // it just for a horizontal door whose direction differs.
    prop1 = b[10];
    prop2 = b[11];
    prop3 = b[12];
    id = b[13];
    // The record has no open fraction, so the one the area already has is passed back in.
    SetParameters(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], static_cast<int>(coordState * 255),
                  b[9], b[10], b[11], b[12], b[13]);
}

// ---- Geometry -----------------------------------------------------------------------------------

std::array<glm::vec2, 4> ActionAreaScript::lookUV() const {
    const map::CubeGenAssets* assets = map::CubeGen::ASS.tryGet();
    const map::WorldCubes* world = map::CubeGen::WCS.tryGet();
    // Without the assets, the world or a known block type the area still gets usable coordinates,
    // those of one plain texture.
    if (!assets || !world || materialType < 0 ||
        static_cast<std::size_t>(materialType) >= assets->blockTypes.size())
        return plainUV;
    // A tile of 0 or more is used directly. A negative one is a row number with its sign turned:
    // -3 takes the first tile of row 3, and a row past the table's end gives tile 0.
    int tile = assets->blockTypes[static_cast<std::size_t>(materialType)].itemId;
    if (tile < 0) {
        const std::size_t row = static_cast<std::size_t>(-tile);
        // A cube type that names a row of the side-texture table shows the row's first tile.
        tile = row < world->cubesSidesTex.size() ? world->cubesSidesTex[row][0] : 0;
    }
    if (tile < 0 || static_cast<std::size_t>(tile) >= world->cubesTexUV.size()) return plainUV;
    return world->cubesTexUV[static_cast<std::size_t>(tile)];
}

Ref<Material> ActionAreaScript::lookMaterial() const {
    const map::CubeGenAssets* assets = map::CubeGen::ASS.tryGet();
    if (!assets || materialType < 0 || static_cast<std::size_t>(materialType) >= assets->blockTypes.size())
        return {};
    // A negative atlas number counts as atlas 0.
    const std::size_t atlas = static_cast<std::size_t>(
        std::max(assets->blockTypes[static_cast<std::size_t>(materialType)].atlas, 0));
    // An empty result is allowed: fillSlab then leaves the renderer's material as it was.
    return atlas < assets->cubesMat.size() ? assets->cubesMat[atlas] : Ref<Material>();
}

Ref<Mesh> ActionAreaScript::GenerateMesh() {
    // The area owns the mesh through meshes_ and the caller gets a plain reference, so the entry
    // must stay there while a collider uses it.
    meshes_.push_back(std::make_unique<Mesh>("ActionArea"));
    meshes_.back()->markDynamic();
    return Ref<Mesh>(meshes_.back().get());
}

void ActionAreaScript::GenerateAAMesh(Ref<Mesh> mesh, glm::vec3 pos1, glm::vec3 pos2, float, glm::vec3) {
    // The positions are outer edges, half a cell beyond the first and last cell centres, so their
    // difference is the cell count: cells 3 to 5 run from 2.5 to 5.5 and give 3.
    const glm::ivec3 n(pos2 - pos1);
    const std::array<glm::vec2, 4> uv = lookUV();
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    for (int j = 0; j < n.x; ++j)
        for (int k = 0; k < n.y; ++k)
            for (int l = 0; l < n.z; ++l) {
                // In the order of the faces table. Faces between two neighbouring cells are left
                // out, so a slab of 3 by 1 by 1 cells has 14 faces instead of 18.
                const bool outside[6] = {k == n.y - 1, k == 0, l == n.z - 1, l == 0, j == n.x - 1, j == 0};
                // Coordinates count from the first cell's centre, which is where the sample
                // stands, so the mesh needs no offset.
                const glm::vec3 centre(j, k, l);
                for (std::size_t f = 0; f < faces.size(); ++f) {
                    if (!outside[f]) continue;
                    for (int c : faceOrder) {
                        const std::size_t ci = static_cast<std::size_t>(c);
                        vertices.push_back(corner(faces[f].corners[ci], centre - 0.5f, centre + 0.5f));
                        normals.push_back(faces[f].normal);
                        // Each cell face takes the complete tile, so the picture repeats from cell
                        // to cell as on world cubes.
                        uvs.push_back(uv[ci]);
                    }
                }
            }
    if (!mesh) {
        log::error("no mesh");
        return;
    }
    // Corners are not shared between triangles, because faces meeting at a corner differ in normal
    // and texture coordinates. The indices therefore simply count up.
    std::vector<std::uint32_t> indices(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    mesh->clear();
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUV(std::move(uvs));
    // The triangles go in after the vertices, since their indices refer to them.
    mesh->setTriangles(std::move(indices));
    mesh->recalculateBounds();
}

void ActionAreaScript::GenerateCubeMesh(Mesh& mesh, glm::vec3 pos1, glm::vec3 pos2, float uvScaleOffset,
                                        glm::vec3 parentPos) {
    // With the offset of 0.5 that both callers use, s is 1 and cancels the 1 added below, so the
    // extent is the box's true size. A box 3 cells wide then repeats its texture 3 times.
    const float s = 2 * uvScaleOffset;
    const glm::vec3 extent = pos2 - pos1 + 1.0f - s;
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        // The first four faces run along x and the last two along z. For the height of the
        // texture, top and bottom use z and the side walls use y.
        const float u = f < 4 ? extent.x : extent.z;
        const float v = f < 2 ? extent.z : extent.y;
        const std::array<glm::vec2, 4> faceUV{{{0, 0}, {0, v}, {u, v}, {u, 0}}};
        for (int c : faceOrder) {
            const std::size_t ci = static_cast<std::size_t>(c);
            // World corners become local to the object at parentPos. This fits an object without
            // rotation or scale.
            vertices.push_back(corner(faces[f].corners[ci], pos1, pos2) - parentPos);
            normals.push_back(faces[f].normal);
            uvs.push_back(faceUV[ci]);
        }
    }
    std::vector<std::uint32_t> indices(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    mesh.clear();
    mesh.setVertices(std::move(vertices));
    mesh.setNormals(std::move(normals));
    mesh.setUV(std::move(uvs));
    mesh.setTriangles(std::move(indices));
    mesh.recalculateBounds();
}

Object& ActionAreaScript::makeSample(glm::vec3 position) {
    Object* sample = nullptr;
    // The template is used if one is set; otherwise a bare object gets the three mesh components
    // that fillSlab looks for.
    if (Template* tpl = AAsimplePrefab.tryGet()) {
        sample = &runtime().instantiate(*tpl, position, glm::quat(1, 0, 0, 0), &object());
    } else {
        sample = &runtime().createObject("sample");
        sample->setParent(&object(), false);
        sample->addComponent<MeshFilter>();
        sample->addComponent<MeshRenderer>();
        sample->addComponent<MeshCollider>();
    }
    // Done for both kinds, since the bare object has not been placed yet. Door motion and the
    // local meshes rely on a sample standing exactly on its cell, unrotated.
    sample->transform().setPosition(position);
    sample->transform().setRotation(glm::quat(1, 0, 0, 0));
    return *sample;
}

void ActionAreaScript::fillSlab(Object& sample, glm::vec3 from, glm::vec3 to) {
    auto filter = sample.getComponent<MeshFilter>();
    if (!filter) filter = &sample.addComponent<MeshFilter>();
    // The slab's mesh is the sample's own, so it goes with the sample.
    filter->setMesh(nullptr);
    // The mesh must belong to this sample alone, because RecreateSamples later empties it and
    // would otherwise empty a neighbour's too.
    Ref<Mesh> mesh = filter->mesh();
    mesh->setName("slab");
    mesh->markDynamic();
    GenerateAAMesh(mesh, from, to, 0.5f, sample.transform().position());
    if (auto renderer = sample.getComponent<MeshRenderer>())
        if (Ref<Material> material = lookMaterial()) renderer->setSharedMaterial(material);
    if (auto collider = sample.getComponent<MeshCollider>()) {
        // The collider gets the mesh after GenerateAAMesh has filled it, so it takes the finished
        // shape.
        collider->setSharedMesh(nullptr);
        collider->setSharedMesh(mesh);
    }
}

void ActionAreaScript::placeLiftEmitters() {
    const glm::vec3 l(lo()), h(hi());
    // Both corners are cells inside the box, hence the added 1: from 2 to 4 is 3 cells.
    const glm::vec3 size = h - l + 1.0f;
    // Emission grows with the volume so that large lifts look as dense as small ones: 3 by 4 by 3
    // cells give a rate of 36, and 108 for the "on" emitter.
    const float rate = std::trunc(size.x * size.y * size.z);
    object().visit(false, [&](const Object& o) {
        auto emitter = const_cast<Object&>(o).getComponent<ParticleSystem>();
        if (!emitter) return true;
        emitter->transform().setPosition((l + h) * 0.5f);
        emitter->transform().setLocalScale(size);
        emitter->setEmissionRate(o.name() == "on" ? rate * 3 : rate);
        return true;
    });
}

void ActionAreaScript::RecreateSamples() {
    const glm::ivec3 l = lo(), h = hi();
    // Old samples are emptied and destroyed before the list is cleared, as the list is what leads
    // to them. Null entries are passed over.
    for (const Ref<Object>& sample : AAsamples) {
        if (!sample) continue;
        if (auto filter = sample->getComponent<MeshFilter>())
            if (Mesh* mesh = filter->sharedMesh.tryGet()) mesh->clear();
        sample->destroy();
    }
    AAsamples.clear();
    const glm::vec3 half(0.5f);
    switch (type) {
        case AAType::doorVertical:
            // Built from the top down, so that sample i belongs i cells below sample 0, as
            // UpdateVerticalDoor assumes. Heights 7 to 10 give four slabs, each one cell high.
            for (int y = h.y; y >= l.y; --y) {
                Object& sample = makeSample(glm::vec3(l.x, y, l.z));
                fillSlab(sample, glm::vec3(l.x, y, l.z) - half, glm::vec3(h.x, y, h.z) + half);
                AAsamples.emplace_back(&sample);
            }
            break;
        case AAType::doorHorizontal: {
            // An unknown direction leaves the list empty, and UpdateHorizontalDoor then returns
            // early.
            if (prop2 < 0 || prop2 > 3) break;
            const bool alongX = prop2 % 2 == 0;
            const int count = alongX ? h.x - l.x + 1 : h.z - l.z + 1;
            for (int k = 0; k < count; ++k) {
                glm::ivec3 at(l.x, l.y, l.z);
                // Sample 0 lies at the end where the door gathers: the high end for directions 0
                // and 1, the low end for 2 and 3. The others follow cell by cell away from it.
                if (prop2 == 0) at.x = h.x - k;
                if (prop2 == 1) at.z = h.z - k;
                if (prop2 == 2) at.x = l.x + k;
                if (prop2 == 3) at.z = l.z + k;
                // A slab is one cell thick along the sliding axis and spans the box in the other
                // two.
                const glm::vec3 from = alongX ? glm::vec3(at.x, l.y, l.z) : glm::vec3(l.x, l.y, at.z);
                const glm::vec3 to = alongX ? glm::vec3(at.x, h.y, h.z) : glm::vec3(h.x, h.y, at.z);
                Object& sample = makeSample(glm::vec3(at));
                fillSlab(sample, from - half, to + half);
                AAsamples.emplace_back(&sample);
            }
            const float extentX = static_cast<float>(h.x - l.x), extentZ = static_cast<float>(h.z - l.z);
            // The travel is one less than the number of slabs, because the first stays in place: x
            // from 2 to 5 makes four slabs and gives 3 for direction 0. The minus for 2 and 3 is
            // what UpdateHorizontalDoor needs to slide towards the low end.
            maxHeight = prop2 == 0 ? extentX : prop2 == 1 ? extentZ : prop2 == 2 ? -extentX : -extentZ;
            break;
        }
        case AAType::lift: {
            placeLiftEmitters();
            // A lift has no samples. Its volume is owned by the area, so AAsamples stays empty for
            // this type.
            Ref<Mesh> volume = GenerateMesh();
            volume->setName("liftVolume");
            // The volume lies on the area's own object, whichever corner that stands at.
            GenerateCubeMesh(*volume, glm::vec3(l) - half, glm::vec3(h) + half, 0.5f,
                             object().transform().position());
            // A rebuilt lift keeps one volume: its collider takes the new box.
            auto collider = object().getComponent<MeshCollider>();
            if (!collider) collider = &object().addComponent<MeshCollider>();
            // A box is convex already, so the convex shape loses nothing. As a trigger it lets the
            // avatar in and reports it to onTriggerStay instead of blocking it.
            collider->setConvex(true);
            collider->setTrigger(true);
            collider->setSharedMesh(nullptr);
            collider->setSharedMesh(volume);
            break;
        }
        case AAType::forceField: {
            // One sample at the low corner covers the whole box, so showForceField can switch the
            // field through AAsamples[0] alone.
            Object& sample = makeSample(glm::vec3(l));
            auto filter = sample.getComponent<MeshFilter>();
            if (!filter) filter = &sample.addComponent<MeshFilter>();
            filter->setMesh(nullptr);
            Ref<Mesh> mesh = filter->mesh();
            mesh->setName("field");
            GenerateCubeMesh(*mesh, glm::vec3(l) - half, glm::vec3(h) + half, 0.5f,
                             sample.transform().position());
            if (auto collider = sample.getComponent<MeshCollider>()) {
                // Assigned after the mesh is filled, as for the slabs.
                collider->setSharedMesh(nullptr);
                collider->setSharedMesh(mesh);
            }
            AAsamples.emplace_back(&sample);
            break;
        }
    }
}

// ---- Lifts --------------------------------------------------------------------------------------

void LiftScript::describe(Type<LiftScript>& type) { type.field("liftSpeed", &LiftScript::liftSpeed); }

float LiftScript::pushed(float verticalSpeed, int status, float liftSpeed, float dt) {
    // liftSpeed works as an acceleration: at 20 and a step of 0.02 s the vertical speed gains 0.4
    // per call. A status other than 1 leaves the speed as it was.
    return status == 1 ? verticalSpeed + liftSpeed * dt : verticalSpeed;
}

void LiftScript::onTriggerStay(Ref<Collider> other) {
    BattleControllerScript* match = Vexa::BCS.tryGet();
    PlayerScript* avatar = match ? match->ps.tryGet() : nullptr;
    // The root is compared because the touching collider may sit on a child of the avatar. Other
    // objects in the volume are ignored, as is everything when there is no match or avatar.
    if (!avatar || !other || &const_cast<Object&>(other->object()).root() != &avatar->object()) return;
    // The fixed step fits a call made from physics, so the push does not depend on the frame rate.
    avatar->moveDir.y = pushed(avatar->moveDir.y, status, liftSpeed, runtime().fixedDeltaTime());
}

}  // namespace vexa
