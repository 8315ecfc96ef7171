#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Json.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace vexa {

/// One named part of a model, which is also its bone.
struct ModelPart {
    std::string name;
    int parent = -1;
    glm::vec3 pivot{0};  ///< in the parent's space, metres
    glm::vec3 turn{0};   ///< rest rotation in the parent's space, Euler degrees
    std::string path;    ///< from the model's root, "body/stock"
};

/// Some parts of a model on their own, drawn with the model's own texture and material: a first-person
/// arm cut from a figure, say, which any skin made for the figure then dresses as well. The mesh is
/// rigid, laid out in the frame of the first part named.
struct ModelView {
    std::string name;
    std::unique_ptr<Mesh> mesh;
    Json prefab;
};

/// A jointed box model compiled from its text form (`.model`): one mesh whose boxes each follow
/// the bone of their part, a pixel texture holding every face, and the template that shows it.
struct CompiledModel {
    std::string name;
    std::unique_ptr<Mesh> mesh;
    Image texture;
    Json material;
    /// The object tree: the root with its renderer, and one child object per part.
    Json prefab;
    std::vector<ModelPart> parts;
    /// Clips that must animate only bones of this model.
    std::vector<std::string> clips;
    std::vector<ModelView> views;
};

/// Reads a model: a palette, optional pixel tiles, and parts on a bone hierarchy, each a few boxes
/// painted per face with a colour or a tile. Throws SourceError naming the file and line.
CompiledModel compileModel(std::string_view text, const std::string& file, const std::string& name);

/// The names of the views a model's text declares, read without compiling it.
std::vector<std::string> modelViewNames(std::string_view text, const std::string& file);

}  // namespace vexa
