// Counting a table's rows by its brackets: the count a parse would give for a sound array, no
// count for text that is not one closed array, and the bundled Level table's own rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "host/LevelRange.h"

namespace {

struct Case {
    const char* json;
    std::optional<int> count;
};

TEST(CountArrayElements, CountsTheOuterArraysElementsOnly) {
    const Case cases[] = {
        {"[]", 0},
        {"  [ \n ]  ", 0},
        {"[1]", 1},
        {R"([{"a": [1, 2, 3]}, {"b": {"c": [4, 5]}}])", 2},
        {R"([{"name": "a, b ] } ["}, "x"])", 2},               // brackets and commas inside strings
        {R"([{"name": "say \"hi\", ]"}, 3, null, true])", 4},  // escaped quotes
        {R"(["back\\", 2])", 2},                               // an escaped backslash ends the string
        {"[[], {}, [[]]]", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(host::CountArrayElements(c.json), c.count) << c.json;
}

TEST(CountArrayElements, TextThatIsNotOneClosedArrayHasNoCount) {
    for (const char* json : {"", "   ", "{}", "12", "[1, 2", R"([{"a": 1])", R"(["open])", "[1]]", "[1] [2]",
                             "[1,,2]", "[,1]", "[1] x"})
        EXPECT_EQ(host::CountArrayElements(json), std::nullopt) << json;
}

TEST(CountArrayElements, TheBundledLevelTableCountsAsItsParsedRows) {
    const std::filesystem::path file =
        std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/ConfigJson/Level.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    ASSERT_TRUE(in) << file;
    const auto rows = game::ConfigMng::Parse<game::LevelConfig>(json.str()).size();
    ASSERT_GT(rows, 0u);
    EXPECT_EQ(host::CountArrayElements(json.view()), std::optional(static_cast<int>(rows)));
    EXPECT_TRUE(host::LevelInTable(INKGUARD_ASSETS_DIR, static_cast<int>(rows)));
    EXPECT_FALSE(host::LevelInTable(INKGUARD_ASSETS_DIR, static_cast<int>(rows) + 1));
}

}  // namespace
