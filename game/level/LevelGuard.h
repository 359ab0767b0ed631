#pragma once
// Whether a level row, and the role rows it brings on the field, keep their numbers within the
// bounds the set-up can build; the words of each fault are the content checker's.

#include <string>
#include <vector>

namespace game {

class LevelConfig;
class RoleConfig;

// One line a fault, e.g. `Level.json, key "time": 0 is outside 1..120: ...`; empty when the
// level can be set up. `hero` may be null (it is reported elsewhere).
std::vector<std::string> UnplayableReasons(const LevelConfig& level, const RoleConfig* hero);

}  // namespace game
