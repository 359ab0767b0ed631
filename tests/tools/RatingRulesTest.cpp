// The rules a rated table must keep: each miss names its rule and its levels, and a table that
// keeps them all reads "met" on every rule.

#include "tools/RatingRules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using tools::AttemptFamily;
using tools::LevelRatingRow;

// A level that keeps every rule: its best generic family wins 2 of 10, its solution holds.
LevelRatingRow Fair(int level, int bestWins = 2, int searchGames = 10) {
    LevelRatingRow row;
    row.level = level;
    for (AttemptFamily f : tools::kAttemptFamilies) row.attempts[static_cast<size_t>(f)] = 10;
    row.won[static_cast<size_t>(AttemptFamily::Arch)] = level < tools::kOwnIdeaFrom ? 9 : bestWins;
    row.searchGames = searchGames;
    row.searchBudget = 32;
    row.shifts = 20;
    row.shiftsWon = 20;
    row.deadTime = 2.0;
    return row;
}

// Forty fair levels whose best share falls band by band and whose search needs more games.
std::vector<LevelRatingRow> FairTable() {
    std::vector<LevelRatingRow> rows;
    for (int level = 1; level <= 40; ++level) {
        const int band = level < 6 ? 0 : (level - 6) / 5;
        rows.push_back(Fair(level, std::max(0, 5 - band), 4 + 4 * band));
    }
    return rows;
}

std::vector<std::string> MissesOf(const std::vector<LevelRatingRow>& rows) {
    std::vector<std::string> out;
    for (const tools::RuleMiss& m : tools::RuleMisses(rows)) {
        std::string levels;
        for (int l : m.levels) levels += (levels.empty() ? "" : ",") + std::to_string(l);
        out.push_back(m.rule + " " + levels);
    }
    return out;
}

TEST(RatingRules, AFairTableMeetsEveryRule) {
    const std::vector<LevelRatingRow> rows = FairTable();
    EXPECT_TRUE(MissesOf(rows).empty());
    const std::string verdicts = tools::RatingVerdicts(rows);
    for (const char* rule :
         {"own-idea", "falling", "last-band", "search", "tolerance", "dead-time", "teaching", "silent-wind"})
        EXPECT_NE(verdicts.find(std::string(rule) + " ("), std::string::npos) << rule;
    EXPECT_EQ(verdicts.find("MISSED"), std::string::npos) << verdicts;
}

struct BreakCase {
    const char* name;
    std::function<void(std::vector<LevelRatingRow>&)> spoil;
    std::vector<std::string> misses;
};
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class RatingRuleBroken : public ::testing::TestWithParam<BreakCase> {};

TEST_P(RatingRuleBroken, NamesTheRuleAndTheLevels) {
    std::vector<LevelRatingRow> rows = FairTable();
    GetParam().spoil(rows);
    EXPECT_EQ(MissesOf(rows), GetParam().misses);
    EXPECT_EQ(tools::RatingVerdicts(rows).find("MISSED rule=") != std::string::npos,
              !GetParam().misses.empty());
}

LevelRatingRow& Level(std::vector<LevelRatingRow>& rows, int level) {
    return rows[static_cast<size_t>(level - 1)];
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RatingRuleBroken,
    ::testing::Values(
        // 6 of 10 is the limit itself: "60% or more" misses.
        BreakCase{"GenericShareAtTheLimit",
                  [](auto& rows) { Level(rows, 33).won[static_cast<size_t>(AttemptFamily::Box)] = 6; },
                  {"own-idea 33"}},
        // The baseline scribble is no player's idea: it may win as much as it likes.
        BreakCase{"ScribbleIsNotAnIdea",
                  [](auto& rows) { Level(rows, 12).won[static_cast<size_t>(AttemptFamily::Scribble)] = 10; },
                  {}},
        BreakCase{"TeachingLevelACoverDoesNotWin",
                  [](auto& rows) { Level(rows, 3).won[static_cast<size_t>(AttemptFamily::Arch)] = 7; },
                  {"teaching 3"}},
        BreakCase{"SolutionFailsShifted", [](auto& rows) { Level(rows, 7).shiftsWon = 15; }, {"tolerance 7"}},
        BreakCase{"NoSolutionToShift", [](auto& rows) { Level(rows, 7).shifts = 0; }, {"tolerance 7"}},
        BreakCase{"ClockRunsOn", [](auto& rows) { Level(rows, 20).deadTime = 3.2; }, {"dead-time 20"}},
        BreakCase{"SolutionLost", [](auto& rows) { Level(rows, 20).deadTime = -1.0; }, {"dead-time 20"}},
        BreakCase{
            "SilentWindThrows", [](auto& rows) { Level(rows, 22).silentWindKills = 1; }, {"silent-wind 22"}},
        // Band 21-25 at 50% after 30%: a rise of more than 10 points; a rise of 10 is allowed.
        BreakCase{"BandRisesTooMuch",
                  [](auto& rows) {
                      for (int l = 21; l <= 25; ++l)
                          Level(rows, l).won[static_cast<size_t>(AttemptFamily::Arch)] = 5;
                  },
                  {"falling 16,17,18,19,20,21,22,23,24,25"}},
        BreakCase{"BandRisesByTen",
                  [](auto& rows) {
                      for (int l = 21; l <= 25; ++l)
                          Level(rows, l).won[static_cast<size_t>(AttemptFamily::Arch)] = 4;
                  },
                  {}},
        BreakCase{"LastBandTooEasy",
                  [](auto& rows) {
                      for (int l = 36; l <= 40; ++l)
                          Level(rows, l).won[static_cast<size_t>(AttemptFamily::Ring)] = 3;
                  },
                  {"falling 31,32,33,34,35,36,37,38,39,40", "last-band 36,37,38,39,40"}},
        BreakCase{"SearchGetsEasier",
                  [](auto& rows) {
                      for (int l = 21; l <= 25; ++l) Level(rows, l).searchGames = 2;
                  },
                  {"search 16,17,18,19,20,21,22,23,24,25"}},
        // A level whose search found no win counts one game past the budget (33 of 32): a band
        // where most found none lies beyond every band that found wins.
        BreakCase{"SearchFindsWinsAfterABandThatFoundNone",
                  [](auto& rows) {
                      for (int l = 16; l <= 18; ++l) Level(rows, l).searchGames = -1;
                  },
                  {"search 16,17,18,19,20,21,22,23,24,25"}},
        BreakCase{"SearchFindsNoneFromABandOn",
                  [](auto& rows) {
                      for (int l = 26; l <= 40; ++l) Level(rows, l).searchGames = -1;
                  },
                  {}},
        // The median, not the mean: two lucky levels of five do not move it.
        BreakCase{"TwoLuckyLevelsInABand",
                  [](auto& rows) {
                      Level(rows, 31).searchGames = 1;
                      Level(rows, 32).searchGames = 1;
                  },
                  {}},
        BreakCase{"SearchFlatFromFirstToLastBand",
                  [](auto& rows) {
                      for (auto& row : rows) row.searchGames = 6;
                  },
                  {"search 6,7,8,9,10,36,37,38,39,40"}},
        // Beyond the budget from the first band to the last: nothing got easier.
        BreakCase{"SearchBeyondTheBudgetEverywhere",
                  [](auto& rows) {
                      for (auto& row : rows) row.searchGames = -1;
                  },
                  {}},
        BreakCase{"SearchFallsBackFromBeyondTheBudget",
                  [](auto& rows) {
                      for (auto& row : rows) row.searchGames = -1;
                      Level(rows, 27).searchGames = 14;
                      Level(rows, 28).searchGames = 1;
                      Level(rows, 29).searchGames = 26;
                  },
                  {"search 21,22,23,24,25,26,27,28,29,30"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatingRules, ABandWithALevelMissingSaysNothingOfTheCurve) {
    std::vector<LevelRatingRow> rows = FairTable();
    // Level 38 unrated: the band 36-40 is left out, band 31-35 ends the curve.
    rows.erase(rows.begin() + 37);
    for (int l = 36; l <= 40; ++l)
        if (l != 38) Level(rows, l < 38 ? l : l - 1).won[static_cast<size_t>(AttemptFamily::Ring)] = 5;
    EXPECT_TRUE(MissesOf(rows).empty());
}

}  // namespace
