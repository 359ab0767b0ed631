/*
 * Reads and writes the player's progress in the preferences: best stars for each level, bought
 * hints and the furthest level. Readers accept null preferences and bring stored numbers into
 * range, while writers only ever raise a value.
 */
#include "level/LevelProgress.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "shell/ProgressKeys.h"

namespace game {
namespace {
constexpr const char* kLevelKey = "SV_Level";
}  // namespace

int LevelProgress::BestStars(const engine::Preferences* prefs, int level) {
    if (!prefs) return 0;
    return std::clamp(prefs->GetInt(ProgressKeys::Stars(level), 0), 0, 3);
}

// Returns true only when a better grade was written: after 2 stars, a 3 is kept, but a 1 or
// another 2 is not.
bool LevelProgress::KeepStars(engine::Preferences* prefs, int level, int stars) {
    stars = std::clamp(stars, 0, 3);
    if (!prefs || stars == 0 || stars <= BestStars(prefs, level)) return false;
    prefs->SetInt(ProgressKeys::Stars(level), stars);
    return true;
}

int LevelProgress::TotalStars(const engine::Preferences* prefs, int levelCount) {
    int total = 0;
    for (int level = 1; level <= levelCount; ++level) total += BestStars(prefs, level);
    return total;
}

bool LevelProgress::HintBought(const engine::Preferences* prefs, int level) {
    return prefs && prefs->GetInt(ProgressKeys::HintBought(level), 0) == 1;
}

int LevelProgress::Reached(const engine::Preferences* prefs, int levelCount) {
    if (levelCount < 1) return 0;
    if (!prefs) return 1;
    // A stored level the table does not have is set back to 1 by the set-up; it opens nothing.
    const auto sound = [levelCount](int value) { return value >= 1 && value <= levelCount ? value : 1; };
    // Each value is checked before the larger is taken: with 20 levels, a stored 25 counts as 1,
    // so a reached 8 still gives 8.
    return std::max(sound(prefs->GetInt(kLevelKey, 1)),
                    sound(prefs->GetInt(ProgressKeys::LevelReached(), 1)));
}

void LevelProgress::NoteReached(engine::Preferences* prefs, int level) {
    if (!prefs || level <= prefs->GetInt(ProgressKeys::LevelReached(), 1)) return;
    prefs->SetInt(ProgressKeys::LevelReached(), level);
}

}  // namespace game
