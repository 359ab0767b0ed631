#pragma once
// Whether a row's value has the kind the game reads it as ("time" read as an int but written
// 8.0). The game's loading refuses a table with such a value, naming the row and the key, so the
// fault shows at start-up instead of as an error on every frame; the content checker reports
// every one of them in the same words.

#include "config/RecordSchema.h"
#include "config/TableFault.h"
#include "config/TableReader.h"

#include <optional>
#include <span>
#include <string>

namespace game {

// "id 5", "no id" or "bad id": how a fault names its row.
std::string RowIdLabel(const TableRow& row);

// The fault of the value under `key` in `row`, or nothing when it is missing (a missing key
// reads as none), or has the kind the game reads.
std::optional<TableFault> KindFault(const TableRow& row, const RecordKey& key);

// The first such fault of the row over every key of the schema.
std::optional<TableFault> FirstKindFault(const TableRow& row, std::span<const RecordKey> schema);

}  // namespace game
