/*
 * Tests a whole string against one regular expression, built on the first call.
 */
#include "shell/Math.h"

#include <regex>

namespace game {

bool Math::IsNumeric(std::string_view text) {
    static const std::regex numeric(R"(^[+-]?\d*[.]?\d*$)");
    return std::regex_match(text.begin(), text.end(), numeric);
}

}  // namespace game
