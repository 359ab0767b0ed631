/*
 * Rates how hard levels are by playing them many times in headless child runs and reading the one
 * result line each run prints. A first batch plays the generated attempts, the bundled solution
 * and shifted copies of it; then a local search plays further rounds, each fed by the results of
 * the one before. Outcomes are added up in one row per level, from which the table, CSV and plot
 * are made. RateLevels sets the order: Prepare must succeed before anything else, since it fills
 * the tables and folders the other steps use.
 */
#include "tools/LevelRating.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "LocalSearch.h"
#include "RatingPlot.h"
#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetsLocator.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/OutputFile.h"
#include "host/ChildRuns.h"
#include "host/LevelRange.h"
#include "tools/RatingRules.h"
#include "tools/ShiftedReplay.h"
#include "tools/StageGeometry.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// How far a player's hand misses the drawn answer: 5 cm.
constexpr float kShiftReach = 0.05f;
// Search games played side by side for one level in one round.
constexpr int kSearchBatch = 4;

// Only a file that cannot be opened gives nullopt; an empty one gives an empty string. Binary mode
// keeps the bytes as they are on disk.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Mixes the rating's seed with the level and the attempt: every attempt its own stream.
uint64_t Mix(uint64_t seed, uint64_t level, uint64_t attempt) {
    // The products are meant to wrap at 64 bits, which is well defined for unsigned numbers.
    // Changing a constant or a shift changes the seed of nearly every game, so ratings would no
    // longer compare with earlier ones.
    uint64_t z = seed ^ (level * 0x9E3779B97F4A7C15ull) ^ (attempt * 0xC2B2AE3D27D4EB4Full);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The kinds of game the rating plays; the seeds of each kind are their own streams.
enum class Play { Family, Solution, Shifted, Search };
// Indexed by Play, and used as the starting attempt number for Mix. Family attempts count from 0,
// search games from 3000004, so the kinds share no number as long as each plays fewer than about a
// million games a level.
constexpr uint64_t kStreamOf[] = {0, 1000003, 2000003, 3000003};

// What is needed to credit a run's outcome once it ends. `row` is an index into Rating's rows, not
// a level number, and `family` counts only for Play::Family; the other kinds fill it with
// Scribble.
struct Game {
    int level = 0;
    size_t row = 0;
    Play play = Play::Family;
    AttemptFamily family = AttemptFamily::Scribble;
    // It also names the run's .out and .err files in the shared work folder, so it must be unique
    // over all batches of a rating.
    std::string name;  // the replay's file name without ".replay"
};

// What one game's result line said.
struct Outcome {
    // False when the run gave no usable result; the other fields then mean nothing.
    bool ok = false;
    bool won = false;
    double time = 0.0;
    // Negative when the result line has no such field.
    double dead = -1.0;
    bool silentWind = false;
};

// A missing or empty file gives an empty string, which Parse turns into an outcome that is not ok.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The number after " key=", or nullopt when the key is absent or no number follows. The leading
// space keeps a key from matching the tail of a longer one: "wind" is not found in "
// silentwind=1". Reading stops at the first character that cannot belong to the number, so the
// rest of the line does no harm.
std::optional<double> Field(const std::string& line, std::string_view key) {
    const std::string needle = " " + std::string(key) + "=";
    const size_t at = line.find(needle);
    if (at == std::string::npos) return std::nullopt;
    try {
        return std::stod(line.substr(at + needle.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Matching at position 0 makes the line count only if it begins with the result. "result: won
// time=12.4 dead=3.0" gives ok, won, time 12.4, dead 3.0 and, as the field is absent, silentWind
// false.
Outcome Parse(const std::string& line) {
    Outcome o;
    o.won = line.rfind("result: won ", 0) == 0;
    o.ok = o.won || line.rfind("result: lost ", 0) == 0;
    o.time = Field(line, "time").value_or(0.0);
    o.dead = Field(line, "dead").value_or(-1.0);
    o.silentWind = Field(line, "silentwind").value_or(0.0) > 0.5;
    return o;
}

// A counter that rewrites its own line on stderr. It stays quiet when stderr is not a terminal, so
// that logs written to a file are not filled with carriage returns.
class Progress {
public:
    Progress() : m_terminal(isatty(STDERR_FILENO) == 1) {}
    void Show(std::string_view what, size_t done, size_t total) {
        if (!m_terminal) return;
        // The trailing spaces wipe what a slightly longer text left behind; the view is printed
        // with its length because it need not end in a zero byte.
        std::fprintf(stderr, "\rrating: %.*s %zu of %zu   ", static_cast<int>(what.size()), what.data(), done,
                     total);
        if (done == total) std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }

private:
    bool m_terminal;
};

// Plays a batch of games, their replays already written; the outcomes by index. Failed runs are
// logged (the first few) and counted in `failed`.
class Batch {
public:
    Batch(fs::path work, fs::path assets, int jobs)
        : m_work(std::move(work)), m_assets(std::move(assets)), m_jobs(jobs) {}

    // The replay is written at once, and the temporary stream closes at the end of the statement,
    // so the file is complete before any run starts. Runs and games are appended together: index i
    // means the same game in both lists and in the outcomes of Run.
    void Add(const Game& game, const std::string& replay, uint64_t seed) {
        std::ofstream(m_work / (game.name + ".replay")) << replay;
        m_runs.push_back(host::ChildRun{{"--headless", "--level", std::to_string(game.level), "--replay",
                                         (m_work / (game.name + ".replay")).string(), "--seed",
                                         std::to_string(seed), "--assets", m_assets.string()},
                                        m_work / (game.name + ".out"),
                                        m_work / (game.name + ".err")});
        m_games.push_back(game);
    }
    const std::vector<Game>& Games() const { return m_games; }

    // Gives one outcome per game in the order they were added, failed ones included, so callers
    // can match them by index.
    std::vector<Outcome> Run(std::string_view what, Progress& progress, int& failed) {
        const size_t total = m_runs.size();
        const std::vector<int> status =
            host::RunChildren(m_runs, m_jobs, [&](size_t done) { progress.Show(what, done, total); });
        std::vector<Outcome> out;
        for (size_t i = 0; i < m_runs.size(); ++i) {
            Outcome o = Parse(FirstLine(m_runs[i].out));
            // A run that ended badly is not believed even if it printed a result.
            if (status[i] != 0 || !o.ok) {
                // The counter belongs to the caller and goes on from batch to batch, so at most
                // five failures are logged in a whole rating. args[4] is the replay's path as put
                // together in Add.
                if (failed++ < 5)
                    engine::Log::ErrorF("--rate-levels: the run of {} ended with status {} and no result: {}",
                                        m_runs[i].args[4], status[i], FirstLine(m_runs[i].err));
                o.ok = false;
            }
            out.push_back(o);
        }
        return out;
    }

private:
    fs::path m_work;
    fs::path m_assets;
    int m_jobs;
    std::vector<host::ChildRun> m_runs;
    std::vector<Game> m_games;
};

fs::path SolutionsFolder(const ToolOptions& options, const fs::path& assets) {
    if (!options.solutions.empty()) return options.solutions;
    std::error_code error;
    // Links are resolved first, so that an assets folder linked into a build folder leads to the
    // tests beside the real one: a link to /game/assets gives /game/tests/e2e/solutions. If that
    // fails, the path is taken as given.
    const fs::path real = fs::canonical(assets, error);
    return (error ? assets : real).parent_path() / "tests" / "e2e" / "solutions";
}

// One rating run: its inputs, the rows it fills and the files it keeps, phase by phase.
class Rating {
public:
    Rating(const host::HostOptions& run, const ToolOptions& options) : m_run(run), m_options(options) {}

    // The tables, the range and a work folder; the exit status to end with when one is missing.
    std::optional<int> Prepare();
    // The families' attempts and the bundled solution, as is and shifted: one batch for all levels.
    void QueueFirstGames(Batch& first);
    void TallyFirstGames(const Batch& first, const std::vector<Outcome>& outcomes);
    // The search, in rounds: every level still looking plays a few games side by side. False when
    // the runs could not be started.
    bool Search();
    // The table to `out`, the CSV, the plot and the kept wins; the exit status.
    int Report(std::ostream& out);

    // Only to be called after Prepare has succeeded, as it reads both folders without checking
    // them.
    Batch NewBatch() const { return Batch(*m_work, *m_assets, m_jobs); }
    std::optional<std::vector<Outcome>> RunFirstGames(Batch& first) { return RunBatch(first, "attempts"); }

private:
    // The outcomes of a batch, or nullopt (said why) when its runs could not be started.
    std::optional<std::vector<Outcome>> RunBatch(Batch& batch, std::string_view what);
    // What the search found, into the rows.
    void TakeSearchResults(const std::vector<LocalSearch>& searches);
    bool KeepWins(const fs::path& outDir);

    // Held by reference: the caller's options must outlive the rating.
    const host::HostOptions& m_run;
    const ToolOptions& m_options;
    std::optional<fs::path> m_assets;
    std::optional<fs::path> m_work;
    game::ConfigTable m_levels;
    game::ConfigTable m_roles;
    std::pair<int, int> m_range;
    int m_jobs = 1;
    // Rows and stages grow together in QueueFirstGames, so one index serves both, and later also
    // the searches.
    std::vector<LevelRatingRow> m_rows;
    std::vector<StageGeometry> m_stages;
    std::vector<std::string> m_keep;  // replays worth keeping (file names in the work folder)
    Progress m_progress;
    // Failed runs over all batches; above 0, Report keeps the work folder and ends with status 1.
    int m_failed = 0;
};

// Wrong input ends with 2 and a failing work folder with 1; nullopt means go on. The folder is
// made after all the checks, so a mistyped option leaves none behind.
std::optional<int> Rating::Prepare() {
    m_assets = engine::AssetsLocator::Locate(m_run.assetsDir);
    if (!m_assets) return 2;
    const fs::path tables = *m_assets / "Resources" / "ConfigJson";
    const auto levelText = ReadText(tables / "Level.json");
    const auto roleText = ReadText(tables / "Role.json");
    if (!levelText || !roleText) {
        engine::Log::ErrorF("--rate-levels: cannot read the Level and Role tables in {}", tables.string());
        return 2;
    }
    try {
        m_levels = game::ConfigMng::Parse<game::LevelConfig>(*levelText);
        m_roles = game::ConfigMng::Parse<game::RoleConfig>(*roleText);
    } catch (const game::ConfigError& e) {
        engine::Log::ErrorF("--rate-levels: the tables in {} cannot be read: {}", tables.string(), e.what());
        return 2;
    }
    const auto range =
        host::CheckLevelRange(m_options.levels, static_cast<int>(m_levels.size()), "--rate-levels");
    if (!range) return 2;
    m_range = *range;
    if (m_options.attempts < 1) {
        engine::Log::ErrorF("--attempts {}: at least one attempt a level", m_options.attempts);
        return 2;
    }
    m_work = engine::DataFolder::MakeTemporary();
    if (!m_work) return 1;  // said why
    m_jobs = m_options.jobs > 0 ? m_options.jobs : host::DefaultParallelRuns();
    return std::nullopt;
}

void Rating::QueueFirstGames(Batch& first) {
    const fs::path solutions = SolutionsFolder(m_options, *m_assets);
    for (int level = m_range.first; level <= m_range.second; ++level) {
        auto record = m_levels.find(level);
        // A level number absent from the table gets no row, so a row's index cannot be worked out
        // from its level; that is why each Game carries it.
        if (record == m_levels.end()) continue;
        m_stages.push_back(GeometryOf(static_cast<const game::LevelConfig&>(*record->second), m_roles,
                                      *m_assets / "Resources"));
        m_rows.push_back(LevelRatingRow{});
        m_rows.back().level = level;
        const size_t row = m_rows.size() - 1;
        const auto lvl = static_cast<uint64_t>(level);
        for (int i = 0; i < m_options.attempts; ++i) {
            // The families take turns, which spreads the attempts evenly. With 200 attempts and
            // twelve families, the first eight get 17 each and the last four 16.
            const AttemptFamily family = kAttemptFamilies[static_cast<size_t>(i) % kAttemptFamilies.size()];
            // The same seed shapes the strokes and is handed to the game, so one number settles
            // both halves of an attempt. It depends on the level and attempt alone, not on which
            // other levels are in the range.
            const uint64_t seed = Mix(m_run.seed, lvl, static_cast<uint64_t>(i));
            const Game game{level, row, Play::Family, family,
                            fmt::format("level-{}-{}-{}", level, i, FamilyName(family))};
            first.Add(game,
                      AttemptReplay(MakeAttempt(family, m_stages.back(), seed),
                                    fmt::format("level {}, attempt {}: {}", level, i, FamilyName(family))),
                      seed);
        }
        const auto solution = ReadText(solutions / fmt::format("level-{}.replay", level));
        // Without a bundled solution the level has no shifted plays either, but its family
        // attempts are already queued.
        if (!solution) continue;
        const uint64_t solutionSeed = Mix(m_run.seed, lvl, kStreamOf[1]);
        first.Add(Game{level, row, Play::Solution, AttemptFamily::Scribble,
                       fmt::format("level-{}-solution", level)},
                  *solution, solutionSeed);
        engine::Random shifts(Mix(m_run.seed, lvl, kStreamOf[2]));
        for (int i = 0; i < m_options.shifts; ++i)
            first.Add(Game{level, row, Play::Shifted, AttemptFamily::Scribble,
                           fmt::format("level-{}-shift-{}", level, i)},
                      ShiftedReplay(*solution, shifts, kShiftReach),
                      Mix(m_run.seed, lvl, kStreamOf[2] + 1 + i));
    }
}

// Tells two failures apart: an exception here ends the rating, while single runs that go wrong
// come back as outcomes that are not ok and are counted in m_failed.
std::optional<std::vector<Outcome>> Rating::RunBatch(Batch& batch, std::string_view what) {
    try {
        return batch.Run(what, m_progress, m_failed);
    } catch (const std::exception& e) {
        engine::Log::ErrorF("--rate-levels: {}", e.what());
        return std::nullopt;
    }
}

void Rating::TallyFirstGames(const Batch& first, const std::vector<Outcome>& outcomes) {
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Game& game = first.Games()[i];
        const Outcome& o = outcomes[i];
        // Failed runs are left out of the attempts as well as the wins, so they do not pull a
        // share down: 17 games with 1 failed and 4 won make 4 of 16, or 25%.
        if (!o.ok) continue;
        LevelRatingRow& row = m_rows[game.row];
        // Counted for every kind of play, the solution included, but only when the game was lost.
        if (o.silentWind && !o.won) ++row.silentWindKills;
        switch (game.play) {
            case Play::Family: {
                const size_t f = static_cast<size_t>(game.family);
                ++row.attempts[f];
                if (o.won) ++row.won[f];
                if (o.won) m_keep.push_back(game.name);
                break;
            }
            case Play::Solution:
                // A solution that loses has no meaningful time here; the negative value is shown
                // as "-" in the table and the CSV.
                row.deadTime = o.won ? o.dead : -1.0;
                break;
            case Play::Shifted:
                ++row.shifts;
                if (o.won) ++row.shiftsWon;
                break;
            // Search games are tallied by Search itself, which also has their shapes.
            case Play::Search:
                break;
        }
    }
}

bool Rating::Search() {
    std::vector<LocalSearch> searches;
    for (size_t r = 0; r < m_rows.size(); ++r)
        searches.emplace_back(m_stages[r],
                              Mix(m_run.seed, static_cast<uint64_t>(m_rows[r].level), kStreamOf[3]),
                              m_options.searchGames);
    // Games played so far for each row. The count runs on over the rounds, which keeps file names
    // and seeds from repeating.
    std::vector<int> games(m_rows.size(), 0);
    for (int round = 0;; ++round) {
        // A fresh batch each round, because Run plays everything its batch holds and would repeat
        // earlier games.
        Batch batch = NewBatch();
        // The row and shape of each game, in step with the batch: shapes[i] is what game i played.
        std::vector<std::pair<size_t, Shape>> shapes;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            if (searches[r].Done()) continue;
            for (Shape& shape : searches[r].Next(kSearchBatch)) {
                const int index = games[r]++;
                const std::string name = fmt::format("level-{}-search-{}", m_rows[r].level, index);
                batch.Add(Game{m_rows[r].level, r, Play::Search, AttemptFamily::Scribble, name},
                          AttemptReplay(searches[r].StrokesOf(shape),
                                        fmt::format("level {}, search game {}", m_rows[r].level, index)),
                          Mix(m_run.seed, static_cast<uint64_t>(m_rows[r].level), kStreamOf[3] + 1 + index));
                // The shape is moved away last, after its strokes have been written into the
                // replay.
                shapes.emplace_back(r, std::move(shape));
            }
        }
        // The way out of the loop: no search offered another shape, so there is nothing to run.
        if (shapes.empty()) break;
        const auto results = RunBatch(batch, fmt::format("search round {}", round + 1));
        if (!results) return false;
        for (size_t i = 0; i < results->size(); ++i) {
            const auto& [r, shape] = shapes[i];
            const Outcome& o = (*results)[i];
            // A game that failed tells nothing about its shape, so the search is not given it as a
            // loss. Its index stays used.
            if (!o.ok) continue;
            if (o.silentWind && !o.won) ++m_rows[r].silentWindKills;
            // Must be read before Report, which may record the first win. It lets the condition
            // below keep the replay of a level's first win and of each win that becomes the
            // simplest, rather than every win the search finds.
            const bool hadWin = searches[r].Simplest().has_value();
            searches[r].Report(shape, o.won, o.time);
            if (o.won && (!hadWin || searches[r].Simplest() == shape))
                m_keep.push_back(batch.Games()[i].name);
        }
    }
    TakeSearchResults(searches);
    return true;
}

void Rating::TakeSearchResults(const std::vector<LocalSearch>& searches) {
    for (size_t r = 0; r < m_rows.size(); ++r) {
        // A negative number stands for no win within the budget; the table then shows the budget
        // instead, such as ">32".
        m_rows[r].searchGames = searches[r].FirstWin();
        m_rows[r].searchBudget = searches[r].Budget();
        // A search without a win leaves both fields at their defaults, and 0 strokes is printed as
        // "-".
        if (const auto& simplest = searches[r].Simplest()) {
            m_rows[r].simplestStrokes = static_cast<int>(simplest->size());
            m_rows[r].simplestCorners = CornerCount(*simplest);
        }
    }
}

// The table goes out first, so the results are seen even if a file cannot be written afterwards.
// Each failed write returns before the work folder is removed, so the replays and run output
// survive it.
int Rating::Report(std::ostream& out) {
    out << RatingTable(m_rows) << RatingVerdicts(m_rows);
    out.flush();
    const fs::path outDir = m_options.out.empty() ? fs::path(".") : fs::path(m_options.out);
    std::error_code made;
    fs::create_directories(outDir, made);
    const fs::path csv = outDir / "level-ratings.csv";
    // Put in place only once whole: a full or read-only disk leaves no file (and a table from an
    // earlier run is not passed off as this one's), and the error says why.
    std::string csvError;
    if (!engine::OutputFile::WriteWhole(csv, RatingCsv(m_rows), &csvError)) {
        engine::Log::ErrorF("--rate-levels: {}", csvError);
        return 1;
    }
    if (!WriteRatingPlot(m_rows, outDir / "level-ratings.png")) return 1;
    if (!KeepWins(outDir)) return 1;
    std::error_code ignored;
    // KeepWins copies out of this folder, so it has to be done by now.
    if (m_failed == 0) fs::remove_all(*m_work, ignored);
    if (m_failed > 0) {
        engine::Log::ErrorF("--rate-levels: {} runs failed; their files are kept in {}", m_failed,
                            m_work->string());
        return 1;
    }
    return 0;
}

// A designer's starting points: every stroke that won, as a replay to play or to edit.
bool Rating::KeepWins(const fs::path& outDir) {
    // Having nothing to copy counts as success, and no empty folder is made.
    if (!m_options.keepWins || m_keep.empty()) return true;
    std::error_code made;
    fs::create_directories(outDir / "wins", made);
    for (const std::string& name : m_keep) {
        // A replay of the same name from an earlier rating is replaced; others already in the
        // folder stay. `made` is set anew by each copy, so the check below speaks of this one
        // file.
        fs::copy_file(*m_work / (name + ".replay"), outDir / "wins" / (name + ".replay"),
                      fs::copy_options::overwrite_existing, made);
        if (made) {
            engine::Log::ErrorF("--rate-levels: cannot keep {} in {}: {}", name, (outDir / "wins").string(),
                                made.message());
            return false;
        }
    }
    return true;
}

}  // namespace

// Won games as a fraction of those that gave a result, from 0 to 1. A family with no attempts
// gives 0 rather than a division by zero.
double LevelRatingRow::Share(AttemptFamily family) const {
    const size_t f = static_cast<size_t>(family);
    return attempts[f] == 0 ? 0.0 : static_cast<double>(won[f]) / attempts[f];
}

// The comparison is strict, so on a tie the family earlier in the list wins, and a level that no
// generic family won names the first one, with whatever share it has. Families that are not
// generic are passed over in the loop.
AttemptFamily LevelRatingRow::Best() const {
    AttemptFamily best = kAttemptFamilies[0];
    for (AttemptFamily f : kAttemptFamilies)
        if (IsGeneric(f) && Share(f) > Share(best)) best = f;
    return best;
}

std::string RatingTable(const std::vector<LevelRatingRow>& rows) {
    std::string out = fmt::format("{:>5} {:>8}", "level", "attempts");
    for (AttemptFamily f : kAttemptFamilies) out += fmt::format(" {:>8}", FamilyName(f));
    out += fmt::format(" {:>8} {:>7} {:>8} {:>8} {:>6}\n", "best", "search", "simplest", "shifted", "dead");
    for (const LevelRatingRow& row : rows) {
        // Counts finished family attempts only; search, solution and shifted games are not in it.
        int total = 0;
        for (int a : row.attempts) total += a;
        out += fmt::format("{:>5} {:>8}", row.level, total);
        for (AttemptFamily f : kAttemptFamilies) out += fmt::format(" {:>7.0f}%", 100.0 * row.Share(f));
        // Missing values are turned into text first so that the columns stay aligned. "1/4" under
        // simplest means one stroke with four corners.
        out += fmt::format(
            " {:>8} {:>7} {:>8} {:>7.0f}% {:>6}\n", FamilyName(row.Best()),
            row.searchGames < 0 ? fmt::format(">{}", row.searchBudget) : std::to_string(row.searchGames),
            row.simplestStrokes == 0 ? std::string("-")
                                     : fmt::format("{}/{}", row.simplestStrokes, row.simplestCorners),
            100.0 * row.Tolerance(),
            row.deadTime < 0 ? std::string("-") : fmt::format("{:.1f}s", row.deadTime));
    }
    return out;
}

// The same rows for other programs to read: shares are fractions (0.250 where the table says 25%),
// and a search without a win is "none" with its budget in a column of its own. The header and the
// row format list the columns separately, so a new one must go into both at the same place.
std::string RatingCsv(const std::vector<LevelRatingRow>& rows) {
    std::string out = "level";
    for (AttemptFamily f : kAttemptFamilies) out += fmt::format(",{}", FamilyName(f));
    out +=
        ",attempts,best,best_share,search_games,search_budget,simplest,tolerance,dead_time,silent_wind_"
        "kills\n";
    for (const LevelRatingRow& row : rows) {
        int total = 0;
        for (int a : row.attempts) total += a;
        out += std::to_string(row.level);
        for (AttemptFamily f : kAttemptFamilies) out += fmt::format(",{:.3f}", row.Share(f));
        out += fmt::format(
            ",{},{},{:.3f},{},{},{},{:.3f},{},{}\n", total, FamilyName(row.Best()), row.BestShare(),
            row.searchGames < 0 ? std::string("none") : std::to_string(row.searchGames), row.searchBudget,
            row.simplestStrokes == 0 ? std::string("-")
                                     : fmt::format("{}/{}", row.simplestStrokes, row.simplestCorners),
            row.Tolerance(), row.deadTime < 0 ? std::string("-") : fmt::format("{:.2f}", row.deadTime),
            row.silentWindKills);
    }
    return out;
}

int RateLevels(const host::HostOptions& run, const ToolOptions& options, std::ostream& out) {
    Rating rating(run, options);
    if (const auto status = rating.Prepare()) return *status;
    // This batch has to live until the tally, which looks up each outcome's game in it.
    Batch first = rating.NewBatch();
    rating.QueueFirstGames(first);
    const auto outcomes = rating.RunFirstGames(first);
    if (!outcomes) return 1;
    rating.TallyFirstGames(first, *outcomes);
    // Runs even when some first games failed; only runs that could not be started stop the rating
    // early, and then no table is written.
    if (!rating.Search()) return 1;
    return rating.Report(out);
}

}  // namespace tools
