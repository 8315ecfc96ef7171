#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/scene/Asset.h"

namespace vexa {

namespace gpu {
struct TextureObject;
}

/// How a texture is sampled.
enum class TextureFilter : std::uint8_t {
    Pixel,     ///< nearest when magnified, mipmapped when minified: pixel art stays crisp
    Bilinear,  ///< smooth, mipmapped
    Smooth,    ///< smooth without mipmaps, for text and interface pictures
};

enum class TextureWrap : std::uint8_t { Repeat, Clamp };

/// A picture the GPU samples. Pixels change on the CPU side and reach the GPU at the next draw.
class Texture : public Asset {
public:
    Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});
    explicit Texture(Image image);
    ~Texture() override;

    /// Decodes PNG or JPEG data; throws ImageError. A PNG made by `encode` keeps its atlas tile size.
    static std::unique_ptr<Texture> decode(std::span<const std::uint8_t> data, std::string name = "Texture");
    /// PNG data of a picture that notes the tile size of an atlas (0 for none), so that the loaded
    /// texture mipmaps each tile apart.
    static std::vector<std::uint8_t> encode(const Image& image, int atlasTile);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    /// Changes are uploaded at the next draw.
    Image& editImage();
    void setImage(Image image);
    glm::u8vec4 pixel(int x, int y) const { return image_.pixel(x, y); }
    void setPixel(int x, int y, glm::u8vec4 colour);

    TextureFilter filter = TextureFilter::Pixel;
    TextureWrap wrap = TextureWrap::Repeat;
    /// Tile size in pixels of an atlas; mip levels then average only inside each tile and stop at
    /// one pixel per tile. 0 treats the picture as one tile.
    int atlasTile = 0;

    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }
    std::shared_ptr<gpu::TextureObject>& gpuTexture() const { return gpu_; }

private:
    Image image_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
    mutable std::shared_ptr<gpu::TextureObject> gpu_;
};

}  // namespace vexa
