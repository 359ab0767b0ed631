#pragma once
// Checks the packaged tables (and, where templates exist, the paths they name) the way a
// level designer needs: every fault on its own line, naming the table, the row and the key.

#include <ostream>
#include <string>
#include <string_view>

namespace game {

// Checks DIR/ConfigJson/Level.json and Role.json (and the templates they name when DIR has a
// Prefabs/NPC folder). Returns 0 when clean (prints nothing), 1 when faults were listed, 2 when
// the check could not run (DIR or a table missing or unreadable).
int CheckContent(const std::string& resourcesDir, std::ostream& out);

// The same checks of two tables given as text (no template paths are checked): 0 clean, 1
// faults listed. For tools and fuzzing, where a folder per input would cost more than the check.
int CheckTables(std::string_view levelText, std::string_view roleText, std::ostream& out);

// The same, with the other table read once beforehand (TableReader::Read, collecting faults):
// for checking many versions of one table against a fixed other one.
struct TableReadResult;
int CheckLevelsAgainst(std::string_view levelText, const TableReadResult& roles, std::ostream& out);
int CheckRolesAgainst(const TableReadResult& levels, std::string_view roleText, std::ostream& out);

}  // namespace game
