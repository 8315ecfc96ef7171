#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace vexa {

/// Thrown when picture data cannot be decoded or a file cannot be read or written.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An RGBA8 picture in memory: bottom row first, unpremultiplied, no gamma applied.
class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    /// Decodes PNG or JPEG data. Pictures without alpha come out opaque.
    static Image decode(std::span<const std::uint8_t> data);
    static Image load(const std::string& path);

    std::vector<std::uint8_t> encodePng() const;
    void savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    /// (0, 0) is the bottom-left pixel.
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 colour);

    const std::vector<glm::u8vec4>& pixels() const { return pixels_; }
    std::vector<glm::u8vec4>& pixels() { return pixels_; }

    /// Copies a rectangle of another picture in, clipped to this one.
    void blit(const Image& source, int x, int y);

    /// Half size by averaging 2x2 blocks, each block kept inside its tile of `tile` pixels (0: the
    /// whole picture is one tile), so that atlas tiles never blend into their neighbours.
    Image halved(int tile = 0) const;

private:
    std::size_t index(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<glm::u8vec4> pixels_;
};

}  // namespace vexa
