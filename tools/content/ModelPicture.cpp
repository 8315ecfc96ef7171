/*
 * Parses the text description of a picture and draws a textured mesh into an image with a
 * transparent background. readPictureSource fills a PictureSource, whose view part (size, angles,
 * margin) is what renderModelPicture takes; a map's name and viewpoint are only recorded here.
 * renderModelPicture fits an orthographic camera to the mesh, draws it larger over a key colour,
 * then turns the uncovered share of each pixel into transparency. shrinkPicture is a separate
 * plain reduction that averages all the pixels it is given, key colour or not.
 */
#include "tools/content/ModelPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "tools/content/SourceText.h"

namespace vexa {

namespace {

/// Drawn at this many times the picture's size, then averaged down.
constexpr int supersample = 2;
/// The background drawn behind the model and then made transparent; no model paints it.
constexpr glm::u8vec4 keyColour{255, 0, 255, 255};

// Compares with a tolerance of 2 per channel, so a slightly rounded background still matches. The
// bytes are promoted to int before subtracting, so the difference cannot wrap. Alpha is ignored.
bool isKey(glm::u8vec4 p) {
    return std::abs(p.r - keyColour.r) <= 2 && std::abs(p.g - keyColour.g) <= 2 &&
           std::abs(p.b - keyColour.b) <= 2;
}

}  // namespace

// Settings may come in any order, and a repeated one overwrites the earlier value, because the
// check that ties them together runs after the loop. Each line must hold at least one word.
PictureSource readPictureSource(std::string_view text, const std::string& file) {
    SourceText src(file, text);
    PictureSource picture;
    for (const SourceLine& line : src.lines()) {
        const std::string& what = line.words[0];
        if (what == "model") {
            // The count includes the keyword itself, so 2 asks for one value after it.
            src.need(line, 2, "model NAME");
            picture.model = line.words[1];
        } else if (what == "map") {
            src.need(line, 2, "map NAME");
            picture.map = line.words[1];
        } else if (what == "view") {
            src.need(line, 2, "view above|corner");
            if (line.words[1] != "above" && line.words[1] != "corner")
                src.fail(line, "a map is seen from \"above\" or from a \"corner\"");
            picture.fromAbove = line.words[1] == "above";
        } else if (what == "size") {
            src.need(line, 3, "size W H");
            picture.view.size = {src.integer(line, 1), src.integer(line, 2)};
            if (picture.view.size.x < 1 || picture.view.size.y < 1 || picture.view.size.x > 1024 ||
                picture.view.size.y > 1024)
                src.fail(line, "a picture is 1 to 1024 pixels on each side");
        } else if (what == "angle") {
            src.need(line, 3, "angle PITCH YAW [ROLL]");
            picture.view.pitch = static_cast<float>(src.number(line, 1));
            picture.view.yaw = static_cast<float>(src.number(line, 2));
            // Without a third angle the roll keeps the value it already had.
            if (line.words.size() > 3) picture.view.roll = static_cast<float>(src.number(line, 3));
        } else if (what == "margin") {
            picture.view.margin = static_cast<float>(src.number(line, 1));
            // 0.5 itself is refused: renderModelPicture divides by 1 - 2 * margin, which would
            // then be zero.
            if (picture.view.margin < 0 || picture.view.margin >= 0.5f)
                src.fail(line, "the margin is 0 to 0.5");
        } else {
            src.fail(line, fmt::format("unknown picture setting \"{}\"", what));
        }
    }
    // The two sides are equal when both names are missing or both are given, so exactly one must
    // be set.
    if (picture.model.empty() == picture.map.empty())
        throw SourceError(file, 1, "a picture names its \"model\" or its \"map\"");
    return picture;
}

// Box filter: each output pixel is the mean of the source pixels it covers, alpha included.
// Enlarging is refused, since some boxes would then hold no pixels and the mean would divide by
// zero.
Image shrinkPicture(const Image& picture, glm::ivec2 size) {
    if (picture.empty() || size.x > picture.width() || size.y > picture.height())
        throw std::runtime_error(fmt::format("a picture of {} x {} cannot be made {} x {}", picture.width(),
                                             picture.height(), size.x, size.y));
    Image out(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        // Each box ends where the next begins, so no source row is skipped or counted twice even
        // when the sizes do not divide evenly. Reducing 5 rows to 2 gives rows 0 to 1, then rows 2
        // to 4.
        const int y0 = y * picture.height() / size.y, y1 = (y + 1) * picture.height() / size.y;
        for (int x = 0; x < size.x; ++x) {
            const int x0 = x * picture.width() / size.x, x1 = (x + 1) * picture.width() / size.x;
            glm::vec4 sum{0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) sum += glm::vec4(picture.pixel(sx, sy));
            const glm::vec4 c = sum / static_cast<float>((x1 - x0) * (y1 - y0));
            out.setPixel(x, y, glm::u8vec4(glm::round(c)));
        }
    }
    return out;
}

Image renderModelPicture(const Mesh& mesh, const Image& texture, const PictureView& view) {
    glm::ivec2 target = view.size * supersample;
    WindowSettings settings;
    settings.title = "picture";
    settings.size = target;
    settings.headless = true;
    settings.vsync = false;
    // Declared ahead of the renderer, texture and material, so it is constructed before them and
    // destroyed after them.
    Window window(settings);
    FrameRenderer renderer;

    Texture skin(texture);
    skin.filter = TextureFilter::Pixel;
    Material material(ShaderKind::Standard, "picture");
    material.setTexture(Ref<Texture>(&skin));

    // The camera turns about the model, tilts down, then rolls, so that a long upright model can lie
    // across a wide picture; the model is fitted in its view.
    glm::quat rotation = glm::angleAxis(glm::radians(view.yaw), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(view.pitch), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(view.roll), glm::vec3(0, 0, 1));
    // Fitted to the vertices themselves: a turned bounding box would leave the picture loose.
    glm::vec3 lo{1e9f}, hi{-1e9f};
    for (const glm::vec3& p : mesh.vertices()) {
        // The inverse rotation takes the vertex into the camera's axes, where x and y span the
        // picture and z is depth.
        glm::vec3 inView = glm::inverse(rotation) * p;
        lo = glm::min(lo, inView);
        hi = glm::max(hi, inView);
    }
    // A mesh without vertices leaves the starting bounds untouched, with lo above hi.
    if (lo.x > hi.x) throw std::runtime_error("the model has nothing to draw");
    glm::vec3 centreInView = (lo + hi) * 0.5f;
    float aspect = static_cast<float>(view.size.x) / static_cast<float>(view.size.y);
    // The larger of the height and the width converted to height wins, so both fit. A model 4 wide
    // and 1 high in a 200 x 100 picture (aspect 2) with margin 0.1 gives max(0.5, 1) / 0.8 = 1.25;
    // the view is then 5 wide, and a tenth stays free on each side.
    float halfHeight = std::max((hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f / aspect) / (1 - 2 * view.margin);
    // The added 1 keeps the camera clear of even a completely flat model.
    float depth = (hi.z - lo.z) + 1;

    CameraPass pass;
    pass.view.rotation = rotation;
    // Centred in x and y, and standing depth in front of the nearest vertex. For a model 3 deep,
    // depth is 4: it lies 4 to 7 from the camera, inside the far plane at 15.
    pass.view.position = rotation * glm::vec3(centreInView.x, centreInView.y, lo.z - depth);
    pass.view.orthographic = true;
    // A model without extent in the picture plane would otherwise give a view of zero size.
    pass.view.orthographicSize = std::max(halfHeight, 1e-3f);
    pass.view.nearClip = 0.01f;
    pass.view.farClip = 3 * depth + (hi.z - lo.z);
    pass.view.screenSize = window.drawableSize();
    pass.clear = ClearMode::SolidColor;
    pass.background = {keyColour.r / 255.0f, keyColour.g / 255.0f, keyColour.b / 255.0f, 1};

    RenderSettings world;
    world.fog.enabled = false;
    world.ambient = {0.55f, 0.56f, 0.6f};
    std::array<LightData, 1> lights{};
    lights[0].kind = LightKind::Directional;
    // Turned with the camera, so the light falls from the same side of the picture whatever the
    // angles.
    lights[0].direction = glm::normalize(rotation * glm::vec3(0.55f, -0.7f, 0.45f));
    lights[0].color = {1, 0.97f, 0.92f};
    lights[0].intensity = 0.85f;

    DrawList list;
    for (int s = 0; s < mesh.subMeshCount(); ++s) list.add({&mesh, s, &material, glm::mat4(1), 0, {}, true});
    renderer.beginFrame(window.drawableSize(), 0);
    renderer.drawCameras(list, {&pass, 1}, world, lights);
    Image shot = window.capture();

    // Each picture pixel averages the model's samples below it; the background counts as clear.
    Image picture(view.size.x, view.size.y);
    for (int y = 0; y < view.size.y; ++y) {
        for (int x = 0; x < view.size.x; ++x) {
            glm::vec3 sum{0};
            int covered = 0;
            for (int sy = 0; sy < supersample; ++sy) {
                for (int sx = 0; sx < supersample; ++sx) {
                    // Clamped to the last row and column in case the captured image is smaller
                    // than the size asked for.
                    glm::u8vec4 p = shot.pixel(std::min(x * supersample + sx, shot.width() - 1),
                                               std::min(y * supersample + sy, shot.height() - 1));
                    // Skipped samples stay out of the colour, so edges take no tint from the key,
                    // and lower only the coverage. With 3 of 4 samples covered, the colour is the
                    // mean of those 3 and alpha is 3 * 255 / 4 = 191.
                    if (isKey(p)) continue;
                    sum += glm::vec3(p);
                    ++covered;
                }
            }
            if (covered == 0) continue;
            glm::vec3 c = sum / static_cast<float>(covered);
            picture.setPixel(
                x, y,
                {static_cast<std::uint8_t>(std::lround(c.r)), static_cast<std::uint8_t>(std::lround(c.g)),
                 static_cast<std::uint8_t>(std::lround(c.b)),
                 static_cast<std::uint8_t>(covered * 255 / (supersample * supersample))});
        }
    }
    return picture;
}

}  // namespace vexa
