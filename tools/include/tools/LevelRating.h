#pragma once
// `inkguard --rate-levels`: how much of each level a player's first ideas solve. For every level
// it plays, headless, each a run of this executable of its own and as many at once as the
// machine has cores:
//   - simulated attempts of every attempt family (AttemptFamilies.h), shared evenly;
//   - a seeded local search from random one- and two-stroke shapes near the hero, which moves
//     corners towards a longer survival until a game is won (LocalSearch.h);
//   - the bundled solution once as it is, for the dead time (the seconds the round runs on
//     after anything but the hero last moved), and --shifts times with every stroke shifted by
//     up to 5 cm, for its tolerance.
// Then it prints the table and the rules (RatingRules.h) and writes into the output folder:
//   level-ratings.csv   one row a level (RatingCsv)
//   level-ratings.png   share won per level, one line per family
//   wins/               with --keep-wins: the replay of every family attempt that won and of the
//                       simplest stroke the search won with
// The same seed gives the same attempts, the same game seeds and so the same table.

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "tools/AttemptFamilies.h"
#include "tools/ToolOptions.h"

namespace tools {

struct LevelRatingRow {
    int level = 0;
    std::array<int, kAttemptFamilies.size()> attempts{};
    std::array<int, kAttemptFamilies.size()> won{};
    // Games the search played up to its first win, or -1 when none of searchBudget won.
    int searchGames = -1;
    int searchBudget = 0;
    // The simplest stroke the search won with: strokes and corners (0 when none).
    int simplestStrokes = 0;
    int simplestCorners = 0;
    // The bundled solution under shifts of up to 5 cm (shifts 0: no solution to shift).
    int shifts = 0;
    int shiftsWon = 0;
    // Seconds the solution's round ran on after anything but the hero last moved; -1 unknown.
    double deadTime = -1.0;
    // Lost games whose killer the unseen wind had held.
    int silentWindKills = 0;

    double Share(AttemptFamily family) const;
    // The generic family that won the greatest share, and that share.
    AttemptFamily Best() const;
    double BestShare() const { return Share(Best()); }
    double Tolerance() const { return shifts == 0 ? 0.0 : static_cast<double>(shiftsWon) / shifts; }
};

// Runs the rating that `options` asks for; the table goes to `out`, progress to stderr when it is
// a terminal. 0 on success; 1 when a run failed or an output could not be written; 2 for a bad
// level range or unreadable tables.
int RateLevels(const host::HostOptions& run, const ToolOptions& options, std::ostream& out);

// The table as printed, one row per level.
std::string RatingTable(const std::vector<LevelRatingRow>& rows);
// level,<share of each family>,attempts,best,best_share,search_games,search_budget,simplest,
// tolerance,dead_time,silent_wind_kills; shares with three decimals, search_games "none" when the
// search found no win, dead_time "-" when unknown.
std::string RatingCsv(const std::vector<LevelRatingRow>& rows);

}  // namespace tools
