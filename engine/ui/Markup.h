#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace vexa {

/// Text with its colour codes taken out: the characters to print and, for each of them (by
/// Unicode character), the colour a code gave it, or none for the label's own colour.
struct MarkedText {
    std::string plain;
    std::vector<std::optional<glm::vec3>> colours;
};

/// Reads label markup: "[RRGGBB]" opens a colour and "[-]" closes the last one opened. Codes
/// take no room; any other bracket prints as it stands, so clan tags such as "[ABC]" survive.
/// With `enabled` false the text is taken literally.
MarkedText parseMarkup(std::string_view text, bool enabled = true);

/// The text without its colour codes.
std::string stripMarkup(std::string_view text);

/// "[RRGGBB]" for a colour of 0..1 channels.
std::string colourCode(glm::vec3 colour);

}  // namespace vexa
