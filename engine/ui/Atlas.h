#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"

namespace vexa {

class Image;
class Json;
class Texture;

/// One picture of an atlas, in the atlas's pixels from its bottom-left corner.
struct SpriteData {
    std::string name;
    glm::ivec4 rect{0};    ///< x, y, width, height
    glm::ivec4 border{0};  ///< left, bottom, right, top: the parts a sliced sprite keeps unstretched
};

/// Thrown when a sprite sheet's source cannot be read.
class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Many small interface pictures in one texture, so that a panel of them draws in one call.
class SpriteAtlas : public Asset {
public:
    SpriteAtlas(std::string name, std::unique_ptr<Texture> texture, std::vector<SpriteData> sprites);
    ~SpriteAtlas() override;

    const SpriteData* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    const Texture& texture() const { return *texture_; }
    Texture& texture() { return *texture_; }
    /// The uv rectangle (u0, v0, u1, v1) of a part of a sprite, in its pixels.
    glm::vec4 uv(const SpriteData& sprite, glm::vec2 lo, glm::vec2 hi) const;

    /// Finds the pictures that a sheet names by texture name.
    using PictureSource = std::function<const Image*(std::string_view name)>;
    /// Builds an atlas from a sheet: JSON whose "sprites" give, per name, either a "shape"
    /// drawn here ("round", "circle", "check", "arrow", "rect") with its "size" and "radius",
    /// or a "picture" to copy (enlarged block by block by a whole "scale", if given), each with an
    /// optional "border". Throws AtlasError.
    static std::unique_ptr<SpriteAtlas> fromSheet(std::string name, const Json& sheet,
                                                  const PictureSource& pictures = {});

private:
    std::unique_ptr<Texture> texture_;
    std::vector<SpriteData> sprites_;
    std::map<std::string, std::size_t, std::less<>> byName_;
};

}  // namespace vexa
