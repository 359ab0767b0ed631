#pragma once
// The record kinds the parser can build, found by name ("LevelConfig", "RoleConfig").

#include "config/ConfigDataBase.h"
#include "config/RecordSchema.h"

#include <memory>
#include <span>
#include <string_view>

namespace game {

struct RecordKind {
    std::string_view name;
    std::unique_ptr<ConfigDataBase> (*create)();
    // The keys the record's properties read, each with its kind.
    std::span<const RecordKey> (*schema)() = nullptr;
};

template <class T>
RecordKind RecordKindOf() {
    return {T::kKindName, [] { return std::unique_ptr<ConfigDataBase>(std::make_unique<T>()); }, &T::Schema};
}

// nullptr when no record kind has that name.
const RecordKind* FindRecordKind(std::string_view name);

}  // namespace game
