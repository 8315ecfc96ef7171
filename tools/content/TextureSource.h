#pragma once

#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace vexa {

/// A drawn tile or atlas, with the size of its tiles when it has several square ones (else 0).
struct CompiledTexture {
    Image image;
    int atlasTile = 0;
};

/// Draws a pixel-art tile or atlas from its text form (`.tex`): a palette of one-character
/// colours, generated patterns (noise, bricks, planks, rivets, grass fringes, borders, boxes) and
/// rows of characters, layered in the order written. Throws SourceError naming the file and line.
CompiledTexture compileTexture(std::string_view text, const std::string& file);

}  // namespace vexa
