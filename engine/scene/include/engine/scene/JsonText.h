#pragma once
// JSON text to a value, for template and scene files. The result is exactly what
// nlohmann::json::parse gives (the same kinds of number, the last of repeated keys), and text it
// refuses throws the same nlohmann::json::parse_error, message included.
//
// nlohmann's reader keeps every character of a token for its error messages and that makes it
// slow on the large interface files; well-formed text goes through the plain scan
// (engine/core/PlainJsonScan.h) instead, and anything that scan does not take (a fault, a "\u" escape, a byte-order mark, a number
// beyond 64 bits) is read again by nlohmann, which also words the fault.

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

nlohmann::json ParseJsonText(std::string_view text);

}  // namespace engine
