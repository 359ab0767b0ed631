/*
 * Covers how JSON table text becomes records keyed by id. Parse skips null rows, converts each
 * member by the way its value is written, and throws ConfigError at the first fault, naming row,
 * id and key where it can. Whether a value suits its key is not judged by Parse but by the getter
 * that reads it. Two array helpers are also tested directly: GetArrayDimension infers depth and
 * element kind, while AnalysisArray converts to a type the caller names.
 */
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"

#include <gtest/gtest.h>

#include <map>

namespace game::test {
namespace {

// Returns the ConfigError text, or a marker that matches no expected message when the table
// parses. Other exception types pass through and fail the test.
std::string ParseError(std::string_view json) {
    try {
        ConfigMng::Parse<LevelConfig>(json);
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "(parsed)";
}

// One member value written in JSON and the record value it must become.
struct MemberCase {
    const char* json;
    RecordValue expected;
};

class MemberValue : public testing::TestWithParam<MemberCase> {};

TEST_P(MemberValue, ConvertsByHowItIsWritten) {
    const MemberCase& c = GetParam();
    ConfigTable table = ConfigMng::Parse<LevelConfig>(std::string("[{\"id\": 1, \"v\": ") + c.json + "}]");
    ASSERT_EQ(table.size(), 1u);
    const RecordValue* value = table.at(1)->Find("v");
    // Even a value that converts to nothing must leave an entry under its key, holding a null
    // RecordValue.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.expected) << "written as " << c.json << ", stored as " << KindName(value->Kind());
}

// A scalar is an int only if written without fraction or exponent and within 32 bits: 2147483647
// fits, 2147483648 becomes null, 5.0 and 1e3 are floats. In an array the first element decides:
// [5, "7"] turns the text into 7, [1.5, 3000000000] takes the big number as a float, and a string
// array keeps 1.50 as written but spells booleans True and False. An empty inner array is accepted
// after a typed first one. Five levels of nesting, or a first element that is null, an object or
// an oversized int, gives null.
INSTANTIATE_TEST_SUITE_P(
    Table, MemberValue,
    testing::Values(
        MemberCase{"5", RecordValue::Of<int32_t>(5)}, MemberCase{"-0", RecordValue::Of<int32_t>(0)},
        MemberCase{"2147483647", RecordValue::Of<int32_t>(2147483647)},
        MemberCase{"-2147483648", RecordValue::Of<int32_t>(INT32_MIN)},
        MemberCase{"2147483648", RecordValue()}, MemberCase{"3000000000", RecordValue()},
        MemberCase{"-3000000000", RecordValue()}, MemberCase{"123456789012345678901234567890", RecordValue()},
        MemberCase{"5.0", RecordValue::Of<float>(5.0f)}, MemberCase{"2.5", RecordValue::Of<float>(2.5f)},
        MemberCase{"1e3", RecordValue::Of<float>(1000.0f)}, MemberCase{"1E-2", RecordValue::Of<float>(0.01f)},
        MemberCase{"0.1", RecordValue::Of<float>(0.1f)}, MemberCase{"1e-60", RecordValue::Of<float>(0.0f)},
        MemberCase{"\"text\"", RecordValue::Of<std::string>("text")},
        MemberCase{"\"\"", RecordValue::Of<std::string>("")}, MemberCase{"true", RecordValue::Of<bool>(true)},
        MemberCase{"false", RecordValue::Of<bool>(false)}, MemberCase{"null", RecordValue()},
        MemberCase{"{\"x\": 1, \"y\": [1, 2]}", RecordValue()},
        MemberCase{"[5, 7, 9]", RecordValue::Of<IntArray>({5, 7, 9})},
        MemberCase{"[5, \"7\"]", RecordValue::Of<IntArray>({5, 7})},
        MemberCase{"[[1.5, 2], [3, 4.25]]", RecordValue::Of<FloatArray2>({{1.5f, 2.0f}, {3.0f, 4.25f}})},
        MemberCase{"[[0.0, -2.5], [3, 1]]", RecordValue::Of<FloatArray2>({{0.0f, -2.5f}, {3.0f, 1.0f}})},
        MemberCase{"[1.5, 3000000000, \"2.5\"]", RecordValue::Of<FloatArray>({1.5f, 3.0e9f, 2.5f})},
        MemberCase{"[[1.0, 2.0], []]", RecordValue::Of<FloatArray2>({{1.0f, 2.0f}, {}})},
        MemberCase{"[\"a\", 5, true, false, 1.50, 3000000000]",
                   RecordValue::Of<StringArray>({"a", "5", "True", "False", "1.50", "3000000000"})},
        MemberCase{"[true, \"FALSE\", \"True\"]", RecordValue::Of<BoolArray>({true, false, true})},
        MemberCase{"[[[1]], [[2, 3], []]]", RecordValue::Of<Array<int32_t, 3>>({{{1}}, {{2, 3}, {}}})},
        MemberCase{"[[[[\"deep\"]]]]", RecordValue::Of<Array<std::string, 4>>({{{{"deep"}}}})},
        MemberCase{"[[[[[1]]]]]", RecordValue()}, MemberCase{"[null, 1]", RecordValue()},
        MemberCase{"[{\"a\": 1}, 2]", RecordValue()}, MemberCase{"[3000000000, 1]", RecordValue()},
        MemberCase{"[[{\"a\": [1]}], [\"x\"]]", RecordValue()}));

struct ErrorCase {
    const char* json;
    const char* message;
};

class TableError : public testing::TestWithParam<ErrorCase> {};

TEST_P(TableError, NamesTheRowTheKeyAndTheProblem) {
    EXPECT_EQ(ParseError(GetParam().json), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableError,
    testing::Values(
        ErrorCase{R"([{"time": 30}, {"time": 40}])",
                  R"(row [1] (no id), key "id": id 0 is already used by row [0])"},
        ErrorCase{R"([{"id": 4}, null, {"id": 4}])",
                  R"(row [2] (id 4), key "id": id 4 is already used by row [0])"},
        ErrorCase{R"([{"id": 2, "npcs": []}])",
                  R"(row [0] (id 2), key "npcs": an empty array: its element kind cannot be told)"},
        ErrorCase{
            R"([{"npcs": [[], [1.0]], "id": 3}])",
            R"(row [0] (id 3), key "npcs": element [0] is an empty array: the element kind cannot be told)"},
        ErrorCase{
            R"([{"id": 1, "npcPositions": [[1.5, 2], 3]}])",
            R"(row [0] (id 1), key "npcPositions": element [1] (3) is not an array; the first element makes this a float[][])"},
        ErrorCase{
            R"([{"id": 1, "npcPositions": [[0, -2.5], [3, 1]]}])",
            R"(row [0] (id 1), key "npcPositions": element [0][1] (-2.5) is not an int; the first element makes this an int[][])"},
        ErrorCase{
            R"([{"id": 1, "npcs": [1, [2]]}])",
            R"(row [0] (id 1), key "npcs": element [1] (an array) is not an int; the first element makes this an int[])"},
        ErrorCase{
            R"([{"id": 1, "npcs": [1, null]}])",
            R"(row [0] (id 1), key "npcs": element [1] (null) is not an int; the first element makes this an int[])"},
        ErrorCase{
            R"([{"id": 1, "npcs": [1, "seven"]}])",
            R"(row [0] (id 1), key "npcs": element [1] ("seven") is not an int; the first element makes this an int[])"},
        ErrorCase{
            R"([{"id": 1, "flags": [true, 1]}])",
            R"(row [0] (id 1), key "flags": element [1] (1) is not a boolean; the first element makes this a bool[])"},
        ErrorCase{
            R"([{"id": 1, "v": [1.0, true]}])",
            R"(row [0] (id 1), key "v": element [1] (true) is not a float; the first element makes this a float[])"},
        ErrorCase{R"([{"id": 1, "force": 1e39}])",
                  R"(row [0] (id 1), key "force": 1e39 is outside the range of a 32-bit float)"},
        ErrorCase{
            R"([{"id": 1, "v": [1.0, 1e39]}])",
            R"(row [0] (id 1), key "v": element [1] (1e39) is not a float; the first element makes this a float[])"},
        ErrorCase{
            R"([{"id": 2.5}])",
            R"(row [0] (bad id), key "id": id字段错误: an id must be a whole number within the 32-bit range, written without a fraction)"},
        ErrorCase{
            R"([{"id": "7"}])",
            R"(row [0] (bad id), key "id": id字段错误: an id must be a whole number within the 32-bit range, written without a fraction)"},
        ErrorCase{R"({"id": 1})", "the table must be a JSON array of rows, found an object"},
        ErrorCase{R"(7)", "the table must be a JSON array of rows, found a single value"},
        ErrorCase{R"([{"id": 1}, 5])", "row [1]: a row must be an object or null, found a number"},
        ErrorCase{R"([[{"id": 1}]])", "row [0]: a row must be an object or null, found an array"},
        ErrorCase{
            "[\n  {\"id\": 1,\n   \"time\": 30,}\n]",
            "JSON parse error at line 3, column 15: syntax error while parsing object key - unexpected '}'; "
            "expected string literal (inside row [0])"},
        ErrorCase{"",
                  "JSON parse error at line 1, column 1: syntax error while parsing value - unexpected end "
                  "of input; "
                  "expected '[', '{', or a literal"}));

TEST(ConfigMngParse, SkipsNullRowsAndKeysRecordsById) {
    ConfigTable table =
        ConfigMng::Parse<LevelConfig>(R"([ {"id": 1, "time": 30}, null, {"id": 2, "time": 25} ])");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(1)->Id(), 1);
    EXPECT_EQ(dynamic_cast<const LevelConfig&>(*table.at(2)).Time(), 25);
    EXPECT_EQ(table.at(2)->KindName(), "LevelConfig");
}

TEST(ConfigMngParse, EmptyTableAndRowWithoutIdAreFine) {
    EXPECT_TRUE(ConfigMng::Parse<RoleConfig>("[]").empty());
    ConfigTable table = ConfigMng::Parse<RoleConfig>(R"([{"name": "x"}])");
    // The missing id is stored as 0, which is accepted as long as just one row does it.
    ASSERT_EQ(table.count(0), 1u);
    EXPECT_EQ(table.at(0)->KindName(), "RoleConfig");
}

TEST(ConfigMngParse, LaterDuplicateMemberReplacesTheEarlierOne) {
    // Duplicates are resolved before conversion: the empty npcs would be an error on its own, yet
    // the later [4] replaces it.
    ConfigTable table =
        ConfigMng::Parse<LevelConfig>(R"([{"id": 1, "npcs": [], "npcs": [4], "time": 3, "time": 9}])");
    const auto& level = dynamic_cast<const LevelConfig&>(*table.at(1));
    EXPECT_EQ(*level.Npcs(), (IntArray{4}));
    EXPECT_EQ(level.Time(), 9);
}

TEST(ConfigMngParse, FloatUnderAnIntKeyFailsOnRead) {
    // 30.0 is stored as a float, so Parse accepts row 1 and the fault shows only when Time reads
    // it as an int. The other row stays readable.
    ConfigTable table = ConfigMng::Parse<LevelConfig>(R"([{"id": 1, "time": 30.0}, {"id": 2, "time": 30}])");
    const auto& bad = dynamic_cast<const LevelConfig&>(*table.at(1));
    const auto& good = dynamic_cast<const LevelConfig&>(*table.at(2));
    EXPECT_THROW(
        {
            try {
                bad.Time();
            } catch (const FieldError& e) {
                EXPECT_STREQ(e.what(), "time字段错误");
                // Rethrown so that EXPECT_THROW still sees the exception after its text has been
                // checked.
                throw;
            }
        },
        FieldError);
    EXPECT_EQ(good.Time(), 30);
}

TEST(ConfigMngParse, MissingSourceNamesTheRecordKind) {
    try {
        // The cast selects the overload taking a string pointer. That overload has no record type
        // parameter here, so the kind is passed as a value and supplies the name in the message.
        ConfigMng::Parse(static_cast<const std::string*>(nullptr), RecordKindOf<LevelConfig>());
        FAIL() << "no error raised";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "加载[LevelConfig]出错,传入的参数为Null!");
    }
}

TEST(ConfigMngParse, KeepsUtf8TextAndSkipsAByteOrderMark) {
    ConfigTable table = ConfigMng::Parse<RoleConfig>("\xEF\xBB\xBF[{\"id\": 1, \"name\": \"斧头兵\"}]");
    EXPECT_EQ(*dynamic_cast<const RoleConfig&>(*table.at(1)).Name(), "斧头兵");
    // The byte FF cannot occur in UTF-8, so the text is refused as a parse error rather than
    // stored.
    EXPECT_NE(ParseError("[{\"id\": 1, \"name\": \"\xFF\"}]").find("JSON parse error at line 1"),
              std::string::npos);
}

TEST(ConfigMngParse, ATableWithAnEscapeReadsRowForRowLikeAPlainOne) {
    // The escape sends the whole table to the full JSON reader; the records must not change.
    const char* plain =
        R"([{"id": 1, "name": "ab", "npcs": [5, 7], "pos": [[1.5, -2], []]}, null, {"id": 2}])";
    // In a raw string the backslash reaches the parser, where the escape stands for the letter b,
    // so both texts describe the same table.
    const char* escaped =
        R"([{"id": 1, "name": "a\u0062", "npcs": [5, 7], "pos": [[1.5, -2], []]}, null, {"id": 2}])";
    ConfigTable a = ConfigMng::Parse<RoleConfig>(plain);
    ConfigTable b = ConfigMng::Parse<RoleConfig>(escaped);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (int32_t id : {1, 2}) {
        // Copying into ordered maps makes the comparison independent of member order. Begin and
        // end come from separate calls, so GetEnumerator must expose the same container each time.
        std::map<std::string, RecordValue> left(a.at(id)->GetEnumerator().begin(),
                                                a.at(id)->GetEnumerator().end());
        std::map<std::string, RecordValue> right(b.at(id)->GetEnumerator().begin(),
                                                 b.at(id)->GetEnumerator().end());
        EXPECT_EQ(left, right) << "id " << id;
    }
    EXPECT_EQ(*a.at(1)->Get<std::string>("name"), "ab");
}

TEST(ConfigMngParse, TheFirstFaultIsReportedEvenWithASyntaxErrorFurtherOn) {
    // Strict loading stops at the duplicate id; the broken row after it is never reached.
    const std::string fault = ParseError(R"([{"id": 1}, {"id": 1}])");
    EXPECT_NE(fault.find("already used by row [0]"), std::string::npos) << fault;
    EXPECT_EQ(ParseError(R"([{"id": 1}, {"id": 1}, {"id": 2 x}])"), fault);
    // With distinct ids nothing stops the load earlier, so the broken row is reached and its
    // syntax error is reported.
    EXPECT_NE(ParseError(R"([{"id": 1}, {"id": 2 x}])").find("JSON parse error at line 1"),
              std::string::npos);
}

TEST(ConfigMngAnalysis, ArrayDimensionFollowsFirstElements) {
    JsonKind kind = JsonKind::Null;
    // Only the first element of each level is followed: three brackets lead down to "a", while the
    // sibling 5 is ignored.
    EXPECT_EQ(ConfigMng::GetArrayDimension(JsonTokens::FromJson("[[[\"a\"]], 5]"), kind), 3);
    EXPECT_EQ(kind, JsonKind::String);
    // The last argument is the depth already counted: 1 plus the two levels here gives 3.
    EXPECT_EQ(ConfigMng::GetArrayDimension(JsonTokens::FromJson("[[2.0]]"), kind, 1), 3);
    EXPECT_EQ(kind, JsonKind::Float);
    EXPECT_EQ(ConfigMng::GetArrayDimension(JsonTokens::FromJson("7"), kind), 0);
    EXPECT_EQ(kind, JsonKind::Integer);
    // An object ends the descent, so the array inside it adds nothing to the depth.
    EXPECT_EQ(ConfigMng::GetArrayDimension(JsonTokens::FromJson("[{\"a\": [1]}]"), kind), 1);
    EXPECT_EQ(kind, JsonKind::Object);
    // An empty first element leaves no kind to report, even though a later sibling has one.
    EXPECT_THROW(ConfigMng::GetArrayDimension(JsonTokens::FromJson("[[], [1]]"), kind), ConfigError);
}

TEST(ConfigMngAnalysis, AnalysisArrayConvertsByTheGivenElementType) {
    // The type named by the caller replaces inference. Left to the first element, 1 would make
    // this an int array and 2.5 would be refused.
    EXPECT_EQ(ConfigMng::AnalysisArray<float>(JsonTokens::FromJson("[1, 2.5]"), 1),
              RecordValue::Of<FloatArray>({1.0f, 2.5f}));
    using Strings2 = Array<std::string, 2>;
    EXPECT_EQ(ConfigMng::AnalysisArray<std::string>(JsonTokens::FromJson("[[1], [true]]"), 2),
              RecordValue::Of<Strings2>({{"1"}, {"True"}}));
    // The requested depth must match the data: at the second level 1 is not an array.
    EXPECT_THROW(ConfigMng::AnalysisArray<int32_t>(JsonTokens::FromJson("[1, 2]"), 2), ConfigError);
    EXPECT_THROW(ConfigMng::AnalysisArray<int32_t>(JsonTokens::FromJson("[1]"), 5), ConfigError);
    // A null argument yields a null value here, unlike a null table source, which makes Parse
    // throw.
    EXPECT_TRUE(ConfigMng::AnalysisJsonData(nullptr).IsNull());
}

}  // namespace
}  // namespace game::test
