#include "shell/LevelProgress.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "shell/ProgressKeys.h"

namespace game {
int LevelProgress::BestStars(const engine::Preferences* prefs, int level) {
    if (!prefs) return 0;
    // A value no grade can have is a damaged line: it counts as no grade, and the next win writes
    // a sound one over it.
    const int stars = prefs->GetInt(ProgressKeys::Stars(level), 0);
    return stars >= 0 && stars <= 3 ? stars : 0;
}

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

int LevelProgress::Reached(const engine::Preferences* prefs, int levelCount) {
    if (levelCount < 1) return 0;
    if (!prefs) return 1;
    // A stored level the table does not have is set back to 1 by the set-up; it opens nothing.
    const int reached = prefs->GetInt(ProgressKeys::LevelReached(), 1);
    return std::max(Current(prefs, levelCount), reached >= 1 && reached <= levelCount ? reached : 1);
}

int LevelProgress::Current(const engine::Preferences* prefs, int levelCount) {
    const int level = prefs ? prefs->GetInt(ProgressKeys::Level, 1) : 1;
    return level >= 1 && level <= levelCount ? level : 1;
}

void LevelProgress::NoteReached(engine::Preferences* prefs, int level) {
    if (!prefs || level <= prefs->GetInt(ProgressKeys::LevelReached(), 1)) return;
    prefs->SetInt(ProgressKeys::LevelReached(), level);
}

}  // namespace game
