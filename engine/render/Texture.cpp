#include "engine/render/Texture.h"

namespace vexa {

namespace {
std::uint64_t nextTextureId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Texture::Texture(int width, int height, glm::u8vec4 fill)
    : image_(std::max(width, 1), std::max(height, 1), fill), id_(nextTextureId()) {}

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId()) {
    if (image_.empty()) image_ = Image(1, 1, {255, 255, 255, 255});
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::decode(std::span<const std::uint8_t> data) {
    return std::make_shared<Texture>(Image::decode(data));
}

Image& Texture::editImage() {
    ++version_;
    return image_;
}

void Texture::setImage(Image image) {
    image_ = image.empty() ? Image(1, 1, {255, 255, 255, 255}) : std::move(image);
    ++version_;
}

void Texture::setPixel(int x, int y, glm::u8vec4 colour) {
    image_.setPixel(x, y, colour);
    ++version_;
}

}  // namespace vexa
