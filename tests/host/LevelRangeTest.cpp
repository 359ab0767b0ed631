// A tool run's --levels checked against the Level table it finds: the rows counted without
// building them, and a table that cannot be read named with its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/core/Log.h"
#include "host/LevelRange.h"

namespace {

namespace fs = std::filesystem;

struct TableCase {
    const char* name;
    const char* table;  // nullptr: no table at all
    const char* levels;
    std::optional<std::pair<int, int>> range;
    const char* error;  // part of the one error line, when the range is refused
};
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelRangeFromTable : public ::testing::TestWithParam<TableCase> {
protected:
    void SetUp() override {
        m_assets = fs::path(testing::TempDir()) / ("inkguard-range-" + std::to_string(getpid()));
        fs::create_directories(m_assets / "Resources" / "ConfigJson");
    }
    void TearDown() override { fs::remove_all(m_assets); }
    fs::path m_assets;
};

TEST_P(LevelRangeFromTable, CountsRowsAndNamesWhatIsWrong) {
    const TableCase& c = GetParam();
    if (c.table) std::ofstream(m_assets / "Resources" / "ConfigJson" / "Level.json") << c.table;
    engine::LogCapture log;
    EXPECT_EQ(host::ReadLevelRange(m_assets, c.levels, "--tool"), c.range);
    if (c.error) {
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors().front().find(c.error), std::string::npos) << log.Errors().front();
        EXPECT_NE(log.Errors().front().find("--tool"), std::string::npos) << "names the tool";
    } else {
        EXPECT_TRUE(log.Errors().empty());
    }
}

// Rows are counted at the top level only: a row's own lists and objects are not rows.
constexpr const char* kThreeRows =
    R"([{"id": 1, "helpPath": [[0, 1], [2, 3]]}, {"id": 2, "a": {"b": [1]}}, {"id": 3}])";

INSTANTIATE_TEST_SUITE_P(
    Tables, LevelRangeFromTable,
    ::testing::Values(TableCase{"AllOfThem", kThreeRows, "", std::pair{1, 3}, nullptr},
                      TableCase{"OneLevel", kThreeRows, "2", std::pair{2, 2}, nullptr},
                      TableCase{"PastTheLastRow", kThreeRows, "2-4", std::nullopt, "levels 1 to 3"},
                      TableCase{"NoTable", nullptr, "1", std::nullopt, "cannot read the Level table"},
                      TableCase{"CutShort", R"([{"id": 1}, {"id": )", "1", std::nullopt, "cannot be read: "},
                      TableCase{"NotAList", R"({"id": 1})", "1", std::nullopt, "it is not a list of rows"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
