// The plain scan of table text against the full JSON reader: for text it takes, the same values
// in the same order, in the table rules' terms (the kinds of number); what a table's scan does not
// vouch for (escapes, deep nesting, numbers that may be beyond a double) it declines, so the full
// reader reads it. The grammar the scan shares with every other reader of JSON text is tested
// with it (tests/engine/core/PlainJsonScanTest.cpp).
#include "config/PlainJsonScan.h"
#include "support/JsonEventLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Type = JsonToken::Type;

// One line per value, in the table rules' terms: "int 5", "float 1.50", "big 3000000000", ...
class ScanRecorder : public PlainJsonEvents {
public:
    std::vector<std::string> lines;
    size_t stopAfter = SIZE_MAX;

    bool Scalar(Type type, int32_t intValue, std::string_view text) override {
        switch (type) {
            case Type::Null:
                return Record("null");
            case Type::True:
                return Record("true");
            case Type::False:
                return Record("false");
            case Type::Integer:
                return Record("int " + std::to_string(intValue));
            case Type::BigInteger:
                return Record("big " + std::string(text));
            case Type::Float:
                return Record("float " + std::string(text));
            case Type::String:
                return Record("string " + std::string(text));
            default:
                return Record("?");
        }
    }
    bool Key(std::string_view key) override { return Record("key " + std::string(key)); }
    bool BeginObject() override { return Record("{"); }
    bool EndObject() override { return Record("}"); }
    bool BeginArray() override { return Record("["); }
    bool EndArray() override { return Record("]"); }

private:
    bool Record(std::string line) {
        lines.push_back(std::move(line));
        return lines.size() < stopAfter;
    }
};

// The full reader's events in the same words, by the number rules of the tables.
class FullReaderRecorder : public engine::test::FullReaderLines {
protected:
    std::string Signed(std::int64_t v) const override {
        return (v >= INT32_MIN && v <= INT32_MAX ? "int " : "big ") + std::to_string(v);
    }
    std::string Unsigned(std::uint64_t v) const override {
        return (v <= INT32_MAX ? "int " : "big ") + std::to_string(v);
    }
    std::string WholeText(const std::string& text) const override { return "big " + text; }
    std::string Fraction(const std::string& text) const override { return "float " + text; }
};

using ScanCase = engine::test::JsonCase;

class PlainText : public testing::TestWithParam<ScanCase> {};

TEST_P(PlainText, GivesTheFullReadersValuesInOrder) {
    const std::string& json = GetParam().json;
    ScanRecorder scan;
    ASSERT_EQ(ScanPlainJson(json, scan), PlainJsonScanResult::Finished) << json;
    FullReaderRecorder full;
    ASSERT_TRUE(nlohmann::json::sax_parse(json, &full)) << json;
    EXPECT_EQ(scan.lines, full.lines) << json;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainText,
    testing::Values(
        ScanCase{"Row",
                 R"([{"id": 1, "time": 8, "background": "Sprites/a", "on": true, "off": false, "x": null}])"},
        ScanCase{"NullRowsAndEmpties", "[null, {}, [], {\"a\": []}]"},
        ScanCase{"Integers", "[0, -0, 7, -7, 2147483647, -2147483648]"},
        ScanCase{"IntegersBeyond32Bits", "[2147483648, -2147483649, 3000000000, 18446744073709551615]"},
        ScanCase{"IntegersBeyond64Bits",
                 "[18446744073709551616, -9223372036854775809, 123456789012345678901234567890]"},
        ScanCase{"Floats", "[0.0, -0.0, 1.50, -1.35, 180.0, 1e3, 1E-2, 2.5e+10, -4.25E-07, 1e99, 1e-99]"},
        ScanCase{"NestedArrays", "[[[1.5, 2], [3, 4.25]], [[[[1]]]], [[], [1.0]]]"},
        ScanCase{"NestedObject", R"([{"sub": {"x": 1, "y": [1, {"z": "w"}]}, "after": 2}])"},
        ScanCase{"RepeatedKey", R"([{"id": 1, "id": 2}])"},
        ScanCase{"AtTheDepthLimit", std::string(64, '[') + std::string(64, ']')}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

class NotPlainText : public testing::TestWithParam<ScanCase> {};

TEST_P(NotPlainText, IsLeftToTheFullReader) {
    ScanRecorder scan;
    EXPECT_EQ(ScanPlainJson(GetParam().json, scan), PlainJsonScanResult::Declined) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotPlainText,
    testing::Values(
        // Valid JSON that a table's scan does not vouch for.
        ScanCase{"Escape", R"([{"name": "a\"b"}])"}, ScanCase{"EscapeInAKey", R"([{"a\tb": 1}])"},
        ScanCase{"UnicodeEscape", R"(["\u00e9"])"}, ScanCase{"ByteOrderMark", "\xEF\xBB\xBF[1]"},
        ScanCase{"ThreeDigitExponent", "[1e100]"},
        ScanCase{"LongNumber", "[12345678901234567890123456789012345678901]"},
        ScanCase{"DeepNesting", std::string(100, '[') + std::string(100, ']')},
        ScanCase{"JustTooDeep", std::string(65, '[') + std::string(65, ']')},
        // Invalid JSON, which the full reader reports.
        ScanCase{"HugeExponent", "[1e999]"}, ScanCase{"LeadingZero", "[01]"},
        ScanCase{"TrailingComma", "[1, 2,]"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(PlainJsonScan, InvalidTextIsAlsoInvalidToTheFullReader) {
    // Each declined text above that is not valid JSON must fail in the full reader too, so a
    // decline never hides a table that would have loaded.
    for (const char* json : {"[1, 2,]", "[01]", "[1e999]", "[\"\xED\xA0\x80\"]", "[1] x", "[\"a\tb\"]"}) {
        FullReaderRecorder full;
        nlohmann::json::sax_parse(std::string(json), &full);
        EXPECT_TRUE(full.failed) << json;
    }
}

TEST(PlainJsonScan, StopsWhereTheHandlerSays) {
    ScanRecorder scan;
    scan.stopAfter = 4;
    EXPECT_EQ(ScanPlainJson(R"([{"id": 1, "time": 8}, {"id": 2}])", scan), PlainJsonScanResult::Stopped);
    EXPECT_EQ(scan.lines, (std::vector<std::string>{"[", "{", "key id", "int 1"}));
}

std::string ReadAsset(const char* name) {
    std::ifstream in(std::string(INKGUARD_ASSETS_DIR) + "/Resources/ConfigJson/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlainJsonScan, TheBundledTablesArePlainAndReadAsTheFullReaderReadsThem) {
    for (const char* name : {"Level.json", "Role.json"}) {
        const std::string json = ReadAsset(name);
        ASSERT_FALSE(json.empty()) << name;
        ScanRecorder scan;
        ASSERT_EQ(ScanPlainJson(json, scan), PlainJsonScanResult::Finished) << name;
        FullReaderRecorder full;
        ASSERT_TRUE(nlohmann::json::sax_parse(json, &full)) << name;
        EXPECT_EQ(scan.lines, full.lines) << name;
    }
}

}  // namespace
}  // namespace game::test
