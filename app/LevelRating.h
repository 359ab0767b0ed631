#pragma once
// `inkguard --rate-levels`: how much of each level one idea solves. For every level it plays
// simulated player attempts headless, a share of them from each attempt family (arch, wall,
// roof, ramp, cage, scribble; see AttemptFamilies.h), each attempt a run of this executable of
// its own, as many at once as the machine has cores. Then it prints the share each family won,
// level by level, and writes the same as a CSV and as a plot of the curve into the output folder:
//   level-ratings.csv   level,family,attempts,won,share (share with three decimals)
//   level-ratings.png   share won per level, one line per family
//   wins/               with --keep-wins: the replay of every attempt that won
// The same seed gives the same attempts, the same game seeds and so the same table.

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "AttemptFamilies.h"
#include "Options.h"

namespace app {

struct LevelRatingRow {
    int level = 0;
    std::array<int, kAttemptFamilies.size()> attempts{};
    std::array<int, kAttemptFamilies.size()> won{};
    double Share(AttemptFamily family) const;
};

// Runs the rating that `options` asks for (--attempts, --seed, --levels, --out, --assets); the
// table goes to `out`, progress to stderr when it is a terminal. 0 on success; 1 when a run of an
// attempt failed or an output could not be written; 2 for a bad level range or unreadable tables.
int RateLevels(const Options& options, std::ostream& out);

// The table as printed, one row per level.
std::string RatingTable(const std::vector<LevelRatingRow>& rows);
// What the curve asks of the levels from kOwnIdeaFrom on: no family wins more than
// kFamilyShareLimit of its attempts, and the arch wins less than kArchShareLimit on at least half
// of them. One line a rule, ending "met" or "MISSED".
inline constexpr int kOwnIdeaFrom = 6;
inline constexpr double kFamilyShareLimit = 0.6;
inline constexpr double kArchShareLimit = 0.5;
std::string RatingVerdicts(const std::vector<LevelRatingRow>& rows);
std::string RatingCsv(const std::vector<LevelRatingRow>& rows);

}  // namespace app
