/*
 * Adapts the core hex parser's optional result to a bool, leaving `out` untouched on failure.
 */
#include "engine/render/Color.h"

#include "engine/core/HexColor.h"

namespace engine {

bool ParseHexColor(std::string_view text, Color& out) {
    const auto parsed = engine::ParseHexColor(text);
    if (!parsed) return false;
    out = {parsed->r, parsed->g, parsed->b, parsed->a};
    return true;
}

}  // namespace engine
