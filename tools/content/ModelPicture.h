#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace vexa {

class Mesh;

/// How a picture of a model is taken.
struct PictureView {
    glm::ivec2 size{128, 128};  ///< pixels of the picture
    float pitch = 20;           ///< degrees the camera looks down
    float yaw = -120;           ///< degrees the camera turns about the model
    float roll = 0;             ///< degrees the picture turns about the line of sight
    float margin = 0.06f;       ///< of the picture left free on each side
};

/// A picture source (`.picture`): which model, and how it is seen.
///     model Rifle
///     size 114 66
///     angle 15 -110      // pitch and yaw, degrees, and optionally a roll: angle 15 -110 60
/// or a map's preview, the level's own picture from a high corner (or its plan, straight from
/// above) made smaller:
///     map Quarry
///     size 128 128
///     view above         // or corner, the default
struct PictureSource {
    std::string model;
    std::string map;  ///< set instead of `model` for a map's preview
    bool fromAbove = false;
    PictureView view;
};
/// Throws SourceError naming the file and line.
PictureSource readPictureSource(std::string_view text, const std::string& file);

/// A picture made smaller to `size`, each pixel the average of the pixels it covers.
Image shrinkPicture(const Image& picture, glm::ivec2 size);

/// Draws a model in its rest pose with the game's own renderer, offscreen and in software, lit
/// from the viewer's upper left, fitted to the picture, on a transparent background. Edges are
/// smoothed by drawing at twice the size. Throws RenderError when no drawing context can be had.
Image renderModelPicture(const Mesh& mesh, const Image& texture, const PictureView& view);

}  // namespace vexa
