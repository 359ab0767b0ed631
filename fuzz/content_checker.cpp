// Feeds arbitrary bytes to the content checker as a Level table (first byte even) or a Role
// table (odd) beside a packaged other one. The checker must list faults, never crash.
//
// What an input costs beyond the checker is kept small: both tables stay in memory (no file is
// written or read per input), and the other table is a slice of the packaged one (its first
// levels, and the roles those levels bring), read once rather than parsed again per input.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/ContentChecker.h"
#include "config/LevelConfig.h"
#include "config/RecordKind.h"
#include "config/RoleConfig.h"
#include "config/TableReader.h"
#include "engine/core/Log.h"

#ifndef INKGUARD_ASSETS_DIR
#define INKGUARD_ASSETS_DIR "assets"
#endif

namespace {

constexpr int kLevels = 6;  // the levels of the seed corpus

nlohmann::json Packaged(const char* table) {
    std::ifstream in(std::string(INKGUARD_ASSETS_DIR) + "/Resources/ConfigJson/" + table + ".json",
                     std::ios::binary);
    return nlohmann::json::parse(in, nullptr, false);
}

struct Partners {
    game::TableReadResult levels;
    game::TableReadResult roles;
};

// The first levels, and every role they name (their characters, the teaching figure, what the
// characters fire, the hero).
Partners MakePartners() {
    const nlohmann::json levels = Packaged("Level");
    const nlohmann::json roles = Packaged("Role");
    nlohmann::json someLevels = nlohmann::json::array();
    std::set<int64_t> named{1001};
    for (const nlohmann::json& level : levels) {
        if (!level.is_object() || someLevels.size() >= kLevels) break;
        someLevels.push_back(level);
        for (const nlohmann::json& id : level.value("npcs", nlohmann::json::array()))
            if (id.is_number()) named.insert(id.get<int64_t>());
        const nlohmann::json teaching = level.value("teachingPos", nlohmann::json::array());
        if (teaching.size() > 2 && teaching[2].is_number())
            named.insert(static_cast<int64_t>(teaching[2].get<double>()));
    }
    auto id = [](const nlohmann::json& role, const char* key) { return role.value(key, int64_t{0}); };
    for (const nlohmann::json& role : roles)  // what the named characters fire
        if (role.is_object() && named.contains(id(role, "id")) && id(role, "bullteId") != 0)
            named.insert(id(role, "bullteId"));
    nlohmann::json someRoles = nlohmann::json::array();
    for (const nlohmann::json& role : roles)
        if (role.is_object() && named.contains(id(role, "id"))) someRoles.push_back(role);
    // Read once: each input pays for its own table only.
    return {game::TableReader::Read(someLevels.dump(), game::RecordKindOf<game::LevelConfig>(),
                                    game::TableReadMode::CollectFaults),
            game::TableReader::Read(someRoles.dump(), game::RecordKindOf<game::RoleConfig>(),
                                    game::TableReadMode::CollectFaults)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Partners partners = MakePartners();
    if (size == 0) return 0;
    engine::LogCapture quiet;
    const std::string_view fuzzed(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool level = (data[0] & 1) == 0;
    std::ostringstream out;
    if (level)
        (void)game::CheckLevelsAgainst(fuzzed, partners.roles, out);
    else
        (void)game::CheckRolesAgainst(partners.levels, fuzzed, out);
    return 0;
}
