#pragma once
// Reads a whole table in one pass over the JSON text, straight from the reader's events, so
// every number is judged by how it was written. Strict reading stops at the first fault (the
// game's loading); collecting reading goes on and reports every fault it can (the checker).

#include "config/ConfigDataBase.h"
#include "config/RecordKind.h"
#include "config/TableFault.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct TableRow {
    size_t index = 0;
    bool idValid = true;  // false when "id" holds something other than an int
    std::unique_ptr<ConfigDataBase> record;
    std::vector<std::string> faultyKeys;  // keys whose value could not be converted (stored as null)
};

struct TableReadResult {
    std::vector<TableRow> rows;
    std::vector<TableFault> faults;
    bool complete = true;  // false when a syntax error or a non-array top level ended the read
};

enum class TableReadMode { StopAtFirstFault, CollectFaults };

class TableReader {
public:
    static TableReadResult Read(std::string_view text, const RecordKind& kind, TableReadMode mode);
    // The same over the table's cooked copy (CBOR, engine/platform/CookedCopy.h).
    static TableReadResult ReadCooked(std::string_view cbor, const RecordKind& kind, TableReadMode mode);
};

}  // namespace game
