/*
 * Builds objects with rendering components in a runtime without a window and looks at what they
 * hand over for drawing. The central path is collect: it walks the renderers and fills a DrawList
 * with mesh, sub-mesh, material, matrix and bone palette, which the tests read directly. The list
 * must be cleared between two collects, as the tests do before filling it again. Frames are
 * stepped only where time matters, as for particles.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {
namespace {

// The type registry is shared by the whole process while a fixture is built per test, so the flag
// keeps the types from being registered twice.
TypeRegistry& renderTypes() {
    static bool registered = false;
    if (!registered) {
        registerRenderTypes(types());
        registered = true;
    }
    return types();
}

/// A runtime with a render world and no window, stepped at 60 frames a second.
class RenderComponents : public ::testing::Test {
protected:
    // Collects error and exception messages, so a test can also demand that nothing was reported.
    // The text is copied, as the view may not outlive the call.
    RenderComponents() {
        handle_ = log::addReceiver([this](std::string_view m, std::string_view, LogKind k) {
            if (k == LogKind::Error || k == LogKind::Exception) errors.emplace_back(m);
        });
    }
    // The receiver holds a pointer to this fixture. It is removed here, before the members it
    // writes to are destroyed.
    ~RenderComponents() override { log::removeReceiver(handle_); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.frame(1.0 / 60);
    }
    // With one sub-mesh this is only the first triangle of the square; the second sub-mesh adds
    // the other half. Both share the same four vertices. The caller owns the mesh and keeps it
    // alive while renderers refer to it.
    std::unique_ptr<Mesh> quadMesh(int subMeshes = 1) {
        auto m = std::make_unique<Mesh>("Quad");
        m->setVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        m->setTriangles({0, 1, 2});
        if (subMeshes > 1) m->setTriangles({0, 2, 3}, 1);
        return m;
    }
    Object& object(const char* name, glm::vec3 at = glm::vec3(0)) {
        Object& o = runtime.createObject(name);
        o.transform().setPosition(at);
        return o;
    }

    // Declared before the render world, which is built on it and so has to be destroyed first.
    Runtime runtime{renderTypes()};
    RenderWorld world{runtime};
    std::vector<std::string> errors;

private:
    int handle_;
};

// Conversions work from the pose alone, so an inactive camera still answers them although it is
// left out of the cameras to draw.
TEST_F(RenderComponents, CameraConvertsFromItsPoseAlsoWhenInactive) {
    Object& o = object("Eye", {0, 0, -10});
    auto& cam = o.addComponent<Camera>();
    // With no window, the screen size the camera uses is set by hand.
    world.screenSize = {800, 600};
    o.setActive(false);
    glm::vec3 s = cam.worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 400, 1e-3);
    EXPECT_NEAR(s.y, 300, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    Ray r = cam.screenPointToRay({400, 300});
    EXPECT_NEAR(r.direction.z, 1, 1e-5);
    EXPECT_TRUE(world.cameras().empty());  // inactive cameras do not draw
}

TEST_F(RenderComponents, MainCameraIsTheEnabledOneTaggedSo) {
    Object& a = object("A");
    a.addComponent<Camera>();
    // Camera A is enabled but has no tag, so there is no main camera yet.
    EXPECT_FALSE(Camera::main(runtime));
    Object& b = object("B");
    b.setTag("MainCamera");
    auto& cam = b.addComponent<Camera>();
    EXPECT_EQ(Camera::main(runtime), &cam);
    cam.setEnabled(false);
    EXPECT_FALSE(Camera::main(runtime));
}

TEST_F(RenderComponents, RenderersGiveOneItemPerSubMeshWithAMaterialWhileEnabledAndActive) {
    auto mesh = quadMesh(2);
    Material stone, glass(ShaderKind::Transparent);
    Object& o = object("Wall", {0, 0, 5});
    o.addComponent<MeshFilter>().sharedMesh = mesh.get();
    auto& r = o.addComponent<MeshRenderer>();
    // Materials are matched to sub-meshes by index.
    r.sharedMaterials = {&stone, &glass};
    CameraView eye;
    DrawList list;
    world.collect(list, eye);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[1].material, &glass);
    EXPECT_EQ(list.items()[1].subMesh, 1);
    // The last column of the matrix holds the position.
    EXPECT_EQ(list.items()[0].matrix[3], glm::vec4(0, 0, 5, 1));

    r.sharedMaterials = {&stone};  // the second sub-mesh has no material and is not drawn
    list.clear();
    world.collect(list, eye);
    EXPECT_EQ(list.size(), 1u);

    // Tries the two switches one at a time. Both are turned back on at the end of a round, so the
    // second round is not empty merely because of the first.
    for (int way = 0; way < 2; ++way) {
        if (way == 0) r.setEnabled(false);
        if (way == 1) o.setActive(false);
        list.clear();
        world.collect(list, eye);
        EXPECT_EQ(list.size(), 0u) << way;
        r.setEnabled(true);
        o.setActive(true);
    }
}

// Both children get a material, so if one is not drawn the reason is its shape, not a missing
// material.
TEST_F(RenderComponents, ABuiltInQuadIsDrawnWhereNoMeshIsSet) {
    Json data = Json::parse(R"({"name": "Badge", "position": [0, 0, 5], "children": [
        {"name": "Quad", "components": [{"type": "MeshFilter", "primitive": "quad"}, {"type": "MeshRenderer"}]},
        {"name": "Unknown", "components": [{"type": "MeshFilter", "primitive": "cone"}, {"type": "MeshRenderer"}]}
    ]})");
    Object& o = runtime.build(data);
    Material badge;
    for (const char* name : {"Quad", "Unknown"})
        o.findChild(name)->getComponent<MeshRenderer>()->sharedMaterials = {&badge};
    CameraView eye;
    DrawList list;
    world.collect(list, eye);
    // Stops here if the list is empty, since the first item is read next.
    ASSERT_EQ(list.size(), 1u) << "an unknown shape draws nothing";
    const Mesh& quad = *list.items()[0].mesh;
    EXPECT_EQ(quad.vertexCount(), 4);
    // Twelve indices are four triangles: two for the front and the same square again for the back.
    EXPECT_EQ(quad.triangles().size(), 12u) << "both sides";
    EXPECT_EQ(quad.bounds().size(), glm::vec3(1, 1, 0));
    EXPECT_EQ(o.findChild("Quad")->getComponent<MeshRenderer>()->bounds().center, glm::vec3(0, 0, 5));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Both renderers start from one shared material; asking for a private one must not disturb the
// other renderer or the shared original.
TEST_F(RenderComponents, APrivateMaterialChangesOneRendererAlone) {
    auto mesh = quadMesh();
    Material shared;
    shared.setColor("_TintColor", {1, 0, 0, 1});
    Object& a = object("A");
    Object& b = object("B");
    for (Object* o : {&a, &b}) {
        o->addComponent<MeshFilter>().sharedMesh = mesh.get();
        o->addComponent<MeshRenderer>().setSharedMaterial(&shared);
    }
    auto& ra = *a.getComponent<MeshRenderer>();
    auto& rb = *b.getComponent<MeshRenderer>();
    // The first call makes the copy and later calls return it. The renderer owns it; the Ref only
    // watches it.
    Ref<Material> own = ra.material();
    own->setColor("_TintColor", {0, 1, 0, 1});
    EXPECT_EQ(ra.material(), own);  // asked again, the same copy
    EXPECT_EQ(ra.drawnMaterial(0)->color("_TintColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(rb.drawnMaterial(0)->color("_TintColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(shared.color("_TintColor"), Color(1, 0, 0, 1));
    // Replacing the shared material drops the copy.
    Material other;
    // Written straight into the list, without a setter, so the renderer has to notice the change
    // when it is asked what to draw.
    ra.sharedMaterials[0] = &other;
    EXPECT_EQ(ra.drawnMaterial(0), &other);
    ra.setSharedMaterial(&shared);
    EXPECT_EQ(ra.drawnMaterial(0), &shared);
    // The Ref has become empty: the copy is gone and not just unused.
    EXPECT_FALSE(own);
}

TEST_F(RenderComponents, LightIntensityNeverGoesBelowZeroAndDisabledLightsGo) {
    Object& o = object("Lamp", {1, 2, 3});
    auto& l = o.addComponent<Light>();
    // A negative value is stored as 0, so a light can't take brightness away.
    l.setIntensity(-2);
    EXPECT_EQ(l.intensity(), 0);
    l.setIntensity(1.5f);
    ASSERT_EQ(world.lights().size(), 1u);
    EXPECT_EQ(world.lights()[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(world.lights()[0].intensity, 1.5f);
    l.setEnabled(false);
    EXPECT_TRUE(world.lights().empty());
}

TEST_F(RenderComponents, ParticlesPlayOnStartStopLingerAndSurviveDetaching) {
    Object& rocket = object("Rocket");
    Object& trail = object("Trail");
    trail.setParent(&rocket);
    auto& ps = trail.addComponent<ParticleSystem>();
    // At 30 a second with a life of 1 second, the count is easy to follow: half a second of frames
    // gives about 15.
    ps.settings.rate = 30;
    ps.settings.lifetime = 1;
    EXPECT_FALSE(ps.isPlaying());  // until it starts
    step(30);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_NEAR(ps.particleCount(), 15, 2);
    // The rocket explodes: the trail is detached and stops emitting, what it made fades out.
    trail.setParent(nullptr);
    ps.stop();
    // Taken at the moment of stopping, when the oldest particle is about half a second old.
    int before = ps.particleCount();
    destroy(rocket);
    // Another 0.67 s: those already older than a third of a second have died, while the youngest
    // remain. The next half second takes the rest past their lifetime.
    step(40);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), before);
    EXPECT_TRUE(ps.isAlive());
    step(30);
    EXPECT_EQ(ps.particleCount(), 0);
    // A direct burst works on a stopped system and shows at once, without a frame in between.
    ps.emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
    // As with light intensity, a negative rate is stored as 0.
    ps.setEmissionRate(-3);
    EXPECT_EQ(ps.emissionRate(), 0);
}

TEST_F(RenderComponents, LowQualityEmitsFewerParticles) {
    std::array<int, 2> counts{};
    for (int q : {0, 2}) {
        // Set before the particle system is created, so the whole run happens at this level.
        world.setQualityLevel(q);
        Object& o = object("Smoke");
        auto& ps = o.addComponent<ParticleSystem>();
        ps.settings.rate = 60;
        step(30);
        // Levels 0 and 2 go to slots 0 and 1.
        counts[q / 2] = ps.particleCount();
        destroy(o);
        step();
    }
    EXPECT_LT(counts[0], counts[1] * 0.6f);
    // A level past the end is held at the last one.
    world.setQualityLevel(99);
    EXPECT_EQ(world.qualityLevel(), world.qualityLevelCount() - 1);
}

// Field and enum values are found by the names used in content, so renaming one breaks existing
// data and this test with it.
TEST_F(RenderComponents, ContentSetsCameraAndParticleFieldsByName) {
    Json data = Json::parse(R"({
        "name": "Rig", "tag": "MainCamera",
        "components": [
            {"type": "Camera", "depth": 2, "fieldOfView": 75, "clearFlags": "SolidColor",
             "backgroundColor": [0.1, 0.2, 0.3, 1]},
            {"type": "ParticleSystem", "settings": {"rate": 25, "lifetime": [0.5, 1.5], "shape": "Sphere"}},
            {"type": "Light", "intensity": 2, "range": 7, "color": [1, 0.5, 0]}
        ]
    })");
    Object& o = runtime.build(data);
    auto cam = o.getComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->depth, 2);
    EXPECT_EQ(cam->fieldOfView, 75);
    EXPECT_EQ(cam->clearFlags, ClearMode::SolidColor);
    // The background has to reach the pass too, not just the component's field.
    EXPECT_EQ(cam->pass().background, Color(0.1f, 0.2f, 0.3f, 1));
    auto ps = o.getComponent<ParticleSystem>();
    EXPECT_EQ(ps->settings.rate, 25);
    // A pair in the data becomes a minimum and a maximum, while a single number such as the rate
    // is taken as it is.
    EXPECT_EQ(ps->settings.lifetime.min, 0.5f);
    EXPECT_EQ(ps->settings.lifetime.max, 1.5f);
    EXPECT_EQ(ps->settings.shape, EmitterShape::Sphere);
    EXPECT_EQ(o.getComponent<Light>()->intensity(), 2);
    EXPECT_EQ(o.getComponent<Light>()->color, Color(1, 0.5f, 0, 1));  // alpha defaults to opaque
    EXPECT_EQ(Camera::main(runtime), cam);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RenderComponents, SkinnedRendererPosesByItsBoneObjects) {
    auto mesh = quadMesh();
    // One weight entry for each of the four vertices, and one bind pose for the single bone.
    mesh->setBoneWeights(std::vector<BoneWeight>(4));
    mesh->setBindPoses({glm::mat4(1)});
    Material skin;
    Object& figure = object("Figure", {5, 0, 0});
    Object& bone = object("Hips");
    bone.setParent(&figure, false);
    auto& r = figure.addComponent<SkinnedMeshRenderer>();
    r.sharedMesh = mesh.get();
    r.bones = {&bone};
    r.setSharedMaterial(&skin);
    // The bone is moved after the renderer was set up; its pose is read when the list is
    // collected.
    bone.transform().setLocalPosition({0, 2, 0});
    DrawList list;
    world.collect(list, CameraView{});
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list.items()[0].skin.size(), 1u);
    // The palette moves the bind-pose vertices with the bone, relative to the figure.
    glm::vec4 moved = list.items()[0].matrix * list.items()[0].skin[0] * glm::vec4(1, 1, 0, 1);
    // The palette adds 2 in y, giving (1, 3, 0), and the object's matrix adds 5 in x. A palette in
    // world space would count the figure's own position twice and end at x = 11.
    EXPECT_EQ(glm::vec3(moved), glm::vec3(6, 3, 0));
    // Reused as a static mesh, without bones.
    r.bones.clear();
    list.clear();
    world.collect(list, CameraView{});
    // An empty palette marks the item as an ordinary mesh.
    EXPECT_TRUE(list.items()[0].skin.empty());
}

// Follows a part through two parents to show that the drawn matrix combines the whole chain.
TEST_F(RenderComponents, JointedPartsFollowTheirBones) {
    auto box = quadMesh();
    Material paint;
    Object& body = object("Body", {0, 1, 0});
    Object& shoulder = object("Shoulder");
    shoulder.setParent(&body, false);
    shoulder.transform().setLocalPosition({0.5f, 0.5f, 0});
    Object& arm = object("Arm");
    arm.setParent(&shoulder, false);
    arm.transform().setLocalPosition({0, -0.4f, 0});
    arm.addComponent<MeshFilter>().sharedMesh = box.get();
    arm.addComponent<MeshRenderer>().setSharedMaterial(&paint);
    // Raising the arm sideways turns the shoulder; the part hanging from it swings out.
    shoulder.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Moved last, after the parts were placed; the children have to follow without being touched.
    body.transform().setPosition({10, 1, 0});
    DrawList list;
    world.collect(list, CameraView{});
    ASSERT_EQ(list.size(), 1u);
    glm::vec3 at(list.items()[0].matrix[3]);
    // The turn swings the arm's offset from (0, -0.4) to (0.4, 0). So x = 10 + 0.5 + 0.4 = 10.9
    // and y = 1 + 0.5 = 1.5.
    EXPECT_NEAR(at.x, 10.9f, 1e-5);
    EXPECT_NEAR(at.y, 1.5f, 1e-5);
}

TEST_F(RenderComponents, LinesAndTextBuildTheirMeshes) {
    Material lineMat(ShaderKind::Additive);
    Object& beam = object("Beam");
    auto& line = beam.addComponent<LineRenderer>();
    line.setSharedMaterial(&lineMat);
    line.setPositionCount(2);
    line.setPosition(0, {0, 0, 5});
    line.setPosition(1, {3, 0, 5});
    // Two points give the indices 0 and 1. Writing past them throws and does not make the line
    // longer.
    EXPECT_THROW(line.setPosition(2, {}), std::out_of_range);

    const char* play = "/usr/share/fonts/truetype/play/Play-Regular.ttf";
    // The test needs this font on the machine and stops here if it is absent, before trying to
    // load it.
    ASSERT_TRUE(std::filesystem::exists(play));
    auto font = Font::load(play);
    Object& sign = object("Name", {0, 2, 5});
    auto& text = sign.addComponent<TextMesh>();
    text.font = font.get();
    text.text = "Игрок";

    DrawList list;
    world.collect(list, CameraView{});
    ASSERT_EQ(list.size(), 2u);
    // Two vertices per point of the line, one on either side.
    EXPECT_EQ(list.items()[0].mesh->vertexCount(), 4);
    // Five letters with four vertices each. They take ten bytes in UTF-8, so counting bytes would
    // give 40.
    EXPECT_EQ(list.items()[1].mesh->vertexCount(), 20);
    EXPECT_EQ(list.items()[1].material->shader(), ShaderKind::Text);
    // No material was set on the text; it brings its own, which draws from the font's atlas.
    EXPECT_EQ(list.items()[1].material->texture().tryGet(), &font->atlas());
    // Changing the text rebuilds it; a missing font draws nothing.
    text.text = "Ok";
    list.clear();
    world.collect(list, CameraView{});
    EXPECT_EQ(list.items()[1].mesh->vertexCount(), 8);
    text.font.reset();
    list.clear();
    world.collect(list, CameraView{});
    // What is left is the line.
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(RenderComponents, RunTimeAssetsLiveUntilDestroyed) {
    Ref<Mesh> m = world.createMesh("Chunk");
    Ref<Material> mat = world.createMaterial(ShaderKind::Lava);
    Ref<Material> copy = world.copyMaterial(*mat);
    EXPECT_EQ(copy->shader(), ShaderKind::Lava);
    // The world destroys what it created, and the Ref turns empty at once instead of dangling.
    EXPECT_TRUE(world.destroyAsset(*m));
    EXPECT_FALSE(m);
    Material notOurs;
    // This one is a local variable, so the world must refuse it; destroying it here would destroy
    // it a second time at the end of the scope.
    EXPECT_FALSE(world.destroyAsset(notOurs));
    // Assets are destroyed one by one: the material outlives the mesh and the refused call.
    EXPECT_TRUE(mat);
}

}  // namespace
}  // namespace vexa
