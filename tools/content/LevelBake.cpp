/*
 * Bakes one level by loading the script's map into a live voxel world, then saving what that world
 * made. The order matters: the cube set's assets and the world handles are in place before the
 * load, wires follow it, objects get their final names before anything stores a path or names a
 * mesh after one, and packing comes before the navigation mesh, which reads the colliders that
 * packing completes. The results gather in one BakedLevel, whose navigation mesh and minimap names
 * the scene is then written with. Failures join its error list; those found up to the wires end
 * the bake early, while later ones leave the rest to be built.
 */
#include "tools/content/LevelBake.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Colliders.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Renderers.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/TriggerScript.h"
#include "game/match/PhysData.h"
#include "game/world/BlockScript.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/WireScript.h"
#include "game/world/WorldCubes.h"
#include "tools/content/MapScript.h"

namespace vexa {

namespace {

/// Classes that only build a level: saved, they would renumber its items and drop its meshes.
const std::set<std::string> strippedClasses{"WorldCubes", "BlockScript"};

/// Avatars are this tall and this wide, and jump this high; the navigation mesh is baked for them,
/// so that a path over it is one an avatar can walk.
constexpr float agentHeight = 1.9f, agentRadius = 0.35f, agentClimb = 1.1f;
/// The navigation mesh floats this far above the cubes, as the level holder expects.
constexpr float navmeshOffset = 0.3f;
/// Where the sun shines to: from high up, a little from the south and east.
const glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.3f, -0.8f, -0.2f));

/// Puts the voxel world's two handles back as they were when the bake ends.
class CubeGenScope {
public:
    // Both handles are read as the scope opens, so it must stand before the first line that sets
    // either of them. Early returns from the bake then restore them as well.
    CubeGenScope() : ass_(map::CubeGen::ASS), wcs_(map::CubeGen::WCS) {}
    ~CubeGenScope() {
        map::CubeGen::ASS = ass_;
        map::CubeGen::WCS = wcs_;
    }
    // A copy would write the old handles back a second time, at whatever moment it happened to
    // end.
    CubeGenScope(const CubeGenScope&) = delete;
    CubeGenScope& operator=(const CubeGenScope&) = delete;

private:
    Ref<map::CubeGenAssets> ass_;
    Ref<map::WorldCubes> wcs_;
};

/// Errors logged while the world loads belong to the level.
class ErrorCapture {
public:
    explicit ErrorCapture(std::vector<std::string>& into) {
        // The receiver holds a reference to the caller's list, so the list must outlive this
        // object. Messages of other kinds pass by unrecorded.
        id_ = log::addReceiver([&into](std::string_view m, std::string_view, LogKind k) {
            if (k == LogKind::Error) into.emplace_back(m);
        });
    }
    ~ErrorCapture() { log::removeReceiver(id_); }
    // Two objects holding the same id would both remove the one receiver.
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

private:
    int id_ = 0;
};

/// Drops vertices no drawable triangle uses, so that a mesh the generator sized for more cubes
/// than it held is saved at its real size.
void trim(Mesh& mesh) {
    // Works on the triangles of index 0 and puts back one index list in their place. Each index
    // must be below the vertex count, since it is used to look up the remap table unchecked.
    const std::vector<std::uint32_t> triangles = mesh.drawableTriangles(0);
    const auto vertices = mesh.vertices();
    const auto normals = mesh.normals();
    const auto uv = mesh.uv();
    const bool coloured = mesh.hasColors();
    const auto colors = mesh.colors();
    // Old vertex number to new one, with UINT32_MAX for a vertex not met yet. Triangles 5 7 9, 9 8
    // 5 give 5 the number 0, 7 the number 1, 9 the number 2 and 8 the number 3, so four vertices
    // stay and the indices become 0 1 2, 2 3 0.
    std::vector<std::uint32_t> remap(vertices.size(), UINT32_MAX);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> t;
    std::vector<glm::u8vec4> c;
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles.size());
    for (std::uint32_t i : triangles) {
        if (remap[i] == UINT32_MAX) {
            remap[i] = static_cast<std::uint32_t>(v.size());
            v.push_back(vertices[i]);
            // Attributes are copied in step with the vertex, so that the same new number finds
            // them. A mesh without normals, texture coordinates or colours leaves that list empty,
            // and the empty list is not set below.
            if (i < normals.size()) n.push_back(normals[i]);
            if (i < uv.size()) t.push_back(uv[i]);
            if (coloured && i < colors.size()) c.push_back(colors[i]);
        }
        indices.push_back(remap[i]);
    }
    // Clearing has to wait until the loop has taken what it needs from the old arrays. The bounds
    // come last because they depend on the vertices that were kept.
    mesh.clear();
    mesh.setVertices(std::move(v));
    if (!n.empty()) mesh.setNormals(std::move(n));
    if (!t.empty()) mesh.setUV(std::move(t));
    if (!c.empty()) mesh.setColors(std::move(c));
    mesh.setTriangles(std::move(indices));
    mesh.recalculateBounds();
}

// Turns each character that is not a letter or digit into an underscore, so "Block 0 1" becomes
// "Block_0_1". Different texts can end up alike, as "a b" and "a_b" do. The cast keeps isalnum
// defined for bytes above 127, which may be negative as plain char.
std::string assetSafe(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

/// Gives the objects the world made names that are unique among their siblings, so that the paths
/// the saved scene refers by lead to one object each.
void nameObjects(map::WorldCubes& world) {
    // Must run before meshes are packed and before the holder's lists are written, because both
    // take their names from object paths. A rename after that would leave the saved paths pointing
    // nowhere.
    world.object().setName("Cubes");
    for (int bx = 0; bx < world.nBlocksX; ++bx)
        for (int bz = 0; bz < world.nBlocksZ; ++bz) {
            // Blocks are numbered in x and z alone, with 0 for the height, so the pair is enough
            // to keep their names apart.
            auto block = world.blockAt(bx, 0, bz);
            if (!block) continue;
            block->object().setName(fmt::format("Block {} {}", bx, bz));
            for (std::size_t a = 0; a < block->solidMeshObjects.size(); ++a)
                if (block->solidMeshObjects[a])
                    block->solidMeshObjects[a]->setName(fmt::format("solid{}", a));
            if (block->transMeshObject) block->transMeshObject->setName("transparent");
            if (block->waterMeshObject) block->waterMeshObject->setName("water");
            if (block->lavaMeshObject) block->lavaMeshObject->setName("lava");
        }
    // How many items have had each name so far. Several items may share an id, and siblings with
    // one name would make a path ambiguous.
    std::map<std::string, int> seen;
    for (const auto& item : world.gameItems) {
        if (!item) continue;
        std::string name = fmt::format("Item {}", item->id);
        // The count is read before it grows: the first item 7 is "Item 7", the second "Item 7 1",
        // the third "Item 7 2".
        if (int n = seen[name]++) name += fmt::format(" {}", n);
        item->object().setName(name);
        if (auto area = item->object().getComponent<ActionAreaScript>())
            for (std::size_t k = 0; k < area->AAsamples.size(); ++k)
                if (area->AAsamples[k]) area->AAsamples[k]->setName(fmt::format("sample {}", k));
    }
}

/// Names every mesh the world made after its object, trims it, lets each mesh collider take the
/// drawn mesh it stands for, and packs them all.
void packMeshes(Object& root, const std::string& level, BakedLevel& out) {
    // Meshes already packed, by address. One mesh may be reached through several objects, and a
    // second pass would rename it after its first name had gone into the output.
    std::set<const Mesh*> packed;
    auto pack = [&](Mesh& mesh, const Object& owner, const char* what) {
        if (!packed.insert(&mesh).second) return;
        trim(mesh);
        // The owner's path keeps two meshes of one level apart, the level's name keeps those of
        // two levels apart, and the last word separates an object's drawn mesh from its collider's
        // shape. The name is set before saving, and the entry carries the same one.
        mesh.setName(assetSafe(fmt::format("{} {} {}", level, detail::pathOf(owner), what)));
        out.meshes.push_back({mesh.name(), saveMesh(mesh)});
    };
    root.visit(true, [&](const Object& o) {
        // The visitor hands out const objects, while packing changes their meshes and colliders.
        // The tree itself came in as a mutable reference, so the cast takes back a right the
        // caller already gave.
        Object& obj = const_cast<Object&>(o);
        auto filter = obj.getComponent<MeshFilter>();
        Mesh* drawn = filter ? filter->sharedMesh.tryGet() : nullptr;
        if (auto collider = obj.getComponent<MeshCollider>()) {
            // A collider without a shape takes the drawn mesh, and the next test then sees the two
            // as one and packs nothing extra. This is also what lets walkableGeometry find a shape
            // on such a collider later.
            if (!collider->sharedMesh() && drawn) collider->setSharedMesh(drawn);
            if (Mesh* shape = collider->sharedMesh().tryGet(); shape && shape != drawn)
                pack(*shape, obj, "shape");
        }
        if (drawn) pack(*drawn, obj, "mesh");
        return true;
    });
}

/// The triangles an avatar stands on: every cube collider, in world space.
NavGeometry walkableGeometry(Object& root) {
    NavGeometry geometry;
    root.visit(false, [&](const Object& o) {
        auto collider = const_cast<Object&>(o).getComponent<MeshCollider>();
        // Ground is taken from solid colliders on layer 8 alone. Triggers are volumes to pass
        // through, and an object on another layer adds nothing to walk on even if it collides.
        // Returning true carries the visit on.
        if (!collider || collider->isTrigger() || o.layer() != 8) return true;
        Mesh* mesh = collider->sharedMesh().tryGet();
        if (!mesh) return true;
        const glm::mat4 m = o.transform().localToWorld();
        // A copy, so that moving the points into world space leaves the collider's own mesh as it
        // was.
        std::vector<glm::vec3> vertices = mesh->vertices();
        for (glm::vec3& v : vertices) v = glm::vec3(m * glm::vec4(v, 1));
        const std::vector<std::uint32_t> indices = mesh->drawableTriangles(0);
        geometry.add(vertices, indices);
        return true;
    });
    return geometry;
}

Json vec(glm::vec3 v) { return FieldCodec<glm::vec3>::write(v); }

// The common part of each object written by hand here. The default rotation is the identity, as
// glm takes w first, and the tag key is left out altogether when there is no tag.
Json objectJson(const std::string& name, glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0),
                const std::string& tag = {}) {
    Json o = Json::object();
    o["name"] = name;
    if (!tag.empty()) o["tag"] = tag;
    o["position"] = vec(position);
    o["rotation"] = FieldCodec<glm::quat>::write(rotation);
    return o;
}

/// Removes the building classes from a saved tree.
void strip(Json& o) {
    // Only the components go: the object that carried them stays, with its name, its other
    // components and its children. That keeps the paths saved elsewhere in the scene valid.
    if (Json* comps = o.find("components")) {
        Json kept = Json::array();
        for (const Json& c : comps->items())
            if (!strippedClasses.count(c.at("type").asString())) kept.push(c);
        *comps = std::move(kept);
    }
    // Chunk blocks sit below the world object, so the whole tree has to be walked for their
    // building class to go too.
    if (Json* children = o.find("children"))
        for (Json& c : children->items()) strip(c);
}

/// Blocky clouds: a few flat boxes each, drifting in a band above the level, lit from above. They
/// are drawn only, never collided with or walked on.
std::unique_ptr<Mesh> cloudMesh(const MapScript::Look& look, glm::vec3 size) {
    // The multiplier is odd, so two different 32-bit seeds cannot start from the same state.
    // Unsigned arithmetic wraps by definition, which the generator relies on.
    std::uint32_t state = static_cast<std::uint32_t>(look.cloudSeed) * 2654435761u + 1;
    auto random = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits become a fraction from 0 to just under 1, which a float holds exactly.
        // Half of the range, 8388608, gives 0.5, so random(5, 14) would return 9.5.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    struct Face {
        glm::vec3 normal;
        std::array<glm::vec3, 4> corners;  // of a unit box from 0 to 1, clockwise from outside
        std::uint8_t shade;
    };
    static const Face faces[] = {
        {{0, 1, 0}, {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}}, 255},
        {{0, -1, 0}, {{{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}}}, 200},
        {{0, 0, 1}, {{{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}}, 232},
        {{0, 0, -1}, {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, 232},
        {{1, 0, 0}, {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}, 240},
        {{-1, 0, 0}, {{{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}}}, 224},
    };
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::u8vec4> colors;
    std::vector<std::uint32_t> indices;
    auto box = [&](glm::vec3 lo, glm::vec3 extent) {
        for (const Face& f : faces) {
            // Faces share no vertices, because each needs its own normal and shade. A box
            // therefore adds 24 vertices and 36 indices, and the base shifts the indices past the
            // boxes before it.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (const glm::vec3& c : f.corners) {
                vertices.push_back(lo + c * extent);
                normals.push_back(f.normal);
                uv.push_back(glm::vec2(c.x + c.z, c.y));
                colors.push_back({f.shade, f.shade, f.shade, 255});
            }
            // Two triangles, 0 1 2 and 2 3 0, both keeping the clockwise order of the corners.
            // Another order would turn half of the face inside out.
            for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
        }
    };
    const float margin = 24;
    for (int n = 0; n < look.clouds; ++n) {
        // Clouds may start up to the margin beyond the level on each side: with a size of 64 in x,
        // from -24 to 88. Their base lies 14 to 22 above the top of the world, so 46 to 54 over a
        // level 32 high.
        const glm::vec3 at(random(-margin, size.x + margin), size.y + random(14, 22),
                           random(-margin, size.z + margin));
        // The random part is below 3 and the cast cuts it to 0, 1 or 2, so a cloud has two to four
        // boxes.
        const int parts = 2 + static_cast<int>(random(0, 3));
        for (int p = 0; p < parts; ++p) {
            const glm::vec3 extent(std::round(random(5, 14)), std::round(random(1, 3)),
                                   std::round(random(4, 10)));
            const glm::vec3 offset(std::round(random(-6, 6)), std::round(random(0, 2)),
                                   std::round(random(-5, 5)));
            // The box is centred on its place in x and z but grows upwards from it in y. With an
            // extent of 7 by 2 by 4 it reaches 3.5 to each side in x, 2 in z, and 2 up.
            box(glm::round(at) + offset - glm::vec3(extent.x / 2, 0, extent.z / 2), extent);
        }
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUV(std::move(uv));
    mesh->setColors(std::move(colors));
    mesh->setTriangles(std::move(indices));
    mesh->recalculateBounds();
    return mesh;
}

// Script colours carry three values; the alpha is always written as 1.
Json colourJson(const std::array<float, 3>& c) { return FieldCodec<Color>::write({c[0], c[1], c[2], 1}); }

// One camera placing for drawPicture. The eye and the target must differ, since their difference
// is normalised, and the up direction must not run along it. A shot straight down therefore cannot
// use the default up of +y.
struct PictureShot {
    glm::vec3 eye, target, up{0, 1, 0};
    bool orthographic = false;
    float orthographicSize = 0;
};

Image drawPicture(Object& root, const MapScript& script, const PictureShot& shot, int size) {
    WindowSettings settings;
    settings.title = "level";
    settings.size = {size, size};
    settings.headless = true;
    settings.vsync = false;
    // Each picture has a window of its own, which is closed on return. It is declared before the
    // renderer so that the renderer is destroyed first, while the window still exists.
    Window window(settings);
    FrameRenderer renderer;
    CameraPass pass;
    pass.view.position = shot.eye;
    pass.view.rotation = glm::quatLookAtLH(glm::normalize(shot.target - shot.eye), shot.up);
    pass.view.orthographic = shot.orthographic;
    pass.view.orthographicSize = shot.orthographicSize;
    pass.view.farClip = 1000;
    pass.view.screenSize = window.drawableSize();
    pass.clear = ClearMode::SolidColor;
    const auto& fog = script.look.fogColor;
    pass.background = {fog[0], fog[1], fog[2], 1};
    DrawList list;
    // Walks the level's tree and lets each mesh renderer add itself for this view. The sky, clouds
    // and spawn points are not in the picture, because they are made as JSON and have no objects
    // in this tree.
    root.visit(false, [&](const Object& o) {
        if (auto r = const_cast<Object&>(o).getComponent<MeshRenderer>()) r->collect(list, pass.view);
        return true;
    });
    RenderSettings world;
    // Fog depends on the distance to the camera, and these cameras stand far above the level. Its
    // colour still serves as the background and the horizon.
    world.fog.enabled = false;
    world.sky.horizon = {fog[0], fog[1], fog[2]};
    world.sky.top = {script.look.skyTop[0], script.look.skyTop[1], script.look.skyTop[2]};
    std::array<LightData, 1> lights{};
    lights[0].direction = sunDirection;
    lights[0].color = {script.look.sunR, script.look.sunG, script.look.sunB};
    lights[0].intensity = 0.8f;
    renderer.beginFrame(window.drawableSize(), 0);
    renderer.drawCameras(list, {&pass, 1}, world, lights);
    return window.capture();
}

/// An object with a single component of the given class and fields.
Json objectWith(const std::string& name, glm::vec3 position, Json component,
                glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    Json o = objectJson(name, position, rotation);
    o["components"] = Json::array();
    o["components"].push(std::move(component));
    return o;
}

// Starts a component with the key that names its class. A field of the component must not be
// written under the plain key "type", or it would replace the class.
Json component(const char* type) {
    Json c = Json::object();
    c["type"] = type;
    return c;
}

/// A group object whose children are given.
Json groupJson(const std::string& name, Json children) {
    // The group stays at the origin, unturned, so the positions of its children are positions in
    // the level.
    Json group = objectJson(name, glm::vec3(0));
    group["children"] = std::move(children);
    return group;
}

/// The voxel world that a level is built of, loaded as the game would, outside play, so that it
/// writes the physics map and the items.
struct LevelWorld {
    // Both references point at things the bake's Runtime owns, so this struct may be used only
    // while that runtime lives. The two lists below are its own, and the world fills them through
    // pointers, so it must not be moved once the world has their addresses.
    Object& object;
    map::WorldCubes& cubes;
    PhysData physAreas;
    std::vector<Ref<ItemPropsScript>> gameItems;
};

/// The map file keeps no wires; the script's are made as the legacy reader makes them, and the
/// level saves them with their triggers, which name them by path.
void makeWires(LevelWorld& level, const MapScript& script, std::vector<std::string>& errors) {
    map::WorldCubes& world = level.cubes;
    for (std::size_t i = 0; i < script.wires.size(); ++i) {
        const MapScript::Wire& w = script.wires[i];
        const map::Int3& t = w.target;
        // A cube target needs no lookup, as its cell was checked when the script was read. Type 1
        // is looked up among the areas and the rest among the triggers. It can be done only now,
        // with the items loaded, since the ids belong to them.
        if (w.targetType != 4 && !(w.targetType == 1 ? world.FindAAGO(t.x) : world.FindTrigger(t.x)))
            errors.push_back(fmt::format("line {}: the wire's target {} is not in the level", w.line, t.x));
        if (!world.FindTrigger(w.trigger))
            errors.push_back(fmt::format("line {}: no trigger has the id {}", w.line, w.trigger));
        // The trigger's id goes in as a low and a high byte: 7 becomes 7 and 0. A wire reported
        // above is still made, but its error stops the bake right after this function.
        world.CreateNewWire(w.trigger % 256, w.trigger / 256, w.delay, w.targetType, t.x, t.y, t.z,
                            static_cast<int>(i));
    }
    // Wires are picked out of the world's children by their component and numbered as they are
    // met, which gives each a name of its own among its siblings.
    int wireNumber = 0;
    for (std::size_t c = 0; c < level.object.childCount(); ++c)
        if (level.object.child(c).getComponent<map::WireScript>())
            level.object.child(c).setName(fmt::format("Wire {}", wireNumber++));
}

void bakeNavMesh(Object& worldObject, const std::string& name, BakedLevel& out) {
    // The climb of 1.1 lets a path go up one cube but not two, matching the single cell that the
    // script's spawn check allows for a jump.
    NavBakeSettings nav;
    nav.agentHeight = agentHeight;
    nav.agentRadius = agentRadius;
    nav.agentMaxClimb = agentClimb;
    nav.heightOffset = navmeshOffset;
    const NavMesh navMesh = NavMesh::bake(walkableGeometry(worldObject), nav);
    // An empty mesh is reported but still saved under its name, so the scene's surface has
    // something to refer to.
    if (navMesh.empty()) out.errors.push_back("nothing in the level can be walked on");
    out.navMesh = {name + "NavMesh", navMesh.save()};
}

/// The minimap, straight from above, and the picture from a high corner.
void drawPictures(Object& worldObject, const MapScript& script, const BakeInputs& inputs, glm::vec3 size,
                  BakedLevel& out) {
    // Cells are centred on whole numbers: in a level 32 wide they run from -0.5 to 31.5, so the
    // middle is 15.5.
    const glm::vec3 centre(size.x / 2 - 0.5f, 0, size.z / 2 - 0.5f);
    try {
        const float span = std::max(size.x, size.z);
        // The view spans the longer side of the level, half to each side of the centre, which
        // keeps a level that is not square wholly in a square picture. Up is +z, since the camera
        // looks along -y. holderJson computes the minimap's scale from this same span.
        PictureShot above{{centre.x, size.y + 40, centre.z}, centre, {0, 0, 1}, true, span / 2};
        out.minimap = {inputs.name + "Minimap",
                       drawPicture(worldObject, script, above, inputs.pictureSize).encodePng()};
        // Stands outside the corner at the low x and z ends, 15 percent of each side away, and
        // aims slightly above the ground at the centre. For a level of 64 by 32 by 64 the eye is
        // at -9.6, 67.2, -9.6.
        PictureShot corner{{-0.15f * size.x, size.y + 0.55f * span, -0.15f * size.z},
                           centre + glm::vec3(0, 2, 0)};
        out.picture = {inputs.name + "Picture",
                       drawPicture(worldObject, script, corner, inputs.pictureSize).encodePng()};
    } catch (const std::exception& e) {
        // An entry is assigned only once its picture is encoded, so a failed one keeps its empty
        // name. A minimap drawn before the second picture fails is kept.
        out.errors.push_back(fmt::format("the level's pictures cannot be drawn: {}", e.what()));
    }
}

Json spawnsJson(const MapScript& script) {
    Json children = Json::array();
    for (std::size_t i = 0; i < script.spawns.size(); ++i) {
        const auto& s = script.spawns[i];
        // Half a cell down leads from the middle of the cell to its floor: a spawn in cell 5 is
        // placed at 4.5, the top face of cube 4. The number in the name keeps spawns with one tag
        // apart.
        children.push(objectJson(fmt::format("{} {}", s.tag, i),
                                 glm::vec3(s.cell.x, s.cell.y - 0.5f, s.cell.z), glm::quat(1, 0, 0, 0),
                                 s.tag));
    }
    return groupJson("Spawns", std::move(children));
}

Json monsterPointsJson(const MapScript& script) {
    Json children = Json::array();
    for (std::size_t i = 0; i < script.monsters.size(); ++i) {
        const auto& m = script.monsters[i];
        Json respawn = component("MonsterRespawnScript");
        respawn["respawnTime"] = m.respawnTime;
        // Placed on the floor of its cell, as spawns are. The script's turn is in degrees around
        // the upright axis, and glm wants radians.
        children.push(
            objectWith(fmt::format("MonsterRespawn {}", i), glm::vec3(m.cell.x, m.cell.y - 0.5f, m.cell.z),
                       std::move(respawn),
                       glm::angleAxis(glm::radians(static_cast<float>(m.turn)), glm::vec3(0, 1, 0))));
    }
    return groupJson("MonsterPoints", std::move(children));
}

Json summonersJson(const MapScript& script) {
    Json children = Json::array();
    for (std::size_t i = 0; i < script.summoners.size(); ++i) {
        const auto& s = script.summoners[i];
        Json summon = component("SummonMonsterScript");
        Json names = Json::array();
        for (const auto& n : s.names) names.push(n);
        summon["monstersName"] = std::move(names);
        summon["radiusToSummon"] = static_cast<double>(s.radius);
        // Unlike spawns and monster points, a summoner sits at the top of its cell: cell 5 gives
        // 5.5.
        children.push(objectWith(fmt::format("Summoner {}", i),
                                 glm::vec3(s.cell.x, s.cell.y + 0.5f, s.cell.z), std::move(summon)));
    }
    return groupJson("Summoners", std::move(children));
}

/// The level's air: its sky gradient, fog in the horizon's colour, and blocky clouds.
Json skyJson(const MapScript::Look& look, glm::vec3 size, const std::string& name, BakedLevel& out) {
    Json air = component("SkyAndFog");
    air["skyTop"] = colourJson(look.skyTop);
    // The horizon takes the fog's colour, so that distant cubes fade into the sky behind them
    // without an edge.
    air["skyHorizon"] = colourJson(look.fogColor);
    air["skyBottom"] = colourJson(look.skyBottom);
    // Fog begins at 35 percent of the script's distance and is complete at the full distance: 200
    // gives 70 and 200.
    air["fogStart"] = Json(static_cast<double>(look.fogDistance) * 0.35);
    air["fogEnd"] = Json(static_cast<double>(look.fogDistance));
    Json sky = objectWith("Sky", glm::vec3(0), std::move(air));
    // With no clouds, neither a mesh nor a child object is written. Otherwise the mesh joins the
    // packed ones here, so the mesh list is complete only after the scene has been built.
    if (look.clouds > 0) {
        auto clouds = cloudMesh(look, size);
        clouds->setName(name + "Clouds");
        out.meshes.push_back({clouds->name(), saveMesh(*clouds)});
        Json cloudObject = objectJson("Clouds", glm::vec3(0));
        Json filter = component("MeshFilter");
        // The filter refers to the mesh by name, so this must be the very name its packed entry
        // carries.
        filter["mesh"] = clouds->name();
        Json renderer = component("MeshRenderer");
        renderer["materials"] = Json::array();
        renderer["materials"].push(Json("Clouds"));
        cloudObject["components"] = Json::array();
        cloudObject["components"].push(std::move(filter));
        cloudObject["components"].push(std::move(renderer));
        sky["children"] = Json::array();
        sky["children"].push(std::move(cloudObject));
    }
    return sky;
}

Json sunJson(const MapScript::Look& look) {
    Json light = component("Light");
    // The light has a field called "type", while the plain key already names the component's
    // class. Writing it without fieldKey would overwrite "Light".
    light[fieldKey("type")] = "Directional";
    light["color"] = colourJson({look.sunR, look.sunG, look.sunB});
    light["intensity"] = Json(static_cast<double>(look.sunInt) * 0.85);
    return objectWith("Sun", glm::vec3(0), std::move(light), glm::quatLookAtLH(sunDirection, {0, 1, 0}));
}

/// Where the camera of the match's start looks over the level from: the script's place, or
/// above the level's south edge.
Json battleCameraJson(const MapScript::Look& look, glm::vec3 size) {
    const glm::vec3 centre(size.x / 2 - 0.5f, 0, size.z / 2 - 0.5f);
    const glm::vec3 cameraAt = look.hasCamera ? glm::vec3(look.camera.x, look.camera.y, look.camera.z)
                                              : glm::vec3(centre.x, size.y + 6, -2);
    // Looks at a point 3 above the middle of the level's bottom. A script place exactly there
    // would leave no direction to normalise.
    return objectJson("BattleCamera", cameraAt,
                      glm::quatLookAtLH(glm::normalize(centre + glm::vec3(0, 3, 0) - cameraAt), {0, 1, 0}));
}

/// The level holder's values: the physics map, items, minimap, fog and size. Only the fields the
/// class has are written; nullopt for a registry without the class (a tool's own), whose level
/// goes without it.
std::optional<Json> holderJson(const TypeRegistry& types, const LevelWorld& level, const MapScript& script,
                               const BakeInputs& inputs, const BakedLevel& out) {
    const TypeInfo* holderType = types.find("WorldHolderScript");
    if (!holderType) return std::nullopt;
    const map::WorldCubes& world = level.cubes;
    Json holder = Json::object();
    holder["type"] = holderType->name;
    // Skips values the registered class has no field for, so a class with fewer fields still gets
    // a holder it can load.
    auto set = [&](const char* field, Json value) {
        if (holderType->findField(field)) holder[fieldKey(field)] = std::move(value);
    };
    set("sizeX", Json(world.sizeX));
    set("sizeY", Json(world.sizeY));
    set("sizeZ", Json(world.sizeZ));
    set("physAreas", FieldCodec<PhysData>::write(level.physAreas));
    set("fogDistance", Json(static_cast<double>(script.look.fogDistance)));
    set("fogColor", FieldCodec<Color>::write(
                        {script.look.fogColor[0], script.look.fogColor[1], script.look.fogColor[2], 1}));
    set("battleCameraPos", Json("BattleCamera"));
    Json minimap = Json::object();
    // Needs the pictures drawn first. Without a minimap, because drawing was off or failed, the
    // texture is null, while the centre and scale are written all the same.
    minimap["tx"] = out.minimap.name.empty() ? Json() : Json(out.minimap.name);
    // The picture shows the whole level, square, straight from above: its middle is the level's,
    // and a world unit is this many of its pixels.
    const float pixels = static_cast<float>(inputs.pictureSize);
    // The same longer side as in the overhead shot. A level of 64 by 48 in a picture of 256 pixels
    // gives 4 pixels to a unit.
    const float perUnit = pixels / static_cast<float>(std::max(world.sizeX, world.sizeZ));
    minimap["center"] = FieldCodec<glm::vec2>::write({pixels / 2, pixels / 2});
    minimap["mapscale"] = FieldCodec<glm::vec2>::write({perUnit, perUnit});
    set("minimap", std::move(minimap));
    Json items = Json::array();
    Json triggers = Json::array();
    for (const auto& item : level.gameItems) {
        if (!item) continue;
        // Items are stored as paths, which hold only because nameObjects has already given them
        // their last names. Empty references are skipped, so a place in this list can differ from
        // the place in gameItems.
        items.push(Json(detail::pathOf(item->object())));
        // A trigger is listed twice on purpose: among the items and in the list of triggers.
        if (item->object().getComponent<TriggerScript>()) triggers.push(Json(detail::pathOf(item->object())));
    }
    set("gameItems", std::move(items));
    set("triggerS", std::move(triggers));
    set("monsterLastDieTime", Json::array());
    return objectWith("WorldHolder", glm::vec3(0), std::move(holder));
}

/// The saved scene: the cubes and items, spawn points, monsters, the navigation mesh, the air and
/// sun, the start camera and the level holder.
Json sceneObjects(const TypeRegistry& types, LevelWorld& level, const MapScript& script,
                  const BakeInputs& inputs, BakedLevel& out) {
    const glm::vec3 size(level.cubes.sizeX, level.cubes.sizeY, level.cubes.sizeZ);
    Json objects = Json::array();
    // The live tree is saved whole and the building classes are cut from the JSON afterwards, so
    // the world in memory keeps its components for holderJson, which still reads it.
    Json cubes = serialiseObject(level.object);
    strip(cubes);
    objects.push(std::move(cubes));
    objects.push(spawnsJson(script));
    if (!script.monsters.empty()) objects.push(monsterPointsJson(script));
    if (!script.summoners.empty()) objects.push(summonersJson(script));
    Json surface = component("NavMeshSurface");
    // The name was given by bakeNavMesh, which must have run before the scene is put together.
    surface["mesh"] = out.navMesh.name;
    objects.push(objectWith("NavMesh", glm::vec3(0), std::move(surface)));
    objects.push(skyJson(script.look, size, inputs.name, out));
    objects.push(sunJson(script.look));
    objects.push(battleCameraJson(script.look, size));
    // Comes after the pictures and names are settled, since it reads both. A registry without the
    // holder class simply adds no object.
    if (auto holder = holderJson(types, level, script, inputs, out)) objects.push(std::move(*holder));
    for (const Json& extra : inputs.extraObjects) objects.push(extra);
    return objects;
}

}  // namespace

BakedLevel bakeLevel(TypeRegistry& types, ContentSource& content, const MapScript& script,
                     const BakeInputs& inputs) {
    // The order of these locals counts, because they are destroyed in reverse: the runtime goes
    // first, then the log receiver, then the old handles return. The error list comes before the
    // receiver that refers to it.
    BakedLevel out;
    CubeGenScope restore;
    ErrorCapture capture(out.errors);
    Runtime runtime(types, {.playing = false});
    runtime.setContent(&content);

    // The set is found by name and can be missing, which is reported rather than thrown, with an
    // otherwise empty level returned.
    Template* cubeSet =
        content.findAsset(std::type_index(typeid(Template)), inputs.cubeSet).as<Template>().tryGet();
    if (!cubeSet) {
        out.errors.push_back(fmt::format("no cube set \"{}\"", inputs.cubeSet));
        return out;
    }
    Object& setObject = runtime.instantiate(*cubeSet, glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto assets = setObject.getComponent<map::CubeGenAssets>();
    if (!assets) {
        out.errors.push_back(fmt::format("the cube set \"{}\" has no CubeGenAssets", inputs.cubeSet));
        return out;
    }
    // The world's generator reads its assets through this handle, so it is set before the world is
    // created and loaded.
    map::CubeGen::ASS = assets;

    Object& worldObject = runtime.createObject("WorldCubes");
    LevelWorld level{worldObject, worldObject.addComponent<map::WorldCubes>(), {}, {}};
    map::WorldCubes& world = level.cubes;
    world.sunR = script.look.sunR;
    world.sunG = script.look.sunG;
    world.sunB = script.look.sunB;
    world.sunInt = script.look.sunInt;
    world.mapname = inputs.name;
    // The load writes the physics map and the items through these pointers, which is why they are
    // set before LoadWorld and why the level struct stays in place.
    world.holderPhysAreas = &level.physAreas;
    world.holderGameItems = &level.gameItems;
    map::CubeGen::WCS = &world;
    world.LoadWorld(script.mapFile());
    makeWires(level, script, out.errors);
    // Errors logged during the load have been gathered in the same list as those of the wires.
    // Stopping here avoids saving a level with parts missing; errors added after this point do not
    // stop anything.
    if (!out.errors.empty()) return out;

    nameObjects(world);
    // Trims the meshes and gives bare colliders their shape, so the navigation mesh and the
    // pictures below are made from what is saved.
    packMeshes(worldObject, inputs.name, out);
    bakeNavMesh(worldObject, inputs.name, out);
    // Optional, since it needs a renderer. When it is skipped, both picture entries stay empty and
    // no error is added.
    if (inputs.drawPictures)
        drawPictures(worldObject, script, inputs, glm::vec3(world.sizeX, world.sizeY, world.sizeZ), out);
    out.scene = Json::object();
    out.scene["objects"] = sceneObjects(types, level, script, inputs, out);
    return out;
}

}  // namespace vexa
