/*
 * Checks rated levels against the rules of the difficulty curve and words the result. RuleMisses
 * first tests each row by itself, then groups the rows into bands and compares each band with the
 * one before, the last with the first, and the late ones with a fixed limit. RatingVerdicts runs
 * it and prints one line a rule, then one line a miss. The two are tied together by the rule
 * names, which must be spelled alike in both.
 */
#include "tools/RatingRules.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>

namespace tools {
namespace {

// A run of kBandSize levels starting at `first`. It holds pointers into the caller's rows, so it
// must not outlive them, and the vector must not grow meanwhile.
struct Band {
    int first = 0;
    std::vector<const LevelRatingRow*> rows;
    std::vector<int> Levels() const {
        std::vector<int> out;
        for (const LevelRatingRow* r : rows) out.push_back(r->level);
        return out;
    }
    double MeanBest() const {
        double sum = 0.0;
        for (const LevelRatingRow* r : rows) sum += r->BestShare();
        return rows.empty() ? 0.0 : sum / static_cast<double>(rows.size());
    }
    // A search that found nothing counts as one game more than it was allowed.
    double MedianSearch() const {
        // With a budget of 60, the results 5, 20, none, 10, none become 5, 10, 20, 61, 61 and the
        // median is 20. Counting a failed search as 61 keeps it in the median as the worst result
        // instead of dropping it.
        std::vector<int> games;
        for (const LevelRatingRow* r : rows)
            games.push_back(r->searchGames < 0 ? r->searchBudget + 1 : r->searchGames);
        std::sort(games.begin(), games.end());
        if (games.empty()) return 0.0;
        const size_t n = games.size();
        return n % 2 ? games[n / 2] : 0.5 * (games[n / 2 - 1] + games[n / 2]);
    }
    // True when at least the middle search failed. The first row's budget stands for the whole
    // band, so the rows of a band should share one budget.
    bool SearchBeyondBudget() const { return !rows.empty() && MedianSearch() > rows.front()->searchBudget; }
};

// Only whole bands of five from level 6 on: a band with a level missing says nothing of the curve.
std::vector<Band> Bands(const std::vector<LevelRatingRow>& rows) {
    // An ordered map, so the bands come out by rising level even if the rows do not.
    std::map<int, Band> byFirst;
    for (const LevelRatingRow& row : rows) {
        if (row.level < kOwnIdeaFrom) continue;
        // The integer division rounds down to the start of a band: level 13 gives 6 + 7 / 5 * 5 =
        // 11, the band 11-15.
        const int first = kOwnIdeaFrom + (row.level - kOwnIdeaFrom) / kBandSize * kBandSize;
        byFirst[first].first = first;
        byFirst[first].rows.push_back(&row);
    }
    // The size test counts rows, not different levels, so it relies on one row a level.
    std::vector<Band> out;
    for (auto& [first, band] : byFirst)
        if (static_cast<int>(band.rows.size()) == kBandSize) out.push_back(band);
    return out;
}

std::string BandName(const Band& band) {
    return fmt::format("{}-{}", band.first, band.first + kBandSize - 1);
}

}  // namespace

// On a tie the earlier family stays, in the order arch, dome, tent, roof.
AttemptFamily BestCover(const LevelRatingRow& row) {
    AttemptFamily best = AttemptFamily::Arch;
    for (AttemptFamily f : {AttemptFamily::Dome, AttemptFamily::Tent, AttemptFamily::Roof})
        if (row.Share(f) > row.Share(best)) best = f;
    return best;
}

std::vector<RuleMiss> RuleMisses(const std::vector<LevelRatingRow>& rows) {
    std::vector<RuleMiss> misses;
    for (const LevelRatingRow& row : rows) {
        if (row.level >= kOwnIdeaFrom && row.BestShare() >= kFamilyShareLimit)
            misses.push_back({"own-idea",
                              {row.level},
                              fmt::format("{} wins {:.0f}%", FamilyName(row.Best()), 100 * row.BestShare())});
        if (row.level < kOwnIdeaFrom && row.Share(BestCover(row)) < kTeachingFloor)
            misses.push_back({"teaching",
                              {row.level},
                              fmt::format("the best cover, {}, wins {:.0f}%", FamilyName(BestCover(row)),
                                          100 * row.Share(BestCover(row)))});
        // Tolerance is asked for only when there were shifted plays; a row with none is a miss of
        // its own just below.
        if (row.shifts > 0 && row.Tolerance() < kToleranceFloor)
            misses.push_back(
                {"tolerance",
                 {row.level},
                 fmt::format("the solution wins {} of {} shifted plays", row.shiftsWon, row.shifts)});
        if (row.shifts == 0) misses.push_back({"tolerance", {row.level}, "no bundled solution to shift"});
        if (row.deadTime > kDeadTimeLimit)
            misses.push_back({"dead-time",
                              {row.level},
                              fmt::format("{:.2f} s after the last threat moved", row.deadTime)});
        // A negative dead time marks a solution that did not win. It can never exceed the limit,
        // so it needs this separate test.
        if (row.deadTime < 0.0) misses.push_back({"dead-time", {row.level}, "the solution did not win"});
        if (row.silentWindKills > 0)
            misses.push_back(
                {"silent-wind",
                 {row.level},
                 fmt::format("{} games lost to an object the unseen wind held", row.silentWindKills)});
    }
    const std::vector<Band> bands = Bands(rows);
    // The neighbour is the previous whole band. If 11-15 lacks a level, 16-20 is compared with
    // 6-10.
    for (size_t i = 1; i < bands.size(); ++i) {
        const Band& before = bands[i - 1];
        const Band& band = bands[i];
        // A rise up to the limit is allowed. The 1e-9 keeps rounding in the means from turning a
        // rise of exactly the limit into a miss.
        if (band.MeanBest() > before.MeanBest() + kBandRiseLimit + 1e-9) {
            std::vector<int> levels = before.Levels();
            for (int l : band.Levels()) levels.push_back(l);
            misses.push_back({"falling", levels,
                              fmt::format("band {} averages {:.0f}% after {:.0f}% in band {}", BandName(band),
                                          100 * band.MeanBest(), 100 * before.MeanBest(), BandName(before))});
        }
        // Equal medians pass between neighbours; only a drop is a miss. The comparison of the last
        // band with the first is stricter and wants a real rise.
        if (band.MedianSearch() < before.MedianSearch()) {
            std::vector<int> levels = before.Levels();
            for (int l : band.Levels()) levels.push_back(l);
            misses.push_back({"search", levels,
                              fmt::format("band {} median {} games after {} in band {}", BandName(band),
                                          band.MedianSearch(), before.MedianSearch(), BandName(before))});
        }
    }
    // Small rises between neighbours can add up, so the ends are compared too. Here an equal mean
    // is already a miss.
    if (bands.size() >= 2 && bands.back().MeanBest() >= bands.front().MeanBest()) {
        std::vector<int> levels = bands.front().Levels();
        for (int l : bands.back().Levels()) levels.push_back(l);
        misses.push_back({"falling", levels,
                          fmt::format("band {} averages {:.0f}%, not below band {}'s {:.0f}%",
                                      BandName(bands.back()), 100 * bands.back().MeanBest(),
                                      BandName(bands.front()), 100 * bands.front().MeanBest())});
    }
    // Two bands whose medians both lie beyond the budget cannot be told apart: the search then
    // says only that neither got easier.
    const bool bothBeyond =
        bands.size() >= 2 && bands.back().SearchBeyondBudget() && bands.front().SearchBeyondBudget();
    // With a budget of 60 and both medians at 61, the <= would report a miss; bothBeyond prevents
    // that.
    if (bands.size() >= 2 && !bothBeyond && bands.back().MedianSearch() <= bands.front().MedianSearch()) {
        std::vector<int> levels = bands.front().Levels();
        for (int l : bands.back().Levels()) levels.push_back(l);
        misses.push_back({"search", levels,
                          fmt::format("band {} median {} games, not above band {}'s {}",
                                      BandName(bands.back()), bands.back().MedianSearch(),
                                      BandName(bands.front()), bands.front().MedianSearch())});
    }
    // The last level of a band decides: 36 + 5 - 1 = 40 takes in the band 36-40, and any whole
    // band after it is held to the same limit.
    for (const Band& band : bands)
        if (band.first + kBandSize - 1 >= 40 && band.MeanBest() > kLastBandLimit + 1e-9)
            misses.push_back(
                {"last-band", band.Levels(),
                 fmt::format("band {} averages {:.0f}%", BandName(band), 100 * band.MeanBest())});
    return misses;
}

std::string RatingVerdicts(const std::vector<LevelRatingRow>& rows) {
    if (rows.empty()) return {};
    const std::vector<RuleMiss> misses = RuleMisses(rows);
    // The limits in these texts are written out by hand, so a changed constant needs its text
    // changed as well. A miss whose rule is not listed here appears only among the detail lines.
    static constexpr std::pair<const char*, const char*> kRules[] = {
        {"own-idea", "from level 6 on, no generic family wins 60% or more"},
        {"falling", "the best generic share falls over bands of five, rising no band by more than 10 points"},
        {"last-band", "the band 36-40 averages 25% or less"},
        {"search", "the search's median games to a first win rises over the bands"},
        {"tolerance", "the bundled solution wins 80% or more shifted up to 5 cm"},
        {"dead-time", "the clock ends 3 s or less after the last threat moved"},
        {"teaching", "levels 1-5: a cover over the hero wins 80% or more"},
        {"silent-wind", "the unseen wind throws no killing object at the hero"},
    };
    std::string out;
    for (const auto& [rule, text] : kRules) {
        std::vector<int> levels;
        for (const RuleMiss& m : misses)
            if (m.rule == rule) levels.insert(levels.end(), m.levels.begin(), m.levels.end());
        // Misses can share levels: 11-15 is named both against 6-10 and against 16-20. Sorting
        // comes first because unique removes only neighbouring repeats.
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        // "Met" means that no miss was recorded, which is also the outcome when there were too few
        // whole bands to compare.
        out += levels.empty()
                   ? fmt::format("{} ({}): met\n", rule, text)
                   : fmt::format("{} ({}): MISSED on levels {}\n", rule, text, fmt::join(levels, ","));
    }
    for (const RuleMiss& m : misses)
        out += fmt::format("MISSED rule={} levels={}: {}\n", m.rule, fmt::join(m.levels, ","), m.what);
    return out;
}

}  // namespace tools
