/*
 * Collects the reasons a level can't be built, one line of text for each fault. The level row is
 * checked first, and its faults end the search. Otherwise the hero, the listed characters and what
 * they fire are checked in turn, with one shared set of ids so that no role is reported twice.
 */
#include "level/LevelGuard.h"

#include <fmt/format.h>

#include <set>

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "config/RowBounds.h"

namespace game {
namespace {

// A null role is passed over without a line, and so is an id already in the set.
void AddRole(std::vector<std::string>& out, std::set<int32_t>& seen, const RoleConfig* role) {
    if (!role || !seen.insert(role->Id()).second) return;
    for (const BoundFault& f : RoleBoundFaults(*role))
        out.push_back(fmt::format("Role.json, role {}, key \"{}\": {}", role->Id(), f.key, f.detail));
}

}  // namespace

std::vector<std::string> UnplayableReasons(const LevelConfig& level, const RoleConfig* hero) {
    std::vector<std::string> out;
    for (const BoundFault& f : LevelBoundFaults(level))
        out.push_back(fmt::format("Level.json, key \"{}\": {}", f.key, f.detail));
    if (!out.empty()) return out;  // the roles' places are not trusted either

    std::set<int32_t> seen;
    AddRole(out, seen, hero);
    const IntArray* npcs = nullptr;
    try {
        npcs = level.Npcs();
    } catch (const ConfigError&) {
        return out;  // the set-up reports a mistyped key itself
    }
    if (npcs)
        for (int32_t id : *npcs) {
            const RoleConfig* role = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, id);
            AddRole(out, seen, role);
            // What the character fires comes on the field too.
            if (role) {
                try {
                    // An id of 0 means the character fires nothing. A mistyped key skips only this
                    // shot, and the loop goes on.
                    if (int32_t bullet = role->BullteId())
                        AddRole(out, seen, ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, bullet));
                } catch (const ConfigError&) {
                }
            }
        }
    return out;
}

}  // namespace game
