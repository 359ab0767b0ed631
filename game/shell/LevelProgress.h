#pragma once
// What the player has achieved level by level, read from and kept in the preferences beside the
// SV_ keys: each level's best grade and the furthest level ever reached (a
// level is open on the map up to it). A value out of range (a damaged or hand-edited file) reads as
// absent; nothing here ever writes a worse grade over a better one.

#include <cstdint>

namespace engine {
class Preferences;
}

namespace game {

class LevelProgress {
public:
    // 0 for a level never won (or only skipped), else 1 to 3.
    static int BestStars(const engine::Preferences* prefs, int level);
    // Keeps `stars` when it beats the best so far; true when it did.
    static bool KeepStars(engine::Preferences* prefs, int level, int stars);
    static int TotalStars(const engine::Preferences* prefs, int levelCount);

    // The furthest level open, 1 to levelCount: the larger of SV_Level and the furthest one ever
    // reached (after the last level SV_Level comes round to 1, yet every level stays open).
    static int Reached(const engine::Preferences* prefs, int levelCount);
    static void NoteReached(engine::Preferences* prefs, int level);
    // The level play continues at: SV_Level, or 1 when it is not a level of the table.
    static int Current(const engine::Preferences* prefs, int levelCount);
    static bool IsOpen(const engine::Preferences* prefs, int level, int levelCount) {
        return level >= 1 && level <= Reached(prefs, levelCount);
    }
};

}  // namespace game
