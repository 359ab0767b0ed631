/*
 * Turns text into a single line by escaping control bytes and cutting it at a byte limit, and
 * error numbers into words.
 */
#include "engine/core/EchoText.h"

#include <fmt/format.h>

#include <cstring>

namespace engine {

std::string EchoText(std::string_view text, size_t limit) {
    const bool cut = text.size() > limit;
    const std::string_view shown = cut ? text.substr(0, limit) : text;
    std::string out;
    out.reserve(shown.size() + 24);
    for (const char c : shown) {
        // Unsigned, because a signed char of 0x80 or above would compare below 0x20 and be
        // escaped; a newline becomes \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            out += fmt::format("\\x{:02x}", byte);
        else
            out += c;
    }
    if (cut) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

std::string SystemReason(int err) {
    return err == 0 ? std::string("the system gave no reason") : std::string(std::strerror(err));
}

}  // namespace engine
