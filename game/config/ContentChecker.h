#pragma once
// Checks the packaged tables (and, where templates exist, the paths they name) the way a
// level designer needs: every fault on its own line, naming the table, the row and the key.

#include <ostream>
#include <string>

namespace game {

// Checks DIR/ConfigJson/Level.json and Role.json (and the templates they name when DIR has a
// Prefabs/NPC folder). Returns 0 when clean (prints nothing), 1 when faults were listed, 2 when
// the check could not run (DIR or a table missing or unreadable).
int CheckContent(const std::string& resourcesDir, std::ostream& out);

}  // namespace game
