/*
 * Builds the meshes of lines, particles and 3D text on the CPU and hands them to the frame's draw
 * list. Lines and particles are rebuilt at each collect because their quads turn towards the eye,
 * while text is laid out again only when one of its inputs changed. The particle component is a
 * shell around a simulation: the public settings are copied into it before it starts or advances,
 * and its particles then give the bounds and the mesh. An effect with nothing to show adds no
 * item.
 */
#include "engine/render/EffectRenderers.h"

#include <stdexcept>

#include "engine/render/RenderEnums.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace vexa {

// ---- Lines ----------------------------------------------------------------------------------

void LineRenderer::describe(Type<LineRenderer>& type) {
    type.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
}

// Growing keeps the existing points and puts the new ones at the origin; shrinking drops points
// from the end. A negative count empties the line.
void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::setPosition(int index, glm::vec3 position) {
    // The check has to come before the cast, which would turn -1 into a huge index that operator[]
    // does not catch.
    if (index < 0 || index >= positionCount()) throw std::out_of_range("line point index out of range");
    positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::setColors(Color start, Color end) {
    startColor = start;
    endColor = end;
}

void LineRenderer::setWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
}

// Without points this is a box of no size at the object's position.
Bounds LineRenderer::bounds() const {
    if (positions.empty()) return {transform().position(), glm::vec3(0)};
    Bounds b(positions[0], glm::vec3(0));
    for (auto& p : positions) b.encapsulate(p);
    // Half the wider end is added on each side, so widths 0.1 and 0.5 add 0.25. This comes before
    // the transform because the width is in the same space as the points and scales with them.
    b.extents += glm::vec3(std::max(startWidth, endWidth) * 0.5f);
    return useWorldSpace ? b : transformedBounds(b, transform().localToWorld());
}

void LineRenderer::collect(DrawList& list, const CameraView& eye) {
    LineStrip strip;
    strip.points = positions;
    strip.startWidth = startWidth;
    strip.endWidth = endWidth;
    strip.startColor = startColor;
    strip.endColor = endColor;
    glm::mat4 matrix = useWorldSpace ? glm::mat4(1) : transform().localToWorld();
    // The ribbon is built in the space of its points, so the eye is brought there as well. For
    // world-space points the matrix is the identity and the eye stays where it is.
    glm::vec3 localEye = glm::vec3(glm::inverse(matrix) * glm::vec4(eye.position, 1));
    strip.buildMesh(mesh_, localEye);
    if (mesh_.vertexCount() > 0) addItems(list, mesh_, matrix);
}

// ---- Particles ------------------------------------------------------------------------------

void ParticleSettings::describe(Type<ParticleSettings>& type) {
    type.field("duration", &ParticleSettings::duration)
        .field("looping", &ParticleSettings::looping)
        .field("playOnAwake", &ParticleSettings::playOnAwake)
        .field("lifetime", &ParticleSettings::lifetime)
        .field("speed", &ParticleSettings::speed)
        .field("size", &ParticleSettings::size)
        .field("rotation", &ParticleSettings::rotation)
        .field("angularSpeed", &ParticleSettings::angularSpeed)
        .field("startColor", &ParticleSettings::startColor)
        .field("startColor2", &ParticleSettings::startColor2)
        .field("endColor", &ParticleSettings::endColor)
        .field("endSize", &ParticleSettings::endSize)
        .field("gravity", &ParticleSettings::gravity)
        .field("drag", &ParticleSettings::drag)
        .field("rate", &ParticleSettings::rate)
        .field("maxParticles", &ParticleSettings::maxParticles)
        .field("shape", &ParticleSettings::shape)
        .field("angle", &ParticleSettings::angle)
        .field("radius", &ParticleSettings::radius)
        .field("boxSize", &ParticleSettings::boxSize)
        .field("worldSpace", &ParticleSettings::worldSpace)
        .field("seed", &ParticleSettings::seed);
}

void ParticleSystem::describe(Type<ParticleSystem>& type) {
    type.field("settings", &ParticleSystem::settings)
        .message("Play", &ParticleSystem::play)
        .message("Stop", &ParticleSystem::stop)
        .message("Clear", &ParticleSystem::clear)
        .message("Emit", &ParticleSystem::emit);
}

void ParticleSystem::onCreate() {
    // Content has set the fields by now; the simulation starts from them but stays stopped until start.
    ParticleSettings s = settings;
    // Only the copy loses the flag; onStart still reads the real one from `settings`.
    s.playOnAwake = false;
    simulation_ = ParticleSimulation(s);
}

void ParticleSystem::onStart() {
    simulation_.settings = settings;
    // Code may have called play() before the start; the check keeps that run from being started
    // again.
    if (settings.playOnAwake && !simulation_.isPlaying()) simulation_.play();
}

// The settings are copied first so that edits made since the last advance count from the first
// moment of the run.
void ParticleSystem::play() {
    simulation_.settings = settings;
    simulation_.play();
}

void ParticleSystem::stop() { simulation_.stop(); }

void ParticleSystem::clear() { simulation_.clear(); }

void ParticleSystem::emit(int count) { simulation_.emit(std::max(count, 0), transform().localToWorld()); }

void ParticleSystem::advance(float dt, float budget) {
    // Changes that code made to the settings take effect at once.
    simulation_.settings = settings;
    // Settings and budget must both be in place before update, which simulates this frame with
    // them.
    simulation_.budget = budget;
    simulation_.update(dt, transform().localToWorld());
}

Bounds ParticleSystem::bounds() const {
    const auto& ps = simulation_.particles();
    glm::mat4 at = transform().localToWorld();
    if (ps.empty()) return {transform().position(), glm::vec3(0)};
    auto place = [&](const Particle& p) {
        // World-space particles already hold their final position; the others are relative to the
        // object and go through its matrix.
        return settings.worldSpace ? p.position : glm::vec3(at * glm::vec4(p.position, 1));
    };
    Bounds b(place(ps[0]), glm::vec3(0));
    float largest = 0;
    for (auto& p : ps) {
        b.encapsulate(place(p));
        largest = std::max(largest, p.size);
    }
    // The largest particle pads the whole box: with sizes 0.1 and 0.4, each side moves out by 0.2.
    b.extents += glm::vec3(largest * 0.5f);
    return b;
}

void ParticleSystem::collect(DrawList& list, const CameraView& eye) {
    if (simulation_.particleCount() == 0) return;
    // The object's matrix goes in here, so the vertices come out in world space and the item below
    // is added with an identity matrix.
    simulation_.buildMesh(mesh_, eye, transform().localToWorld());
    addItems(list, mesh_, glm::mat4(1));
}

// ---- 3D text --------------------------------------------------------------------------------

void TextMesh::describe(Type<TextMesh>& type) {
    type.field("text", &TextMesh::text)
        .field("font", &TextMesh::font)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("lineSpacing", &TextMesh::lineSpacing)
        .field("anchor", &TextMesh::anchor)
        .field("alignment", &TextMesh::alignment)
        .field("color", &TextMesh::color);
}

// Compares each input with the copy kept from the last build and returns if none differs. A new
// field that shapes the mesh needs its own copy, in the test and in the assignments, or edits to
// it will not show. The header's initial colour of -1 makes the first call build for any ordinary
// colour.
void TextMesh::rebuild() {
    Font* f = font.tryGet();
    if (f == builtFont_ && text == builtText_ && fontSize == builtSize_ &&
        characterSize == builtCharacterSize_ && lineSpacing == builtSpacing_ && anchor == builtAnchor_ &&
        alignment == builtAlignment_ && color == builtColor_)
        return;
    builtFont_ = f;
    builtText_ = text;
    builtSize_ = fontSize;
    builtCharacterSize_ = characterSize;
    builtSpacing_ = lineSpacing;
    builtAnchor_ = anchor;
    builtAlignment_ = alignment;
    builtColor_ = color;
    // The inputs are recorded before this exit, so a missing font clears the mesh once and not at
    // every call.
    if (!f) {
        mesh_.clear();
        return;
    }
    // The wrap width stays at 0, so 3D text breaks only at '\n'.
    TextStyle style;
    style.pixelSize = fontSize;
    style.lineSpacing = lineSpacing;
    style.align = alignment;
    buildTextMesh(layoutText(*f, text, style), characterSize, anchor, toVec4(color), mesh_);
    fallback_.setTexture(&f->atlas());
}

Bounds TextMesh::bounds() const { return transformedBounds(mesh_.bounds(), transform().localToWorld()); }

void TextMesh::collect(DrawList& list, const CameraView&) {
    // Must precede the vertex check, which would otherwise judge the previous text.
    rebuild();
    if (mesh_.vertexCount() == 0) return;
    const Material* m = drawnMaterial(0);
    // The fallback samples the font's atlas and steps in when no material is set. The item keeps
    // the default `alwaysVisible`, so text is culled by its bounds.
    list.add({&mesh_, 0, m ? m : &fallback_, transform().localToWorld(), object().layer()});
}

}  // namespace vexa
