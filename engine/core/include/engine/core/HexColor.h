#pragma once
// "#rgb", "#rrggbb" or "#rrggbbaa" as linear 0..1 RGBA; nothing for any other text.

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace engine {

std::optional<glm::vec4> ParseHexColor(std::string_view text);

}  // namespace engine
