/*
 * Finds a record kind by exact name in a table built on the first call; the table is static, so
 * the returned pointer stays valid.
 */
#include "config/RecordKind.h"

#include "config/LevelConfig.h"
#include "config/RoleConfig.h"

#include <array>

namespace game {

const RecordKind* FindRecordKind(std::string_view name) {
    static const std::array<RecordKind, 2> kKinds{RecordKindOf<LevelConfig>(), RecordKindOf<RoleConfig>()};
    for (const RecordKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace game
