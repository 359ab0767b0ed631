#pragma once
// The keys a record kind reads and the kind each must be written as. The content checker
// walks these; the record properties read the same keys.

#include "config/RecordValue.h"

#include <span>
#include <string_view>

namespace game {

struct RecordKey {
    std::string_view key;
    ValueKind kind;
};

}  // namespace game
