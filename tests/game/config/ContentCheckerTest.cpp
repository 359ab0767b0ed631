/*
 * Tests the content checker by writing Level and Role tables into a temporary folder, running
 * CheckContent over it and comparing the printed lines in order. The status is 0 when nothing is
 * printed, 1 when faults are listed and 2 when the check could not run. Several tests take one
 * faultless level and a shared role table and change a single thing, so the expected lines show
 * what that change alone causes. The wording and the order of the lines are both part of what is
 * tested.
 */
#include "config/ContentChecker.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The roles that the levels below refer to. Their gongNeng values matter: 2010 is a balloon (10),
// 2011 has 7, which a balloon cannot carry, and the cannon 2003 (6) needs its shell 3001 to exist.
const char* kRoles = R"([
  {"id": 1001, "resource": "Prefabs/NPC/hero", "gongNeng": 0},
  {"id": 2001, "resource": "Prefabs/NPC/mutou", "gongNeng": 0, "haveRigidbody2D": 1},
  {"id": 2003, "resource": "Prefabs/NPC/cannon", "gongNeng": 6, "bullteId": 3001, "force": 200.0},
  {"id": 2010, "resource": "Prefabs/NPC/balloon", "gongNeng": 10},
  {"id": 2011, "resource": "Prefabs/NPC/wind", "gongNeng": 7},
  {"id": 3001, "resource": "Prefabs/Bullet/paodan", "gongNeng": 0, "hitEffect": "Prefabs/Particles/boom"},
  {"id": 4001, "resource": "Prefabs/NPC/teacher", "gongNeng": 0}
])";

// One row without the surrounding brackets, so tests can edit it and wrap it themselves. Its two
// NPCs need two entries each in the positions, rotations and scales. The single balloon, role
// 2010, matches the single entry of balloons, which names NPC index 0, role 2001. The third number
// of teachingPos is a role id written as a float, 4001.0.
const char* kGoodLevel = R"({"id": 1, "time": 8, "par": 1, "playerPos": [0.0, -0.6], "npcs": [2001, 2010],
  "npcPositions": [[0.0, 3.0, 0.0], [0.5, 1.0, 0.0]], "npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0]],
  "npcSclaes": [[1.0, 1.0, 1.0], [1.0, 1.0, 1.0]], "balloons": [0], "teachingPos": [1.0, 1.0, 4001.0],
  "helpPos": [0.0, 1.0, 0.0]})";

class ContentCheckerTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test. A parameterized test has a slash in its
        // name, as IsNamedByTheChecker/TimeZero, so its folder is nested; create_directories makes
        // both levels.
        m_dir =
            fs::path(testing::TempDir()) /
            ("inkguard_check_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "ConfigJson");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((m_dir / relative).parent_path());
        std::ofstream(m_dir / relative) << text;
    }
    // Writes both tables, since the check cannot run with one of them absent. A test that cares
    // only for levels leaves the shared roles in place.
    void WriteTables(const std::string& levels, const std::string& roles = kRoles) {
        Write("ConfigJson/Level.json", levels);
        Write("ConfigJson/Role.json", roles);
    }

    // Runs the checker, compares its status and returns the output split into lines. The status
    // check is an EXPECT, because ASSERT cannot be used in a function that returns a value; the
    // lines are then still compared, which helps to explain a wrong status.
    std::vector<std::string> Check(int expectedStatus) {
        std::ostringstream out;
        EXPECT_EQ(CheckContent(m_dir.string(), out), expectedStatus);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path m_dir;
};

// Runs over the tables and templates that ship with the game, so a fault added to the content
// fails this test. The output is compared as well as the status, and on a mismatch it lists the
// faults.
TEST_F(ContentCheckerTest, PackagedContentIsClean) {
    std::ostringstream out;
    EXPECT_EQ(CheckContent(std::string(INKGUARD_ASSETS_DIR) + "/Resources", out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(ContentCheckerTest, CleanTablesPrintNothing) {
    WriteTables(std::string("[") + kGoodLevel + "]");
    EXPECT_EQ(Check(0), std::vector<std::string>{});
}

TEST_F(ContentCheckerTest, CannotRunWithoutTheFolderOrATable) {
    std::ostringstream out;
    // Status 2 covers both an absent folder and, below, an absent table. It differs from 1 so that
    // a caller can tell content with faults from content that was not checked.
    EXPECT_EQ(CheckContent((m_dir / "nowhere").string(), out), 2);
    EXPECT_NE(out.str().find("is not a folder"), std::string::npos);
    // With Role absent, nothing is said about the empty Level table: the only line names the
    // missing table and the three file names that were tried, in order.
    Write("ConfigJson/Level.json", "[]");
    EXPECT_EQ(Check(2),
              std::vector<std::string>{"cannot check content: Role is missing (looked for "
                                       "ConfigJson/Role, ConfigJson/Role.json, ConfigJson/Role.txt)"});
}

// The checker reads what the game would: a table file without an extension (a designer's copy in
// the working directory) comes before the .json one, and its faults carry its own name.
TEST_F(ContentCheckerTest, ChecksTheFileTheGameWouldLoadUnderItsName) {
    WriteTables(std::string("[") + kGoodLevel + "]");
    std::string copy = kGoodLevel;
    // The searched text is 9 characters long, so exactly the key, the colon and the 8 are
    // replaced, and the time becomes a float.
    copy.replace(copy.find("\"time\": 8"), 9, "\"time\": 8.0");
    // The faulty copy has no extension and stands beside the valid Level.json. The expected line
    // starts with Level and not Level.json, which shows which of the two was read.
    Write("ConfigJson/Level", "[" + copy + "]");
    EXPECT_EQ(Check(1),
              std::vector<std::string>{R"(Level: row [0] (id 1), key "time": written as float, but the )"
                                       R"(game reads int (time字段错误); write whole numbers without a )"
                                       R"(fraction, as 5)"});
    // With the copy gone the .json file is read again, and it has no fault.
    fs::remove(m_dir / "ConfigJson" / "Level");
    EXPECT_EQ(Check(0), std::vector<std::string>{});
}

TEST_F(ContentCheckerTest, ListsEveryFaultOfADamagedLevel) {
    // Two rows with many faults at once. The array of three NPCs has only two positions, yet no
    // line speaks of that: npcPositions already failed on its kind, because the leading 0 makes it
    // an int[][] and 1.5 does not fit. Likewise 8.0 for time is reported as a kind and not checked
    // again as a range.
    WriteTables(R"([
      {"id": 1, "time": 8.0, "playerPos": [0.0], "npcs": [2001, 9999, 2011],
       "npcPositions": [[0, 1.5, 0.0], [0.0, 1.0, 0.0]], "npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0], [0.0, 0.0, 0.0]],
       "balloons": [5, 2], "teachingPos": [1.0, 1.0, 4002.0], "helpPos": [0.0, 1.0, 0.0], "reward": "ten", "par": 0},
      {"id": 3, "npcs": [], "playerPos": [0.0, 0.0], "helpPos": [0.0, 0.0, 0.0]}
    ])");
    // The order goes by kind of check before it goes by row: arrays whose element kind is mixed or
    // unknown, then kinds the game does not read, then level ids over the whole table, then the
    // values of each row. For the ids, two rows allow 1..2, so id 3 gives two lines, one for being
    // outside and one for the gap at 2. For the balloons, none of the NPCs has gongNeng 10, index
    // 5 is past the three entries, and index 2 is role 2011 with gongNeng 7.
    EXPECT_EQ(
        Check(1),
        (std::vector<std::string>{
            R"(Level.json: row [0] (id 1), key "npcPositions": element [0][1] (1.5) is not an int; the first element makes this an int[][])",
            R"(Level.json: row [1] (id 3), key "npcs": an empty array: its element kind cannot be told)",
            R"(Level.json: row [0] (id 1), key "time": written as float, but the game reads int (time字段错误); write whole numbers without a fraction, as 5)",
            R"(Level.json: row [0] (id 1), key "reward": written as string, but the game reads int (reward字段错误))",
            R"(Level.json: row [1] (id 3), key "id": level id 3 is outside 1..2: level ids must run from 1 to the number of levels)",
            R"(Level.json: key "id": no row has level id 2; level ids must run from 1 to 2)",
            R"(Level.json: row [0] (id 1), key "npcs": entry [1] names role 9999, which Role.json lacks)",
            R"(Level.json: row [0] (id 1), key "npcRotations": entry [1] has 2 numbers; it needs x, y and z)",
            R"(Level.json: row [0] (id 1), key "npcSclaes": the required key is missing)",
            R"(Level.json: row [0] (id 1), key "par": is 0; a win takes at least one stroke)",
            R"(Level.json: row [0] (id 1), key "playerPos": has 1 numbers; it needs x and y)",
            R"(Level.json: row [0] (id 1), key "teachingPos": entry [2] names role 4002, which Role.json lacks)",
            R"(Level.json: row [0] (id 1), key "balloons": has 2 entries, but the level has only 0 balloons (roles with gongNeng 10))",
            R"(Level.json: row [0] (id 1), key "balloons": entry [0] names NPC index 5, but "npcs" has 3 entries)",
            R"(Level.json: row [0] (id 1), key "balloons": entry [1] names NPC 2 (role 2011), whose gongNeng 7 a balloon cannot carry)",
            R"(Level.json: row [1] (id 3), key "npcPositions": the required key is missing)",
            R"(Level.json: row [1] (id 3), key "npcRotations": the required key is missing)",
            R"(Level.json: row [1] (id 3), key "npcSclaes": the required key is missing)",
            R"(Level.json: row [1] (id 3), key "par": the required key is missing (the stroke count of the level's solution))",
            R"(Level.json: row [1] (id 3), key "time": the required key is missing: a level lasts 1 to 120 seconds)",
        }));
}

TEST_F(ContentCheckerTest, KnowsTheKeyThatOpensALevelWithItsWholeHint) {
    const std::string level = kGoodLevel;
    // Cuts the closing brace off the good level, appends the key with the given value and closes
    // the row again. The value goes in as raw JSON, so a string must bring its own quotes, as the
    // last case does.
    const auto with = [&level](const std::string& value) {
        return level.substr(0, level.size() - 1) + ", \"helpWhole\": " + value + "}";
    };
    WriteTables("[" + with("1") + "]");
    EXPECT_EQ(Check(0), std::vector<std::string>{});
    WriteTables("[" + with("0") + "]");
    EXPECT_EQ(Check(0), std::vector<std::string>{});
    WriteTables("[" + with("2") + "]");
    EXPECT_EQ(Check(1),
              std::vector<std::string>{R"(Level.json: row [0] (id 1), key "helpWhole": is 2; write 1 )"
                                       R"(to open the level with its whole hint stroke, or 0)"});
    // A wrong kind gives only the kind line; the advice about 1 or 0 belongs to numbers of the
    // right kind.
    WriteTables("[" + with("\"yes\"") + "]");
    EXPECT_EQ(Check(1), std::vector<std::string>{R"(Level.json: row [0] (id 1), key "helpWhole": written as )"
                                                 R"(string, but the game reads int (helpWhole字段错误))"});
}

TEST_F(ContentCheckerTest, AWalkerTurnedRoundAboutYIsAFaultAStandingGunnerIsNot) {
    // Three roles that separate standing from walking. Gunner 2100 has one time and stands; gunner
    // 2101 has three times and counts as a walker; axeman 2110 has gongNeng 2, with one name for
    // each of its three times.
    const std::string roles = R"([
      {"id": 1001, "resource": "Prefabs/NPC/hero", "gongNeng": 0},
      {"id": 2100, "resource": "Prefabs/NPC/gunner", "gongNeng": 1, "times": [2.0]},
      {"id": 2101, "resource": "Prefabs/NPC/gunner", "gongNeng": 1, "times": [0.8, 1.2, 0.6]},
      {"id": 2110, "resource": "Prefabs/NPC/axeman", "gongNeng": 2, "times": [1.0, 6.0, 1.0], "nextAnimatorName": "stand|run|attack"}
    ])";
    struct Case {
        int role;
        float turnY;
        bool fault;
    };
    // Half a turn either way is a fault for a walker, while 0, a tilt of 30 and a full turn of 360
    // are not. The standing gunner may be turned by 180, which shows that the rule depends on the
    // role and not on the angle alone.
    for (const Case c : {Case{2100, 180.0f, false}, Case{2101, 180.0f, true}, Case{2101, -180.0f, true},
                         Case{2101, 0.0f, false}, Case{2101, 30.0f, false}, Case{2110, 180.0f, true},
                         Case{2110, 360.0f, false}}) {
        // The doubled braces become single ones after formatting, and the angle is written with
        // one decimal, so 180 appears as 180.0 like its neighbours. The row leaves out balloons
        // and teachingPos, and the cases without a fault show that both are optional.
        WriteTables(fmt::format(R"([{{"id": 1, "time": 8, "playerPos": [0.0, -0.6], "npcs": [{}],
          "npcPositions": [[1.0, 0.0, 0.0]], "npcRotations": [[0.0, {:.1f}, 0.0]], "npcSclaes": [[1.0, 1.0, 1.0]],
          "helpPos": [0.0, 1.0, 0.0], "par": 1}}])",
                                c.role, c.turnY),
                    roles);
        const std::vector<std::string> lines = Check(c.fault ? 1 : 0);
        if (c.fault) {
            // An assertion that stops the test, because the line is then read by index and an
            // empty list would be accessed out of bounds.
            ASSERT_EQ(lines.size(), 1u) << c.role << " turned " << c.turnY;
            EXPECT_EQ(lines[0],
                      fmt::format(R"(Level.json: row [0] (id 1), key "npcRotations": entry [0] turns the )"
                                  R"(walker (role {}) round about y; it faces where it walks and the hero )"
                                  R"(by itself, and the turn reverses both)",
                                  c.role));
        } else {
            EXPECT_TRUE(lines.empty())
                << c.role << " turned " << c.turnY << ": " << (lines.empty() ? "" : lines[0]);
        }
    }
}

TEST_F(ContentCheckerTest, ReportsRoleFaultsAndSyntaxErrors) {
    // The level stays valid, since roles 2001, 2010 and 4001 all still exist, so every line comes
    // from the Role table. Row 4 and row 9 have no fault of their own: a gunner with one time and
    // no animator names is accepted.
    WriteTables(std::string("[") + kGoodLevel + "]", R"([
      {"id": 1001, "resource": "Prefabs/NPC/hero"},
      {"id": 2001, "resource": "", "gongNeng": 0},
      {"id": 2003, "resource": "Prefabs/NPC/cannon", "gongNeng": 6},
      {"id": 2004, "resource": "Prefabs/NPC/cannon", "gongNeng": 1, "bullteId": 3002, "force": 5},
      {"id": 2010, "resource": "Prefabs/NPC/balloon", "gongNeng": 10},
      {"id": 4001, "resource": "Prefabs/NPC/teacher", "isKinematic": 1},
      {"id": 4001, "resource": "Prefabs/NPC/teacher"},
      {"id": 2110, "resource": "Prefabs/NPC/M_Axeman", "gongNeng": 2, "nextAnimatorName": "stand|run", "times": [1.0, 2.0, 1.0]},
      {"id": 2111, "resource": "Prefabs/NPC/M_Axeman", "gongNeng": 2, "nextAnimatorName": "stand"},
      {"id": 2112, "resource": "Prefabs/NPC/M_Shooter", "gongNeng": 1, "times": [2.0]}
    ])");
    // The duplicate id comes first, then the wrong kinds, then the remaining faults in row order.
    // Row 3 appears in both later groups: its force is an int, its shell 3002 does not exist and
    // it has no times. Row 7 has three times but only two names, so the counts disagree; row 8 has
    // names but no times at all.
    EXPECT_EQ(
        Check(1),
        (std::vector<std::string>{
            R"(Role.json: row [6] (id 4001), key "id": id 4001 is already used by row [5])",
            R"(Role.json: row [3] (id 2004), key "force": written as int, but the game reads float (force字段错误); write the first number with a fraction, as 5.0)",
            R"(Role.json: row [5] (id 4001), key "isKinematic": written as int, but the game reads bool (isKinematic字段错误))",
            R"(Role.json: row [1] (id 2001), key "resource": the role has no template path)",
            R"(Role.json: row [2] (id 2003), key "bullteId": a cannon (gongNeng 6) needs the role id of its shell)",
            R"(Role.json: row [3] (id 2004), key "bullteId": the key names role 3002, which Role.json lacks)",
            R"(Role.json: row [3] (id 2004), key "times": a gunner (gongNeng 1) needs at least one time: its course starts with it)",
            R"(Role.json: row [7] (id 2110), key "nextAnimatorName": a walker (gongNeng 2) names each of its 3 steps, separated by "|")",
            R"(Role.json: row [8] (id 2111), key "times": a walker (gongNeng 2) needs the times of its steps)",
        }));

    WriteTables("[\n  {\"id\": 1\n  {\"id\": 2}\n]");
    EXPECT_EQ(Check(1), (std::vector<std::string>{
                            "Level.json: JSON parse error at line 3, column 3: syntax error while parsing "
                            "object - unexpected '{'; "
                            "expected '}' (inside row [0])",
                        }));
}

TEST_F(ContentCheckerTest, ChecksTemplatePathsWhenTemplatesExist) {
    // Only paths are in doubt here. The first check prints nothing even for the path that climbs
    // out of the folder, because there are no templates to compare with; the second check differs
    // only in the two files written in between.
    WriteTables(std::string("[") + kGoodLevel + "]", R"([
      {"id": 1001, "resource": "Prefabs/NPC/hero"},
      {"id": 2001, "resource": "Prefabs/NPC/mutou", "hitEffect": "Prefabs/Particles/blood"},
      {"id": 2010, "resource": "../../outside", "gongNeng": 10},
      {"id": 4001, "resource": "Prefabs/NPC/teacher"}
    ])");
    EXPECT_EQ(Check(0), std::vector<std::string>{});  // no Prefabs folder: paths are not checked yet
    Write("Prefabs/NPC/hero.json", "{}");
    Write("Prefabs/NPC/teacher.json", "{}");
    // One template is enough to make the Prefabs folder exist, and from then on every path counts.
    // Hero and teacher were written and pass; the other roles give one line for each key, and a
    // path leaving the folder is refused for its form and not as a missing file.
    EXPECT_EQ(
        Check(1),
        (std::vector<std::string>{
            R"(Role.json: row [1] (id 2001), key "resource": "Prefabs/NPC/mutou" names no template (Prefabs/NPC/mutou.json is missing))",
            R"(Role.json: row [1] (id 2001), key "hitEffect": "Prefabs/Particles/blood" names no template (Prefabs/Particles/blood.json is missing))",
            R"(Role.json: row [2] (id 2010), key "resource": "../../outside" is not a path inside the resources folder)",
        }));
}

// A number that sets a size, a count, a position or a time, out of what the set-up can build: the
// checker names it (and the game refuses the level with the same words).
struct BoundCase {
    const char* name;
    bool role;         // the change is to the Role table, else to the good level
    std::string from;  // text replaced in the table
    std::string to;
    std::vector<std::string> lines;
};

// Lets GoogleTest print the case name in its messages instead of the raw bytes of the struct.
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

// Replaces the first occurrence only. If the text to replace is not there the test fails and names
// it, so a case that no longer matches the shared tables is noticed and is not mistaken for a
// checker that stayed silent.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Joins the folder and helpers of ContentCheckerTest with a parameter; that fixture has no
// parameter of its own, hence the separate interface.
class OutOfBounds : public ContentCheckerTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(OutOfBounds, IsNamedByTheChecker) {
    const BoundCase& c = GetParam();
    const std::string level = std::string("[") + kGoodLevel + "]";
    if (c.role)
        WriteTables(level, Replaced(kRoles, c.from, c.to));
    else
        WriteTables(Replaced(level, c.from, c.to));
    // The whole output is compared, so a single bad number must not set off further lines from
    // other checks.
    EXPECT_EQ(Check(1), c.lines);
}

// The common start of the Level lines below, ending in a comma and a space so that the key can
// follow directly.
const std::string kRow = R"(Level.json: row [0] (id 1), )";
// Serves both as the text to find and as the beginning of its replacement, so Help() adds a
// helpPath after helpPos and leaves the rest of the row alone.
const char* kHelp = R"("helpPos": [0.0, 1.0, 0.0])";
std::string Help(const std::string& path) {
    return std::string(kHelp) + R"(, "helpPath": )" + path;
}
// Builds n corners whose x alternates between 0 and 1 at height 0.5; n = 3 gives [[0.0, 0.5],
// [1.0, 0.5], [0.0, 0.5]]. Each leg is 1 unit long and inside the stage, so only the number of
// corners can be at fault.
std::string ManyCorners(int n) {
    std::string path = "[";
    for (int i = 0; i < n; ++i) path += (i ? ", " : "") + fmt::format("[{}.0, 0.5]", i % 2);
    return path + "]";
}

// Values are chosen to break one rule each. The hint from -90 to 90 stays inside -100..100 but its
// leg is 180 long; the point at 1000000 gives only the range line and none for its leg; 65 corners
// is one too many. 3e9 does not fit a 32-bit int, so it is refused as an id before any role is
// looked up. A zero scale gives one line for each of its three numbers. Names become test names,
// so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Values, OutOfBounds,
    testing::Values(
        BoundCase{"TimeZero",
                  false,
                  R"("time": 8)",
                  R"("time": 0)",
                  {kRow + R"(key "time": 0 is outside 1..120: a level lasts 1 to 120 seconds)"}},
        BoundCase{"TimeNegative",
                  false,
                  R"("time": 8)",
                  R"("time": -5)",
                  {kRow + R"(key "time": -5 is outside 1..120: a level lasts 1 to 120 seconds)"}},
        BoundCase{"TimeNeverEnds",
                  false,
                  R"("time": 8)",
                  R"("time": 2147483647)",
                  {kRow + R"(key "time": 2147483647 is outside 1..120: a level lasts 1 to 120 seconds)"}},
        BoundCase{"RewardNegative",
                  false,
                  R"("time": 8)",
                  R"("time": 8, "reward": -1000)",
                  {kRow + R"(key "reward": -1000 is outside 0..1000000: a win pays no negative gold)"}},
        BoundCase{"RewardHuge",
                  false,
                  R"("time": 8)",
                  R"("time": 8, "reward": 2147483647)",
                  {kRow + R"(key "reward": 2147483647 is outside 0..1000000: a win pays no negative gold)"}},
        BoundCase{
            "ScalesZero",
            false,
            R"("npcSclaes": [[1.0, 1.0, 1.0])",
            R"("npcSclaes": [[0.0, 0.0, 0.0])",
            {kRow +
                 R"(key "npcSclaes": entry [0][0] (0) is no scale: its size must be 0.01 to 100, either sign)",
             kRow +
                 R"(key "npcSclaes": entry [0][1] (0) is no scale: its size must be 0.01 to 100, either sign)",
             kRow +
                 R"(key "npcSclaes": entry [0][2] (0) is no scale: its size must be 0.01 to 100, either sign)"}},
        BoundCase{"PositionFarAway",
                  false,
                  R"("npcPositions": [[0.0, 3.0, 0.0])",
                  R"("npcPositions": [[1e30, 3.0, 0.0])",
                  {kRow + R"(key "npcPositions": entry [0][0] (1e+30) is outside -100..100)"}},
        BoundCase{"HeroFarAway",
                  false,
                  R"("playerPos": [0.0, -0.6])",
                  R"("playerPos": [0.0, -1000.0])",
                  {kRow + R"(key "playerPos": entry [1] (-1000) is outside -100..100)"}},
        BoundCase{"RotationHuge",
                  false,
                  R"("npcRotations": [[0.0, 0.0, 0.0])",
                  R"("npcRotations": [[0.0, 0.0, 1e20])",
                  {kRow + R"(key "npcRotations": entry [0][2] (1e+20) is outside -3600..3600)"}},
        BoundCase{"TeachingIdBeyondInt",
                  false,
                  "4001.0]",
                  "3e9]",
                  {kRow + R"(key "teachingPos": entry [2] (3000000000) is not a role id)"}},
        BoundCase{
            "HintLegTooLong",
            false,
            kHelp,
            Help("[[-90.0, 0.0], [90.0, 0.0]]"),
            {kRow +
             R"(key "helpPath": the leg from entry [0] to [1] is 180.00 units long; at most 20 are allowed)"}},
        BoundCase{"HintOffTheStage",
                  false,
                  kHelp,
                  Help("[[0.0, 0.0], [1000000.0, 0.0]]"),
                  {kRow + R"(key "helpPath": entry [1][0] (1000000) is outside -100..100)"}},
        BoundCase{"HintTooManyCorners",
                  false,
                  kHelp,
                  Help(ManyCorners(65)),
                  {kRow + R"(key "helpPath": has 65 points; at most 64 are allowed)"}},
        BoundCase{
            "NegativeMass",
            true,
            R"("haveRigidbody2D": 1)",
            R"("haveRigidbody2D": -5)",
            {R"(Role.json: row [1] (id 2001), key "haveRigidbody2D": -5 is outside 0..10000: 0 no body, 1 a mass from the colliders, n a mass of n)"}},
        BoundCase{
            "ForceHuge",
            true,
            R"("force": 200.0)",
            R"("force": 1e30)",
            {R"(Role.json: row [2] (id 2003), key "force": the value (1e+30) is outside -1000000..1000000)"}},
        BoundCase{
            "StepTooLong",
            true,
            R"("haveRigidbody2D": 1)",
            R"("haveRigidbody2D": 1, "times": [1.0, 1e9])",
            {R"(Role.json: row [1] (id 2001), key "times": entry [1] (1000000000) is outside -600..600)"}}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
