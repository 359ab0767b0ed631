/*
 * Joins whichever location parts are set ahead of the detail, so a fault with neither a row nor a
 * key prints the detail alone.
 */
#include "config/TableFault.h"

#include <fmt/format.h>

namespace game {

std::string TableFault::Text() const {
    std::string out;
    if (row) {
        out = fmt::format("row [{}]", *row);
        if (!idLabel.empty()) out += fmt::format(" ({})", idLabel);
    }
    if (!key.empty()) {
        if (!out.empty()) out += ", ";
        out += fmt::format("key \"{}\"", key);
    }
    if (!out.empty()) out += ": ";
    return out + detail;
}

}  // namespace game
