#include <gtest/gtest.h>

#include "engine/render/Image.h"

namespace vexa {
namespace {

TEST(Image, PngRoundTripKeepsTheBottomRowFirst) {
    Image img(3, 2, {0, 0, 0, 255});
    img.setPixel(0, 0, {255, 0, 0, 255});  // bottom left
    img.setPixel(2, 1, {0, 255, 0, 128});  // top right, half transparent
    auto png = img.encodePng();
    Image back = Image::decode(png);
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    EXPECT_EQ(back.pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    // Unpremultiplied: colour stays whole under partial alpha.
    EXPECT_EQ(back.pixel(2, 1), glm::u8vec4(0, 255, 0, 128));
}

TEST(Image, BadDataAndBadPixelsThrow) {
    std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_THROW(Image::decode(junk), ImageError);
    EXPECT_THROW(Image::decode({}), ImageError);
    Image img(2, 2);
    EXPECT_THROW(img.pixel(2, 0), ImageError);
    EXPECT_THROW(img.setPixel(0, -1, {}), ImageError);
}

TEST(Image, HalvingAnAtlasNeverMixesNeighbouringTiles) {
    // Two 4x4 tiles side by side: red and blue, odd-sized shrink included.
    Image atlas(8, 4, {255, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) atlas.setPixel(x, y, {0, 0, 255, 255});
    Image half = atlas.halved(4);
    ASSERT_EQ(half.width(), 4);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(half.pixel(1, y), glm::u8vec4(255, 0, 0, 255));
        EXPECT_EQ(half.pixel(2, y), glm::u8vec4(0, 0, 255, 255));
    }
    Image quarter = half.halved(2);
    EXPECT_EQ(quarter.pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(quarter.pixel(1, 0), glm::u8vec4(0, 0, 255, 255));
    // Without tiles the whole picture averages.
    EXPECT_EQ(atlas.halved().halved().halved().pixel(0, 0), glm::u8vec4(128, 0, 128, 255));
}

}  // namespace
}  // namespace vexa

#include <stb_image_write.h>

namespace vexa {
namespace {

std::vector<std::uint8_t> encodeWithoutAlpha(bool jpeg) {
    // 2x2 RGB, top row first as files store it: red, green over blue, white.
    const std::uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<std::uint8_t> out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
    };
    if (jpeg)
        stbi_write_jpg_to_func(append, &out, 2, 2, 3, rgb, 100);
    else
        stbi_write_png_to_func(append, &out, 2, 2, 3, rgb, 6);
    return out;
}

TEST(Image, PngAndJpegWithoutAlphaDecodeOpaqueBottomRowFirst) {
    for (bool jpeg : {false, true}) {
        Image img = Image::decode(encodeWithoutAlpha(jpeg));
        ASSERT_EQ(img.width(), 2) << jpeg;
        int tolerance = jpeg ? 40 : 0;
        for (auto& p : img.pixels()) EXPECT_EQ(p.a, 255);
        // The file's bottom row (blue, white) is our row 0.
        EXPECT_NEAR(img.pixel(0, 0).b, 255, tolerance);
        EXPECT_NEAR(img.pixel(0, 0).r, 0, tolerance + 40);
        EXPECT_NEAR(img.pixel(0, 1).r, 255, tolerance);
        EXPECT_NEAR(img.pixel(0, 1).b, 0, tolerance + 40);
    }
}

}  // namespace
}  // namespace vexa
