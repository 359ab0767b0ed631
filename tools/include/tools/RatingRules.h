#pragma once
// What a rated table must show for the levels to make a curve: each rule a line ending "met" or
// "MISSED", and each miss a line of its own naming the level (or band) and the rule:
//   own-idea      from level 6 on, no generic family wins 60% or more of its attempts
//   falling       averaged over bands of five levels from 6-10, the best generic share rises by
//                 no more than 10 points from one band to the next and ends lower than it began
//   last-band     the band 36-40 averages 25% or less
//   search        the search's median games to a first win rises across the same bands: no
//                 band below the one before it, the last above the first (a level whose search
//                 won nothing counts one game past the budget, so two bands beyond the budget tie)
//   tolerance     the bundled solution wins 80% or more when its strokes are shifted up to 5 cm
//   dead-time     the solution's round runs on 3 s or less after the last threat moved
//   teaching      levels 1-5: covering the hero (the best of arch, dome, tent and roof) wins 80%
//                 or more
//   silent-wind   no killing object was thrown at the hero by the unseen wind

#include <string>
#include <vector>

#include "tools/LevelRating.h"

namespace tools {

inline constexpr int kOwnIdeaFrom = 6;
inline constexpr double kFamilyShareLimit = 0.6;
inline constexpr int kBandSize = 5;
inline constexpr double kBandRiseLimit = 0.10;
inline constexpr double kLastBandLimit = 0.25;
inline constexpr double kToleranceFloor = 0.8;
inline constexpr double kDeadTimeLimit = 3.0;
inline constexpr double kTeachingFloor = 0.8;

struct RuleMiss {
    std::string rule;
    // The levels the miss is about (one level, or a band's levels).
    std::vector<int> levels;
    std::string what;
};

std::vector<RuleMiss> RuleMisses(const std::vector<LevelRatingRow>& rows);
// One line a rule with "met" or "MISSED", then a line "MISSED rule=R levels=A,B: what" a miss.
std::string RatingVerdicts(const std::vector<LevelRatingRow>& rows);
// The cover family that wins the most on a level: what the teaching levels teach.
AttemptFamily BestCover(const LevelRatingRow& row);

}  // namespace tools
