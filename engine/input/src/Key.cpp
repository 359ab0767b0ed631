/*
 * Translates between Key values and their text names through one table indexed by the enum's
 * number.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {
namespace {

// The order must match the enum: a key inserted there needs its name at the same position here, or
// the keys after it are misnamed.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "escape", "return", "space", "backspace", "tab", "left", "right", "up", "down", "a", "b", "c",
    "d",      "e",      "f",     "g",         "h",   "i",    "j",     "k",  "l",    "m", "n", "o",
    "p",      "q",      "r",     "s",         "t",   "u",    "v",     "w",  "x",    "y", "z", "0",
    "1",      "2",      "3",     "4",         "5",   "6",    "7",     "8",  "9"};

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyCount ? kNames[i] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyCount; ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
