/*
 * Turns #rgb, #rrggbb or #rrggbbaa into a colour with channels from 0 to 1, in either letter case.
 * A missing #, another length or a non-hex character gives nullopt, and alpha is 1 unless eight
 * digits are given.
 */
#include "engine/core/HexColor.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<glm::vec4> ParseHexColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // One digit over 15 equals the same digit doubled over 255: 8 gives 8/15, and 88 gives
    // 136/255.
    if (text.size() == 3) return glm::vec4(digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1.0f);
    auto channel = [&](int i) { return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
    return glm::vec4(channel(0), channel(1), channel(2), text.size() == 8 ? channel(3) : 1.0f);
}

}  // namespace engine
