#pragma once
// Outside text quoted back in a message: a token from a replay, a path from a table, a key from
// a preferences file. Control bytes (NUL included) are shown as escapes, and a long token is
// cut to a readable length with its size, so one bad line never floods or garbles the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kEchoLimit = 48;

// "abc" -> abc; "a\0b" -> a\x00b; 10,000 bytes -> the first kEchoLimit, then "... (10000 bytes)".
std::string EchoText(std::string_view text, size_t limit = kEchoLimit);

// The system's words for an errno value; never "Success": 0 (a failure the system did not
// explain, such as a short read) reads "the system gave no reason".
std::string SystemReason(int err);

}  // namespace engine
