/*
 * Measures how often simple strokes beat a level. RateLevels checks the tables, the range and the
 * attempt count first, writes one replay file per attempt into a temporary folder, has RunChildren
 * play them as child runs, and reads the verdict from the first line of each run's output. `runs`,
 * `attempts` and the returned `status` share one index, and each attempt also holds the index of
 * its row in `rows`. The tallied rows then feed the table, the verdicts, the CSV and the plot.
 */
#include "LevelRating.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "ChildRuns.h"
#include "LevelRange.h"
#include "RatingPlot.h"
#include "actors/monsters/MonsterKind.h"
#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetsLocator.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/OutputFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The stage a player draws on: the centre of the 4.507-unit view, from the hero's feet up.
constexpr float kStageHalfWidth = 2.2f;
constexpr float kFeetBelowHero = 0.2f;
constexpr float kStageAboveHero = 2.6f;

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A character that can hurt the hero or move: anything with a behaviour kind or a body. Ground,
// ledges and walls have neither.
bool IsThreat(const game::RoleConfig& role) {
    return game::CharacterKindOf(role.GongNeng()) != game::MonsterKind::Plain ||
           role.HaveRigidbody2D() != 0 || role.IsKinematic();
}

// Takes the stage from the hero's position: with the hero at y = -1.1 it runs from -1.3 up to 1.5.
// A level without a usable position keeps the default hero at the origin. `roles` must come from
// Parse<RoleConfig>, because its records are cast to that type.
StageGeometry GeometryOf(const game::LevelConfig& level, const game::ConfigTable& roles) {
    StageGeometry stage;
    if (const game::FloatArray* hero = level.PlayerPos(); hero && hero->size() >= 2)
        stage.hero = {(*hero)[0], (*hero)[1]};
    stage.left = -kStageHalfWidth;
    stage.right = kStageHalfWidth;
    stage.bottom = stage.hero.y - kFeetBelowHero;
    stage.top = stage.hero.y + kStageAboveHero;
    const game::IntArray* npcs = level.Npcs();
    const game::FloatArray2* positions = level.NpcPositions();
    if (!npcs || !positions) return stage;
    // The two lists are paired by index and the shorter one ends the walk. A character with no
    // role record or with fewer than two coordinates is left out.
    for (size_t k = 0; k < npcs->size() && k < positions->size(); ++k) {
        auto role = roles.find((*npcs)[k]);
        if (role == roles.end() || (*positions)[k].size() < 2) continue;
        if (IsThreat(static_cast<const game::RoleConfig&>(*role->second)))
            stage.threats.push_back({(*positions)[k][0], (*positions)[k][1]});
    }
    return stage;
}

// Mixes the rating's seed with the level and the attempt: every attempt its own stream.
uint64_t Mix(uint64_t seed, uint64_t level, uint64_t attempt) {
    // Multiplying by an odd constant and XORing a value with its own right shift can both be
    // undone modulo 2^64, so under one seed and level two different attempt numbers never get the
    // same result. Changing a constant changes the attempts a given seed stands for.
    uint64_t z = seed ^ (level * 0x9E3779B97F4A7C15ull) ^ (attempt * 0xC2B2AE3D27D4EB4Full);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Attempt {
    int level;
    AttemptFamily family;
    // An index rather than a pointer, since `rows` still grows while attempts are added and may
    // move its elements.
    size_t row;
};

class Progress {
public:
    explicit Progress(size_t total) : m_total(total), m_terminal(isatty(STDERR_FILENO) == 1) {}
    void Show(size_t done) {
        // The carriage return rewrites one line in place, which makes sense only on a terminal;
        // redirected stderr gets nothing. The newline at the last attempt keeps later messages off
        // that line.
        if (!m_terminal) return;
        std::fprintf(stderr, "\rrating: %zu of %zu attempts", done, m_total);
        if (done == m_total) std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }

private:
    size_t m_total;
    bool m_terminal;
};

// Gives an empty string for a file that is missing or empty; as a run's output, that matches
// neither result.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

double LevelRatingRow::Share(AttemptFamily family) const {
    const size_t f = static_cast<size_t>(family);
    // A family with no counted attempts has a share of 0 instead of dividing by zero; 3 wins in 5
    // give 0.6.
    return attempts[f] == 0 ? 0.0 : static_cast<double>(won[f]) / attempts[f];
}

std::string RatingTable(const std::vector<LevelRatingRow>& rows) {
    std::string out = fmt::format("{:>5} {:>8}", "level", "attempts");
    for (AttemptFamily f : kAttemptFamilies) out += fmt::format(" {:>8}", FamilyName(f));
    out += fmt::format(" {:>8}\n", "best");
    for (const LevelRatingRow& row : rows) {
        int total = 0;
        for (int a : row.attempts) total += a;
        out += fmt::format("{:>5} {:>8}", row.level, total);
        AttemptFamily best = kAttemptFamilies[0];
        for (AttemptFamily f : kAttemptFamilies) {
            out += fmt::format(" {:>7.0f}%", 100.0 * row.Share(f));
            // Strictly greater, so a tie goes to the family that comes first in kAttemptFamilies.
            if (row.Share(f) > row.Share(best)) best = f;
        }
        out += fmt::format(" {:>8}\n", FamilyName(best));
    }
    return out;
}

std::string RatingVerdicts(const std::vector<LevelRatingRow>& rows) {
    std::vector<int> tooEasy;
    int archBelowHalf = 0;
    int rated = 0;
    for (const LevelRatingRow& row : rows) {
        if (row.level < kOwnIdeaFrom) continue;
        ++rated;
        if (row.Share(AttemptFamily::Arch) < kArchShareLimit) ++archBelowHalf;
        for (AttemptFamily f : kAttemptFamilies)
            if (row.Share(f) > kFamilyShareLimit) {
                // One family over the limit is enough, and the break lists the level once. The
                // limit itself passes: 3 wins in 5 is within it, 4 in 5 is not.
                tooEasy.push_back(row.level);
                break;
            }
    }
    if (rated == 0) return {};
    std::string out;
    if (tooEasy.empty())
        out += fmt::format("from level {} on, no family wins more than {:.0f}%: met\n", kOwnIdeaFrom,
                           100 * kFamilyShareLimit);
    else
        out += fmt::format("from level {} on, no family wins more than {:.0f}%: MISSED on levels {}\n",
                           kOwnIdeaFrom, 100 * kFamilyShareLimit, fmt::join(tooEasy, ", "));
    // Doubling the count keeps the half exact for odd numbers: 3 of 5 levels gives 6 >= 5 and is
    // met, 2 of 5 gives 4 and is missed.
    out += fmt::format("the arch wins under {:.0f}% on {} of {} levels from level {} on: {}\n",
                       100 * kArchShareLimit, archBelowHalf, rated, kOwnIdeaFrom,
                       2 * archBelowHalf >= rated ? "met" : "MISSED");
    return out;
}

std::string RatingCsv(const std::vector<LevelRatingRow>& rows) {
    std::string out = "level,family,attempts,won,share\n";
    for (const LevelRatingRow& row : rows)
        for (AttemptFamily f : kAttemptFamilies) {
            const size_t i = static_cast<size_t>(f);
            out += fmt::format("{},{},{},{},{:.3f}\n", row.level, FamilyName(f), row.attempts[i], row.won[i],
                               row.Share(f));
        }
    return out;
}

int RateLevels(const Options& options, std::ostream& out) {
    const auto assets = engine::AssetsLocator::Locate(options.assetsDir);
    if (!assets) return 2;
    const fs::path tables = *assets / "Resources" / "ConfigJson";
    const auto levelText = ReadText(tables / "Level.json");
    const auto roleText = ReadText(tables / "Role.json");
    if (!levelText || !roleText) {
        engine::Log::ErrorF("--rate-levels: cannot read the Level and Role tables in {}", tables.string());
        return 2;
    }
    game::ConfigTable levels;
    game::ConfigTable roles;
    try {
        levels = game::ConfigMng::Parse<game::LevelConfig>(*levelText);
        roles = game::ConfigMng::Parse<game::RoleConfig>(*roleText);
    } catch (const game::ConfigError& e) {
        engine::Log::ErrorF("--rate-levels: the tables in {} cannot be read: {}", tables.string(), e.what());
        return 2;
    }
    const auto range = ReadLevelRange(*assets, options.levels, "--rate-levels");
    if (!range) return 2;
    if (options.attempts < 1) {
        engine::Log::ErrorF("--attempts {}: at least one attempt a level", options.attempts);
        return 2;
    }
    const auto work = engine::DataFolder::MakeTemporary();
    if (!work) return 1;  // said why

    std::vector<LevelRatingRow> rows;
    std::vector<Attempt> attempts;
    std::vector<ChildRun> runs;
    for (int level = range->first; level <= range->second; ++level) {
        auto record = levels.find(level);
        if (record == levels.end()) continue;
        const StageGeometry stage = GeometryOf(static_cast<const game::LevelConfig&>(*record->second), roles);
        rows.push_back(LevelRatingRow{level, {}, {}});
        for (int i = 0; i < options.attempts; ++i) {
            // Attempts deal the families out in turn: with 20 of them, arch and wall get 4 each
            // and the other four 3 each.
            const AttemptFamily family = kAttemptFamilies[static_cast<size_t>(i) % kAttemptFamilies.size()];
            // One seed both varies the strokes and goes to the child as its --seed.
            const uint64_t seed = Mix(options.seed, static_cast<uint64_t>(level), static_cast<uint64_t>(i));
            const std::string name = fmt::format("level-{}-{}", level, i);
            const fs::path replay = *work / (name + ".replay");
            // The unnamed stream closes at the end of this statement, so the replay is written out
            // before any child opens it.
            std::ofstream(replay) << AttemptReplay(
                MakeAttempt(family, stage, seed),
                fmt::format("level {}, attempt {}: {}", level, i, FamilyName(family)));
            // The replay path has to stay at index 4 of the arguments: the failure message and the
            // copying of wins below read it from there.
            runs.push_back(
                ChildRun{{"--headless", "--level", std::to_string(level), "--replay", replay.string(),
                          "--seed", std::to_string(seed), "--assets", assets->string()},
                         *work / (name + ".out"),
                         *work / (name + ".err")});
            attempts.push_back(Attempt{level, family, rows.size() - 1});
        }
    }

    Progress progress(runs.size());
    progress.Show(0);
    std::vector<int> status;
    try {
        status = RunChildren(runs, options.jobs > 0 ? options.jobs : DefaultParallelRuns(),
                             [&progress](size_t done) { progress.Show(done); });
    } catch (const std::exception& e) {
        engine::Log::ErrorF("--rate-levels: {}", e.what());
        return 1;
    }

    int failed = 0;
    std::vector<size_t> wins;
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string result = FirstLine(runs[i].out);
        const bool won = result.rfind("result: won ", 0) == 0;
        const bool lost = result.rfind("result: lost ", 0) == 0;
        // A run counts only if it exited with 0 and its first line opens with either result;
        // otherwise it stays out of both tallies, so shares are of finished runs. Just the first
        // five failures are logged one by one.
        if (status[i] != 0 || (!won && !lost)) {
            if (failed++ < 5)
                engine::Log::ErrorF("--rate-levels: the run of {} ended with status {} and no result: {}",
                                    runs[i].args[4], status[i], FirstLine(runs[i].err));
            continue;
        }
        LevelRatingRow& row = rows[attempts[i].row];
        const size_t f = static_cast<size_t>(attempts[i].family);
        ++row.attempts[f];
        if (won) ++row.won[f];
        if (won && options.keepWins) wins.push_back(i);
    }
    // Printed and flushed before the output files are written, so the table is out even if a later
    // write fails.
    out << RatingTable(rows) << RatingVerdicts(rows);
    out.flush();
    const fs::path outDir = options.out.empty() ? fs::path(".") : fs::path(options.out);
    std::error_code made;
    fs::create_directories(outDir, made);
    const fs::path csv = outDir / "level-ratings.csv";
    // Put in place only once whole: a full or read-only disk leaves no file (and a table from an
    // earlier run is not passed off as this one's), and the error says why.
    std::string csvError;
    if (!engine::OutputFile::WriteWhole(csv, RatingCsv(rows), &csvError)) {
        engine::Log::ErrorF("--rate-levels: {}", csvError);
        return 1;
    }
    if (!WriteRatingPlot(rows, outDir / "level-ratings.png")) return 1;
    // A designer's starting points: every stroke that won, as a replay to play or to edit.
    if (!wins.empty()) {
        fs::create_directories(outDir / "wins", made);
        // Attempt 7 of level 3 has family 7 % 6 = 1, so its copy is named level-3-7-wall.replay.
        for (size_t i : wins) {
            const fs::path replay = runs[i].args[4];
            fs::copy_file(
                replay,
                outDir / "wins" /
                    fmt::format("{}-{}.replay", replay.stem().string(), FamilyName(attempts[i].family)),
                fs::copy_options::overwrite_existing, made);
            // copy_file clears `made` when it succeeds, so the test sees this copy's outcome and
            // not that of create_directories above.
            if (made) {
                engine::Log::ErrorF("--rate-levels: cannot keep {} in {}: {}", replay.string(),
                                    (outDir / "wins").string(), made.message());
                return 1;
            }
        }
    }
    std::error_code ignored;
    // The wins are copied out of this folder above, so it can go only now, and just when no run
    // failed, because the message below points to its files. A failure to delete is ignored, as
    // the results are already written.
    if (failed == 0) fs::remove_all(*work, ignored);
    if (failed > 0) {
        engine::Log::ErrorF("--rate-levels: {} of {} runs failed; their files are kept in {}", failed,
                            runs.size(), work->string());
        return 1;
    }
    return 0;
}

}  // namespace app
