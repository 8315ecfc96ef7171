#include "engine/render/Texture.h"

namespace vexa {

namespace {
std::uint64_t nextTextureId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Texture::Texture(int width, int height, glm::u8vec4 fill)
    : Asset("Texture"), image_(std::max(width, 1), std::max(height, 1), fill), id_(nextTextureId()) {}

Texture::Texture(Image image) : Asset("Texture"), image_(std::move(image)), id_(nextTextureId()) {
    if (image_.empty()) image_ = Image(1, 1, {255, 255, 255, 255});
}

Texture::~Texture() = default;

std::unique_ptr<Texture> Texture::decode(std::span<const std::uint8_t> data, std::string name) {
    auto t = std::make_unique<Texture>(Image::decode(data));
    t->setName(std::move(name));
    return t;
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
