/*
 * Checks the level and role tables together and writes a line for each fault to a stream, going on
 * after a fault instead of stopping. Each table is read in collecting mode, then its values are
 * checked for kind, and only then do the level and role checks compare values and
 * cross-references. Keys already found faulty are remembered per row, so later checks skip them
 * and do not report the consequences of the same mistake. Roles are indexed by id before levels
 * are checked, because levels refer to them. The result is 0 without faults, 1 with faults and 2
 * when the content could not be loaded.
 */
#include "config/ContentChecker.h"

#include "config/ConfigError.h"
#include "config/ConfigLoader.h"
#include "config/KindCheck.h"
#include "config/LevelConfig.h"
#include "config/RecordKind.h"
#include "config/RoleConfig.h"
#include "config/RowBounds.h"
#include "config/TableReader.h"
#include "shell/Purse.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/platform/FileRead.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <set>

namespace game {
namespace {

namespace fs = std::filesystem;

// Either owns its read result or borrows one from the caller, which must then outlive the check.
// One of the two has to be set before Result() is called.
struct CheckedTable {
    std::string fileName;  // "Level.json"
    // Result() looks here first, so a table that owns its rows can be moved without leaving a
    // pointer to its old place.
    std::optional<TableReadResult> owned;
    const TableReadResult* external = nullptr;  // a table read once by the caller
    const TableReadResult& Result() const { return owned ? *owned : *external; }
    // Keys of each row (by row position) that later checks must not read again.
    std::vector<std::set<std::string>> badKeys;
};

// Serves one run: the fault count and the role index are filled as the checks proceed and are not
// reset.
class ContentChecker {
public:
    ContentChecker(fs::path dir, std::ostream& out) : m_dir(std::move(dir)), m_out(out) {}

    int Run() {
        std::error_code ec;
        // The error_code overload makes a folder that cannot be examined count as "not a folder"
        // instead of throwing.
        if (!fs::is_directory(m_dir, ec)) {
            m_out << fmt::format("cannot check content: {} is not a folder\n", m_dir.string());
            return 2;
        }
        std::optional<CheckedTable> level = Load("Level", RecordKindOf<LevelConfig>());
        if (!level) return 2;
        std::optional<CheckedTable> role = Load("Role", RecordKindOf<RoleConfig>());
        if (!role) return 2;
        return Check(*level, *role);
    }

    // One of the tables read once beforehand (null: read the text).
    int RunOn(std::string_view levelText, const TableReadResult* levels, std::string_view roleText,
              const TableReadResult* roles) {
        // A borrowed table must have been read with the matching record kind, because the checks
        // cast its records to LevelConfig or RoleConfig without testing. Where a table is given,
        // the text beside it is ignored.
        CheckedTable level;
        CheckedTable role;
        if (levels)
            Adopt(level, "Level.json", *levels);
        else
            level = Read("Level.json", levelText, RecordKindOf<LevelConfig>());
        if (roles)
            Adopt(role, "Role.json", *roles);
        else
            role = Read("Role.json", roleText, RecordKindOf<RoleConfig>());
        return Check(level, role);
    }

private:
    // The order matters: the kind checks fill badKeys, which every later read consults, and the
    // role index must be complete before any level looks up a role. Both tables must outlive this
    // call's work, since members point at them.
    int Check(CheckedTable& level, CheckedTable& role) {
        m_level = &level;
        m_role = &role;

        CheckKinds(*m_level, LevelConfig::Schema());
        CheckKinds(*m_role, RoleConfig::Schema());
        for (size_t i = 0; i < m_role->Result().rows.size(); ++i) {
            const TableRow& row = m_role->Result().rows[i];
            // try_emplace keeps the first row for an id, and rows without a valid id cannot be
            // referred to at all.
            if (row.idValid)
                m_roles.try_emplace(row.record->Id(), static_cast<const RoleConfig*>(row.record.get()));
        }
        CheckLevelIds();
        for (size_t i = 0; i < m_level->Result().rows.size(); ++i) CheckLevel(i);
        for (size_t i = 0; i < m_role->Result().rows.size(); ++i) CheckRole(i);
        return m_faults > 0 ? 1 : 0;
    }

    CheckedTable Read(std::string fileName, std::string_view text, const RecordKind& kind) {
        CheckedTable table;
        // The result is stored before Adopt runs, so Adopt sees an owned table and sets no
        // external pointer. Such a pointer would refer into this local object and not survive its
        // move to the caller.
        table.owned = TableReader::Read(text, kind, TableReadMode::CollectFaults);
        Adopt(table, std::move(fileName), *table.owned);
        return table;
    }

    // Reports what the reader found and starts badKeys with one set per row, in row order; the
    // later checks index it by row position. Faults of a borrowed table are therefore written and
    // counted as well.
    void Adopt(CheckedTable& table, std::string fileName, const TableReadResult& read) {
        table.fileName = std::move(fileName);
        if (!table.owned) table.external = &read;
        for (const TableFault& fault : read.faults) Report(table, fault);
        for (const TableRow& row : read.rows)
            table.badKeys.emplace_back(row.faultyKeys.begin(), row.faultyKeys.end());
    }

    // The table as the game finds it: the first of its source files that the folder holds.
    std::optional<CheckedTable> Load(std::string_view name, const RecordKind& kind) {
        const std::vector<std::string> candidates = ConfigLoader::SourceFiles(name);
        for (const std::string& relative : candidates) {
            const fs::path file = m_dir / relative;
            engine::FileRead read = engine::ReadRegularFile(file);
            // Only a missing file leads on to the next candidate. One that exists but cannot be
            // read ends the check, because going on would check a different file from the one that
            // takes precedence.
            if (read.status == engine::FileReadStatus::Missing) continue;
            if (!read.Ok()) {
                m_out << fmt::format("cannot check content: {} cannot be read: {}\n", file.string(),
                                     read.error);
                return std::nullopt;
            }
            return Read(fs::path(relative).filename().string(), read.text, kind);
        }
        m_out << fmt::format("cannot check content: {} is missing (looked for {})\n", name,
                             fmt::join(candidates, ", "));
        return std::nullopt;
    }

    // All fault lines pass through here, which keeps the count behind the exit code equal to the
    // number of faults written.
    void Report(const CheckedTable& table, const TableFault& fault) {
        m_out << table.fileName << ": " << fault.Text() << '\n';
        ++m_faults;
    }

    // rowPos is the position in rows, while the printed number is the row's own index; the two
    // need not be taken as equal.
    void Report(const CheckedTable& table, size_t rowPos, std::string_view key, std::string detail) {
        const TableRow& row = table.Result().rows[rowPos];
        Report(table, TableFault{row.index, RowIdLabel(row), std::string(key), std::move(detail)});
    }

    // A key that fails is added to badKeys right after it is reported, so the content checks treat
    // its value as unusable and stay silent about it.
    void CheckKinds(CheckedTable& table, std::span<const RecordKey> schema) {
        for (size_t i = 0; i < table.Result().rows.size(); ++i) {
            for (const RecordKey& key : schema) {
                if (table.badKeys[i].contains(std::string(key.key))) continue;
                std::optional<TableFault> fault = KindFault(table.Result().rows[i], key);
                if (!fault) continue;
                Report(table, *fault);
                table.badKeys[i].insert(std::string(key.key));
            }
        }
    }

    // The value under key when it has the kind T and passed the kind checks.
    template <class T>
    auto Read(const CheckedTable& table, size_t rowPos, std::string_view key) const {
        // Scalars come back as an optional and other kinds as a pointer. A null pointer can mean
        // that the key is absent or that it is bad, so callers that require a key also ask IsBad
        // before they report it as missing.
        const TableRow& row = table.Result().rows[rowPos];
        bool bad = table.badKeys[rowPos].contains(std::string(key));
        if constexpr (IsScalarKind<T>) {
            return bad ? std::optional<T>() : std::optional<T>(row.record->Get<T>(key));
        } else {
            return bad ? static_cast<const T*>(nullptr) : row.record->Get<T>(key);
        }
    }

    bool IsBad(const CheckedTable& table, size_t rowPos, std::string_view key) const {
        return table.badKeys[rowPos].contains(std::string(key));
    }

    // Reports ids outside the range and then every gap. Three rows with ids 1, 2 and 4 give two
    // faults: 4 is outside 1..3, and no row has id 3. With ids 1, 2 and 2 only the missing 3 is
    // reported here.
    void CheckLevelIds() {
        const auto& rows = m_level->Result().rows;
        // Counts all rows, including those whose id is not valid, so such a row also shows up as a
        // gap in the ids.
        int64_t count = static_cast<int64_t>(rows.size());
        std::set<int32_t> seen;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].idValid) continue;
            int32_t id = rows[i].record->Id();
            seen.insert(id);
            if (id < 1 || id > count)
                Report(*m_level, i, "id",
                       fmt::format(
                           "level id {} is outside 1..{}: level ids must run from 1 to the number of levels",
                           id, count));
        }
        for (int64_t id = 1; id <= count; ++id) {
            if (!seen.contains(static_cast<int32_t>(id)))
                Report(*m_level,
                       TableFault{std::nullopt,
                                  {},
                                  "id",
                                  fmt::format("no row has level id {}; level ids must run from 1 to {}", id,
                                              count)});
        }
    }

    const RoleConfig* FindRole(int32_t id) const {
        auto it = m_roles.find(id);
        return it == m_roles.end() ? nullptr : it->second;
    }

    void RequireRole(const CheckedTable& table, size_t rowPos, std::string_view key, std::string_view where,
                     int64_t id) {
        // The range is tested before the cast, so a wide id cannot wrap round to that of an
        // existing role.
        if (id < INT32_MIN || id > INT32_MAX || !FindRole(static_cast<int32_t>(id)))
            Report(table, rowPos, key,
                   fmt::format("{} names role {}, which {} lacks", where, id, m_role->fileName));
    }

    void CheckLevel(size_t i) {
        const CheckedTable& t = *m_level;
        const IntArray* npcs = Read<IntArray>(t, i, "npcs");
        if (!npcs && !IsBad(t, i, "npcs")) Report(t, i, "npcs", "the required key is missing");
        // Without a usable npcs list the count is 0, which turns off the per-NPC length checks
        // below instead of producing follow-on faults.
        size_t npcCount = npcs ? npcs->size() : 0;
        if (npcs) {
            for (size_t k = 0; k < npcs->size(); ++k)
                RequireRole(t, i, "npcs", fmt::format("entry [{}]", k), (*npcs)[k]);
        }
        // These arrays run parallel to npcs, entry k describing NPC k. Having more entries than
        // NPCs is accepted, and the surplus is not examined; with 3 NPCs and 2 positions the
        // shortage is reported and entries 0 and 1 are still checked for x, y and z.
        for (std::string_view key : {"npcPositions", "npcRotations", "npcSclaes"}) {
            const FloatArray2* rows = Read<FloatArray2>(t, i, key);
            if (!rows) {
                if (!IsBad(t, i, key)) Report(t, i, key, "the required key is missing");
                continue;
            }
            if (npcs && rows->size() < npcCount)
                Report(t, i, key,
                       fmt::format("has {} entries, fewer than the {} of \"npcs\"", rows->size(), npcCount));
            for (size_t k = 0; k < std::min(rows->size(), npcCount); ++k) {
                if ((*rows)[k].size() < 3)
                    Report(
                        t, i, key,
                        fmt::format("entry [{}] has {} numbers; it needs x, y and z", k, (*rows)[k].size()));
            }
        }
        CheckPar(t, i);
        CheckSkinRecommendation(t, i);
        RequireFloats(t, i, "playerPos", 2, "x and y");
        RequireFloats(t, i, "helpPos", 3, "x, y and an angle");
        // This key is optional, so its absence is no fault; a path that is present needs two
        // points, each with x and y.
        if (const FloatArray2* path = Read<FloatArray2>(t, i, "helpPath")) {
            if (path->size() < 2)
                Report(t, i, "helpPath",
                       fmt::format("has {} points; a stroke needs at least 2", path->size()));
            for (size_t k = 0; k < path->size(); ++k)
                if ((*path)[k].size() < 2)
                    Report(t, i, "helpPath",
                           fmt::format("entry [{}] has {} numbers; it needs x and y", k, (*path)[k].size()));
        }
        // A level that opens with its whole hint stroke says so with 1; anything else is a slip.
        if (std::optional<int32_t> whole = Read<int32_t>(t, i, "helpWhole");
            whole && t.Result().rows[i].record->Has("helpWhole") && *whole != 0 && *whole != 1)
            Report(t, i, "helpWhole",
                   fmt::format("is {}; write 1 to open the level with its whole hint stroke, or 0", *whole));

        // An absent or empty array means that the level has no such entry, and neither is a fault.
        if (const FloatArray* teaching = Read<FloatArray>(t, i, "teachingPos");
            teaching && !teaching->empty()) {
            if (teaching->size() < 3) {
                Report(t, i, "teachingPos",
                       fmt::format("has {} numbers; it needs x, y and a role id", teaching->size()));
            } else {
                // An id out of range is a bound fault, reported with the others below.
                float roleId = (*teaching)[2];
                // The role id is stored as a float, so NaN, infinity and large values must be
                // excluded before the cast, which would be undefined for them. The fraction is
                // dropped: 12.7 is looked up as role 12.
                if (std::isfinite(roleId) && std::fabs(roleId) <= 2.0e9f)
                    RequireRole(t, i, "teachingPos", "entry [2]", static_cast<int64_t>(std::trunc(roleId)));
            }
        }
        // Both checks look up the roles of the level's NPCs and have nothing to work on without
        // the list.
        if (npcs) CheckBalloons(i, *npcs);
        if (npcs) CheckWalkerTurns(i, *npcs);
        ReportBounds(
            t, i, LevelBoundFaults(static_cast<const LevelConfig&>(*t.Result().rows[i].record), Skip(t, i)));
    }

    // A walker faces where it walks, and then the hero, by the sign of its x scale; a level that
    // also turns it half round about y reverses both, so it walks backwards and turns its back.
    void CheckWalkerTurns(size_t i, const IntArray& npcs) {
        const FloatArray2* turns = Read<FloatArray2>(*m_level, i, "npcRotations");
        if (!turns) return;
        // Stops at the shorter list; a missing rotation entry has already been reported by
        // CheckLevel.
        for (size_t k = 0; k < std::min(npcs.size(), turns->size()); ++k) {
            const RoleConfig* role = FindRole(npcs[k]);
            // An unknown role was reported with npcs and a short entry with npcRotations, so
            // neither is repeated here.
            if (!role || (*turns)[k].size() < 3) continue;
            const std::optional<int32_t> kind = GongNengOf(*role);
            const FloatArray* times = nullptr;
            try {
                times = role->Times();
            } catch (const ConfigError&) {
                continue;  // reported by the kind checks
            }
            // gongNeng 2 always counts as a walker, gongNeng 1 only with at least two times. An
            // empty kind compares unequal to both, so a role with an unreadable kind is passed
            // over.
            const bool walks = kind == 2 || (kind == 1 && times && times->size() >= 2);
            // The cosine is negative when the turn about y points backwards, whatever the sign or
            // number of full turns: 180 and -180 degrees give -1 and are reported, 60 gives 0.5
            // and passes.
            if (walks && std::cos((*turns)[k][1] * std::numbers::pi_v<float> / 180.0f) < 0.0f)
                Report(*m_level, i, "npcRotations",
                       fmt::format("entry [{}] turns the walker (role {}) round about y; it faces where it "
                                   "walks and the hero by itself, and the turn reverses both",
                                   k, npcs[k]));
        }
    }

    // The grade of a win compares its strokes with the par, so every level needs a reachable one.
    void CheckPar(const CheckedTable& t, size_t i) {
        if (IsBad(t, i, "par")) return;
        // Presence is asked first so that a missing par is reported as missing and not as a number
        // that is too small.
        if (!t.Result().rows[i].record->Has("par")) {
            Report(t, i, "par", "the required key is missing (the stroke count of the level's solution)");
            return;
        }
        const std::optional<int32_t> par = Read<int32_t>(t, i, "par");
        if (par && *par < 1) Report(t, i, "par", fmt::format("is {}; a win takes at least one stroke", *par));
    }

    // The success window suggests the hero named here; only the wardrobe's heroes can be bought.
    void CheckSkinRecommendation(const CheckedTable& t, size_t i) {
        const std::optional<int32_t> hero = Read<int32_t>(t, i, "skinRecommendation");
        // A price of zero or less counts as not for sale. The value 0 is tested first because it
        // stands for no suggestion and needs no price.
        if (hero && *hero != 0 && Prices::Hero(*hero) <= 0)
            Report(
                t, i, "skinRecommendation",
                fmt::format("names role {}, which the wardrobe does not sell (0 suggests no hero)", *hero));
    }

    // The returned function holds a reference to the table, so it may be used only while that
    // table lives; both callers pass it straight to the bounds check.
    SkipKey Skip(const CheckedTable& t, size_t i) const {
        return [this, &t, i](std::string_view key) { return IsBad(t, i, key); };
    }

    void ReportBounds(const CheckedTable& t, size_t i, const std::vector<BoundFault>& faults) {
        for (const BoundFault& fault : faults) Report(t, i, fault.key, fault.detail);
    }

    // Absent and too short are reported differently, a bad key not at all, and numbers beyond
    // count are accepted.
    void RequireFloats(const CheckedTable& t, size_t i, std::string_view key, size_t count,
                       std::string_view what) {
        const FloatArray* values = Read<FloatArray>(t, i, key);
        if (!values) {
            if (!IsBad(t, i, key)) Report(t, i, key, "the required key is missing");
        } else if (values->size() < count) {
            Report(t, i, key, fmt::format("has {} numbers; it needs {}", values->size(), what));
        }
    }

    // A balloon may carry any character but the kinds that run their own behaviour.
    static bool CanBeCarried(int32_t gongNeng) {
        // This is a list of exclusions, so a gongNeng value not named here is carriable until it
        // is added. It includes 10, the balloon itself: a balloon cannot carry another one.
        static constexpr std::array<int32_t, 8> kNotCarried{1, 2, 3, 7, 8, 9, 10, 11};
        return std::find(kNotCarried.begin(), kNotCarried.end(), gongNeng) == kNotCarried.end();
    }

    // Level checks reach role records directly and not through badKeys, so a value of the wrong
    // kind raises here and is turned into an empty result that matches no gongNeng.
    static std::optional<int32_t> GongNengOf(const RoleConfig& role) {
        try {
            return role.GongNeng();
        } catch (const ConfigError&) {
            return std::nullopt;  // reported by the kind checks
        }
    }

    // Each entry of balloons is a position in npcs, not a role id. Take npcs [5,7,5] where role 5
    // has gongNeng 10 and role 7 has 4: there are two balloons, so [1] passes because it names
    // role 7, while [0] is reported because it names a balloon.
    void CheckBalloons(size_t i, const IntArray& npcs) {
        const IntArray* balloons = Read<IntArray>(*m_level, i, "balloons");
        if (!balloons) return;
        size_t balloonCount = 0;
        for (int32_t id : npcs) {
            const RoleConfig* role = FindRole(id);
            if (role && GongNengOf(*role) == 10) ++balloonCount;
        }
        // Fewer entries than balloons is allowed; only a surplus entry has no balloon to belong
        // to.
        if (balloons->size() > balloonCount)
            Report(*m_level, i, "balloons",
                   fmt::format("has {} entries, but the level has only {} balloons (roles with gongNeng 10)",
                               balloons->size(), balloonCount));
        for (size_t b = 0; b < balloons->size(); ++b) {
            int32_t index = (*balloons)[b];
            // The sign is tested before the cast, since a negative index would become a huge
            // unsigned number.
            if (index < 0 || static_cast<size_t>(index) >= npcs.size()) {
                Report(*m_level, i, "balloons",
                       fmt::format("entry [{}] names NPC index {}, but \"npcs\" has {} entries", b, index,
                                   npcs.size()));
                continue;
            }
            const RoleConfig* role = FindRole(npcs[index]);
            if (!role) continue;  // reported with "npcs"
            std::optional<int32_t> gongNeng = GongNengOf(*role);
            if (gongNeng && !CanBeCarried(*gongNeng))
                Report(
                    *m_level, i, "balloons",
                    fmt::format("entry [{}] names NPC {} (role {}), whose gongNeng {} a balloon cannot carry",
                                b, index, npcs[index], *gongNeng));
        }
    }

    // Step names are separated by "|"; an empty text names none.
    static size_t StepNameCount(const std::string& names) {
        // Separators are counted, not names: "a|b|c" gives 3, and "a|" gives 2 because the empty
        // part after the last separator counts too.
        return names.empty() ? 0 : static_cast<size_t>(std::count(names.begin(), names.end(), '|')) + 1;
    }

    void CheckRole(size_t i) {
        const CheckedTable& t = *m_role;
        ReportBounds(t, i,
                     RoleBoundFaults(static_cast<const RoleConfig&>(*t.Result().rows[i].record), Skip(t, i)));
        std::optional<int32_t> bullet = Read<int32_t>(t, i, "bullteId");
        // 0 means that the role has no bullet; any other value must be the id of a row in the same
        // table.
        if (bullet && *bullet != 0) RequireRole(t, i, "bullteId", "the key", *bullet);
        std::optional<int32_t> gongNeng = Read<int32_t>(t, i, "gongNeng");
        // A bad gongNeng or bullteId leaves its optional empty, and an empty optional equals
        // neither 6 nor 0.
        if (gongNeng == 6 && bullet == 0 && !IsBad(t, i, "bullteId"))
            Report(t, i, "bullteId", "a cannon (gongNeng 6) needs the role id of its shell");
        const FloatArray* times = Read<FloatArray>(t, i, "times");
        // True for an absent key and for an empty array alike, but not for a bad value, which has
        // its own fault.
        const bool noTimes = (!times || times->empty()) && !IsBad(t, i, "times");
        if (gongNeng == 1 && noTimes)
            Report(t, i, "times", "a gunner (gongNeng 1) needs at least one time: its course starts with it");
        if (gongNeng == 2) {
            const std::string* names = Read<std::string>(t, i, "nextAnimatorName");
            if (noTimes)
                Report(t, i, "times", "a walker (gongNeng 2) needs the times of its steps");
            else if (times && !IsBad(t, i, "nextAnimatorName") &&
                     (!names || StepNameCount(*names) < times->size()))
                Report(t, i, "nextAnimatorName",
                       fmt::format("a walker (gongNeng 2) names each of its {} steps, separated by \"|\"",
                                   times->size()));
        }

        const std::string* resource = Read<std::string>(t, i, "resource");
        // The path itself is required even when path checks are off; only the search for the
        // template file depends on them.
        if (!IsBad(t, i, "resource") && (!resource || resource->empty()))
            Report(t, i, "resource", "the role has no template path");
        if (!m_checkPaths) return;
        for (std::string_view key : {"resource", "followEffect", "hitEffect", "npcHitEffect"}) {
            const std::string* path = Read<std::string>(t, i, key);
            // "null" as the effect on another monster: the hit kills it and shows nothing.
            if (key == "npcHitEffect" && path && *path == "null") continue;
            if (path && !path->empty()) CheckTemplatePath(t, i, key, *path);
        }
    }

    // Tests the path as text before touching the disk, so a path leading out of the folder is
    // never looked up. The extension is appended to the text and does not replace one, so "A.b" is
    // looked up as "A.b.json".
    void CheckTemplatePath(const CheckedTable& t, size_t i, std::string_view key, const std::string& path) {
        // Paths come from the tables: keep them inside the resources folder.
        fs::path relative(path);
        // Backslashes are refused outright because some platforms treat them as separators and
        // others as ordinary characters, where a ".." next to one would not be seen as a part of
        // its own.
        bool escapes =
            relative.is_absolute() || relative.has_root_name() || path.find('\\') != std::string::npos;
        // Any ".." part is refused, even in a path such as "a/../b" that would end up inside the
        // folder.
        for (const fs::path& part : relative) escapes = escapes || part == "..";
        if (escapes) {
            Report(t, i, key, fmt::format("\"{}\" is not a path inside the resources folder", path));
            return;
        }
        std::error_code ec;
        // With the error_code overload a file that cannot be examined counts as missing and does
        // not end the run.
        if (!fs::is_regular_file(m_dir / (path + ".json"), ec))
            Report(t, i, key, fmt::format("\"{}\" names no template ({}.json is missing)", path, path));
    }

    fs::path m_dir;
    std::ostream& m_out;
    int m_faults = 0;
    CheckedTable* m_level = nullptr;
    CheckedTable* m_role = nullptr;
    // Points into the records of the role table, so it is usable only while that table lives.
    std::map<int32_t, const RoleConfig*> m_roles;
    bool m_checkPaths = false;

public:
    // Must be called before Run to have an effect; without it the template files are not looked
    // for.
    void EnablePathChecks() {
        std::error_code ec;
        // The characters' folder marks content whose templates have arrived; effect and interface
        // templates alone do not make every role's template due.
        m_checkPaths = fs::is_directory(m_dir / "Prefabs" / "NPC", ec);
    }
};

}  // namespace

int CheckContent(const std::string& resourcesDir, std::ostream& out) {
    ContentChecker checker(resourcesDir, out);
    checker.EnablePathChecks();
    return checker.Run();
}

// No folder is involved: the empty path is not used, because path checks stay off, so the result
// is only 0 or 1.
int CheckTables(std::string_view levelText, std::string_view roleText, std::ostream& out) {
    return ContentChecker({}, out).RunOn(levelText, nullptr, roleText, nullptr);
}

// The role table is checked in full too, so its own faults appear in the output and make the
// result 1.
int CheckLevelsAgainst(std::string_view levelText, const TableReadResult& roles, std::ostream& out) {
    return ContentChecker({}, out).RunOn(levelText, nullptr, {}, &roles);
}

// The counterpart for an edited role table: the levels are checked against the new roles, so
// removing a role that a level names is reported under the level.
int CheckRolesAgainst(const TableReadResult& levels, std::string_view roleText, std::ostream& out) {
    return ContentChecker({}, out).RunOn({}, &levels, roleText, nullptr);
}

}  // namespace game
