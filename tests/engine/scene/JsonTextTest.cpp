// The quick reader of template and scene files against nlohmann's: the same value, down to the
// kind of every number, and the same fault, message included, for text that is not JSON.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/JsonText.h"
#include "support/ManyDecimals.h"

namespace {

using nlohmann::json;

struct Row {
    const char* name;
    std::string text;
    bool json = true;  // false for the rows of faults
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Equal values of the same kinds all the way down (json's == takes 1 and 1u, or 0.0 and -0.0,
// as equal; the kinds and the printed form tell them apart).
::testing::AssertionResult SameValue(const json& expected, const json& actual, const std::string& at = "") {
    if (expected.type() != actual.type())
        return ::testing::AssertionFailure()
               << "at \"" << at << "\": " << expected.type_name() << " " << expected.dump() << " read as "
               << actual.type_name() << " " << actual.dump();
    if (expected.is_structured()) {
        if (expected.size() != actual.size())
            return ::testing::AssertionFailure() << "at \"" << at << "\": sizes differ";
        auto a = actual.begin();
        for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
            const std::string key = expected.is_object() ? e.key() : "";
            if (expected.is_object() && key != a.key())
                return ::testing::AssertionFailure()
                       << "at \"" << at << "\": key " << key << " vs " << a.key();
            if (auto same = SameValue(*e, *a, at + "/" + key); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.dump() != actual.dump())
        return ::testing::AssertionFailure()
               << "at \"" << at << "\": " << expected.dump() << " read as " << actual.dump();
    return ::testing::AssertionSuccess();
}

// Both readers on one text: the same value, or the same fault (a number past a double's range is
// nlohmann's out_of_range, not a parse_error).
void ExpectSameAsNlohmann(const std::string& text) {
    json expected;
    std::string expectedFault;
    try {
        expected = json::parse(text);
    } catch (const json::exception& e) {
        expectedFault = e.what();
    }
    try {
        const json actual = engine::ParseJsonText(text);
        EXPECT_EQ(expectedFault, "") << "accepted text nlohmann refuses";
        EXPECT_TRUE(SameValue(expected, actual));
    } catch (const json::exception& e) {
        EXPECT_EQ(e.what(), expectedFault);
    }
}

class JsonTextTest : public ::testing::TestWithParam<Row> {};

TEST_P(JsonTextTest, ReadsAsNlohmannDoes) {
    // The row is what it claims to be (a row of numbers that all fail would prove nothing).
    ASSERT_EQ(json::accept(GetParam().text), GetParam().json);
    ExpectSameAsNlohmann(GetParam().text);
}

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Short decimals read without the C library and must round as it does.
std::string ManyDecimals() {
    std::string text = "[";
    for (const std::string& decimal : engine::test::ManyDecimals(4000)) {
        if (text.size() > 1) text += ", ";
        text += decimal;
    }
    return text + "]";
}

std::vector<Row> Rows() {
    return {
        // Values.
        Row{"EveryKind",
            R"({"a": [1, -2, 0, -0, 1.5, -0.0, 1e3, 2E-2, 3e+1, true, false, null, "x"], "b": {}})"},
        Row{"WholeNumbersAtTheLimits", "[18446744073709551615, -9223372036854775808, 9223372036854775807]"},
        Row{"WholeNumbersBeyondTheLimits", "[18446744073709551616, -9223372036854775809]"},
        Row{"ManyDecimals", ManyDecimals()},
        Row{"DecimalsAtTheEdges",
            "[9007199254740992.5, 9007199254740993.5, 0.1e22, 1e22, 1e23, 1.5e-22, 1e-23, "
            "4.9406564584124654e-324, 2.2250738585072014e-308, 1.7976931348623157e308, "
            "0.000000000000000000000000000001, 123456789.123456789, 1E+2, 1e0003]"},
        Row{"FloatsBelowTheRange", "[1e-400, -1e-400, 0.1, 123456789012345678901234567890.5]"},
        Row{"FloatBeyondTheRange", "[0.5, 1e400]", false},
        Row{"RepeatedKeyTakesTheLastValue", R"({"a": 1, "b": 2, "a": {"c": 3}, "b": [4]})"},
        Row{"Escapes", R"(["q\"b\\s\/b\bf\fn\nr\rt\t", "\\"])"},
        Row{"UnicodeEscapes", R"(["\u00e9", "\ud83d\ude00", "a\u0000b"])"},
        Row{"Utf8Text", "[\"雨滴 café 😀 \xF4\x8F\xBF\xBF \xEF\xBF\xBF\"]"},
        Row{"SpaceAround", " \t\r\n { \"a\" : [ 1 , 2 ] } \n"},
        Row{"ByteOrderMark", "\xEF\xBB\xBF{\"a\": 1}"},
        Row{"BareValueAtTheTop", "42"},
        Row{"DeeplyNested", Nested(300)},
        // Faults.
        Row{"Empty", "", false},
        Row{"OnlySpace", "  \n", false},
        Row{"Unclosed", R"({"a": [1, 2)", false},
        Row{"TrailingComma", R"({"a": 1,})", false},
        Row{"KeyNotAString", R"({a: 1})", false},
        Row{"MissingColon", R"({"a" 1})", false},
        Row{"LeadingZero", "[01]", false},
        Row{"BareFraction", "[1.]", false},
        Row{"BareExponent", "[1e]", false},
        Row{"BareMinus", "[-]", false},
        Row{"PlusSign", "[+1]", false},
        Row{"ControlCharacterInString", "[\"a\x01\"]", false},
        Row{"NewlineInString", "[\"a\nb\"]", false},
        Row{"OverlongUtf8", "[\"\xC0\xAF\"]", false},
        Row{"SurrogateInUtf8", "[\"\xED\xA0\x80\"]", false},
        Row{"Utf8PastTheLastCharacter", "[\"\xF4\x90\x80\x80\"]", false},
        Row{"CutUtf8", "[\"\xE9\x9B\"]", false},
        Row{"UnknownEscape", R"(["\x"])", false},
        Row{"LoneSurrogateEscape", R"(["\ud800"])", false},
        Row{"CutWord", "[tru]", false},
        Row{"TextAfterTheValue", "{} x", false},
        Row{"TwoValues", "1 2", false},
        Row{"DeepAndUnclosed", std::string(300, '['), false},
    };
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonTextTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every file the game ships reads the same both ways.
TEST(JsonTextFilesTest, EveryBundledFileReadsAsNlohmannDoes) {
    const std::filesystem::path dir = std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        ExpectSameAsNlohmann(text.str());
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
