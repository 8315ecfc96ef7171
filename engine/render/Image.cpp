/*
 * Converts pictures between encoded bytes or files and a vector of RGBA pixels, and edits that
 * vector. load reads a whole file and hands it to decode; savePng writes what encodePng returns.
 * Rows are stored bottom first, so both conversions flip them, and index turns a position into an
 * offset for the other methods.
 */
#include "engine/render/Image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

namespace vexa {

Image::Image(int width, int height, glm::u8vec4 fill) : width_(width), height_(height) {
    // Negative sizes must be caught before the casts below, where they would wrap to huge unsigned
    // counts.
    if (width < 0 || height < 0) throw ImageError("a picture cannot have a negative size");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Image Image::decode(std::span<const std::uint8_t> data) {
    if (data.empty()) throw ImageError("no picture data");
    if (data.size() > static_cast<std::size_t>(INT32_MAX)) throw ImageError("picture data too large");
    int w = 0, h = 0, channels = 0;
    // stb hands rows top first; we keep the bottom row first, as texture v grows upward.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the data holds, so the memcpy below can count four bytes
    // per pixel.
    stbi_uc* decoded =
        stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels, 4);
    if (!decoded) throw ImageError(std::string("cannot decode picture: ") + stbi_failure_reason());
    Image image(w, h);
    std::memcpy(static_cast<void*>(image.pixels_.data()), decoded, image.pixels_.size() * 4);
    stbi_image_free(decoded);
    return image;
}

Image Image::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImageError("cannot open " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return decode(bytes);
    } catch (const ImageError& e) {
        throw ImageError(path + ": " + e.what());
    }
}

std::vector<std::uint8_t> Image::encodePng() const {
    if (empty()) throw ImageError("cannot encode an empty picture");
    std::vector<std::uint8_t> out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    // PNG stores the top row first: start at our last row and walk backwards.
    const auto* last = reinterpret_cast<const std::uint8_t*>(&pixels_[index(0, height_ - 1)]);
    // The negative stride makes stb step towards row 0. In a 3x2 picture `last` points at pixel 3
    // and the next row lies 12 bytes earlier.
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, last, -width_ * 4))
        throw ImageError("cannot encode picture");
    return out;
}

void Image::savePng(const std::string& path) const {
    // Encoding comes first, so a picture that cannot be encoded throws before the file is opened
    // and truncated.
    auto bytes = encodePng();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ImageError("cannot write " + path);
}

// Does no range check: callers must keep x and y inside. With a width of 4, (1, 2) gives 2 * 4 + 1
// = 9.
std::size_t Image::index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

glm::u8vec4 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw ImageError("pixel outside the picture");
    return pixels_[index(x, y)];
}

void Image::setPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw ImageError("pixel outside the picture");
    pixels_[index(x, y)] = colour;
}

// Overwrites pixels, alpha included, without blending. x and y place the source's bottom-left
// pixel and may be negative.
void Image::blit(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            pixels_[index(tx, ty)] = source.pixels_[source.index(sx, sy)];
        }
    }
}

Image Image::halved(int tile) const {
    int w = std::max(1, width_ / 2), h = std::max(1, height_ / 2);
    Image out(w, h);
    int tileX = tile > 0 ? tile : width_, tileY = tile > 0 ? tile : height_;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The 2x2 source block, clamped into the tile that holds its first pixel.
            int sx = std::min(x * 2, width_ - 1), sy = std::min(y * 2, height_ - 1);
            int tx0 = sx / tileX * tileX, ty0 = sy / tileY * tileY;
            // tx1 and ty1 are the tile's last column and row, cut at the picture's edge. With tile
            // 3 and x = 1, sx is 2 and tx1 is 2, so column 2 is read twice rather than column 3.
            int tx1 = std::min(tx0 + tileX, width_) - 1, ty1 = std::min(ty0 + tileY, height_) - 1;
            glm::uvec4 sum(0);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    sum += glm::uvec4(pixels_[index(std::min(sx + dx, tx1), std::min(sy + dy, ty1))]);
            // Adding 2 before dividing by 4 rounds to nearest: a sum of 2 gives 1, and 1020 gives
            // 255.
            out.pixels_[out.index(x, y)] = glm::u8vec4((sum + 2u) / 4u);
        }
    }
    return out;
}

}  // namespace vexa
