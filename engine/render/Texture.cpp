/*
 * Holds a picture on the CPU side with a version number that grows on every change made through
 * the texture's own methods, so that a stale GPU copy can be told from a current one. It also
 * reads and writes PNG data that carries an atlas's tile size in a text chunk: encode() inserts
 * the chunk and decode() finds it again through noteTileSize().
 */
#include "engine/render/Texture.h"

#include <array>
#include <charconv>
#include <cstring>

namespace vexa {

namespace {

/// The key of the PNG text chunk that holds an atlas's tile size.
constexpr std::string_view tileKey = "vexa-atlas-tile";
constexpr std::array<std::uint8_t, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int largestTile = 4096;

// PNG stores its numbers with the highest byte first. The caller must know that four bytes follow
// `at`, as nothing is checked here.
std::uint32_t readBig(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}

void writeBig(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t pngCrc(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        // The bracket is all ones when the lowest bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

/// The tile size a PNG's text chunk notes, or 0. Every length is checked against the data.
int noteTileSize(std::span<const std::uint8_t> data) {
    if (data.size() < pngSignature.size() ||
        !std::equal(pngSignature.begin(), pngSignature.end(), data.begin()))
        return 0;
    std::size_t at = pngSignature.size();
    // A chunk has 12 bytes besides its body: length, type and checksum, 4 each. `at` stays within
    // the data, so the subtraction can't wrap.
    while (data.size() - at >= 12) {
        std::uint32_t length = readBig(data, at);
        // Comparing against what is left, rather than adding to `at`, keeps a huge length from
        // overflowing.
        if (length > data.size() - at - 12) return 0;
        std::span<const std::uint8_t> type = data.subspan(at + 4, 4);
        std::span<const std::uint8_t> body = data.subspan(at + 8, length);
        if (std::memcmp(type.data(), "IDAT", 4) == 0) return 0;  // the note comes before the pixels
        if (std::memcmp(type.data(), "tEXt", 4) == 0 && body.size() > tileKey.size() &&
            std::memcmp(body.data(), tileKey.data(), tileKey.size()) == 0 && body[tileKey.size()] == 0) {
            const char* first = reinterpret_cast<const char*>(body.data()) + tileKey.size() + 1;
            const char* last = reinterpret_cast<const char*>(body.data()) + body.size();
            int tile = 0;
            auto [end, error] = std::from_chars(first, last, tile);
            // The number must fill the rest of the chunk: "16" gives 16, while "16px", "0" and
            // "5000" give 0.
            return error == std::errc() && end == last && tile > 0 && tile <= largestTile ? tile : 0;
        }
        at += 12 + length;
    }
    return 0;
}

// Counting starts at 1, so 0 is not handed out as an id.
std::uint64_t nextTextureId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Texture::Texture(int width, int height, glm::u8vec4 fill)
    : Asset("Texture"), image_(std::max(width, 1), std::max(height, 1), fill), id_(nextTextureId()) {}

Texture::Texture(Image image) : Asset("Texture"), image_(std::move(image)), id_(nextTextureId()) {
    // An empty picture becomes one white pixel, so width and height are at least 1.
    if (image_.empty()) image_ = Image(1, 1, {255, 255, 255, 255});
}

Texture::~Texture() = default;

std::unique_ptr<Texture> Texture::decode(std::span<const std::uint8_t> data, std::string name) {
    auto t = std::make_unique<Texture>(Image::decode(data));
    t->setName(std::move(name));
    t->atlasTile = noteTileSize(data);
    return t;
}

std::vector<std::uint8_t> Texture::encode(const Image& image, int atlasTile) {
    std::vector<std::uint8_t> png = image.encodePng();
    if (atlasTile <= 0) return png;
    // The note goes right after the header chunk, which is always 25 bytes long.
    constexpr std::size_t afterHeader = 8 + 25;
    std::vector<std::uint8_t> chunk;
    // For a tile of 16 the text is 15 + 1 + 2 = 18 bytes, and the whole chunk 30.
    std::string text = std::string(tileKey) + '\0' + std::to_string(atlasTile);
    writeBig(chunk, static_cast<std::uint32_t>(text.size()));
    chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
    chunk.insert(chunk.end(), text.begin(), text.end());
    // The checksum covers type and body but not the length, hence the skipped 4 bytes.
    writeBig(chunk, pngCrc(std::span(chunk).subspan(4)));
    png.insert(png.begin() + static_cast<long>(afterHeader), chunk.begin(), chunk.end());
    return png;
}

Image& Texture::editImage() {
    // The version grows when the reference is handed out, not when it is written to, so call this
    // again for each round of edits.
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
