#pragma once
// One fault found while reading a table, located as a level designer looks for it: the row
// (its index in the file and its id) and the key, or the line and column of a syntax error.

#include <cstddef>
#include <optional>
#include <string>

namespace game {

struct TableFault {
    std::optional<size_t> row;  // index in the top-level array, from 0
    std::string idLabel;        // "id 5", "no id" or "bad id"; empty outside rows
    std::string key;            // empty when the fault is not about one key
    std::string detail;

    // e.g. `row [2] (id 5), key "npcs": an empty array: ...`
    std::string Text() const;
};

}  // namespace game
