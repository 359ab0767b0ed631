// The plain scan against nlohmann's reader: for text it takes, the same values in the same order,
// under either rules; everything it cannot vouch for (escapes it does not decode, deep nesting,
// what the handler declines, syntax errors) it declines, so the full reader reads it and words
// its errors.
#include "engine/core/PlainJsonScan.h"
#include "support/JsonEventLines.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::PlainJsonRules;
using engine::PlainJsonScanResult;
using engine::PlainJsonStep;

// The two rule sets used throughout differ in both depth and escapes, so a case run under both
// also shows that its result does not depend on them.
constexpr PlainJsonRules kPlain{.maxDepth = 64, .escapes = false};
constexpr PlainJsonRules kWithEscapes{.maxDepth = 256, .escapes = true};

// A whole number that fits 64 bits by its value, as nlohmann hands it over; beyond, by its text.
template <class T>
bool WholeValue(std::string_view text, std::string& line) {
    // Parses the text as T and writes the line only on success, so on failure the caller can still
    // fill it with the text. For example, 18446744073709551615 fits uint64 and is written as a
    // value, while 18446744073709551616 is out of range and returns false.
    T value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Both conditions matter: the error covers overflow, and the end check refuses a text that was
    // read only in part.
    if (error != std::errc() || at != end) return false;
    line = "whole " + std::to_string(value);
    return true;
}

// One line per event: "whole 5", "fraction 1.50", "string a", "key id", "{", ...
class ScanRecorder {
public:
    // Every accepted event in order; it stays filled after a decline or a stop, so tests can see
    // how far the scan came.
    std::vector<std::string> lines;
    size_t stopAfter = SIZE_MAX;
    std::string declineNumber;  // a number text the handler declines

    bool Null() { return Record("null"); }
    bool Bool(bool value) { return Record(value ? "true" : "false"); }
    // Returns one of three steps: Decline hands the text back as unsuitable, Stop ends the scan
    // early, and Go continues. A declined number leaves no line.
    PlainJsonStep Number(std::string_view text, bool whole) {
        if (text == declineNumber) return PlainJsonStep::Decline;
        std::string line;
        if (!whole) {
            // Fractions are kept as written, so 1.50 stays "1.50" and the comparison does not
            // depend on how a double is printed.
            line = "fraction " + std::string(text);
        } else if (!(text.front() == '-' ? WholeValue<std::int64_t>(text, line)
                                         : WholeValue<std::uint64_t>(text, line))) {
            // Too large for 64 bits, so the digits themselves are recorded.
            line = "whole " + std::string(text);
        }
        return Record(std::move(line)) ? PlainJsonStep::Go : PlainJsonStep::Stop;
    }
    bool String(std::string_view text) { return Record("string " + std::string(text)); }
    bool Key(std::string_view key) { return Record("key " + std::string(key)); }
    bool BeginObject() { return Record("{"); }
    bool EndObject() { return Record("}"); }
    bool BeginArray() { return Record("["); }
    bool EndArray() { return Record("]"); }

private:
    // Stores the line first and then answers whether to go on, so the event that reaches stopAfter
    // is still recorded. With the default limit the answer is always true in practice.
    bool Record(std::string line) {
        lines.push_back(std::move(line));
        return lines.size() < stopAfter;
    }
};

// nlohmann's events in the same words.
class FullReaderRecorder : public engine::test::FullReaderLines {
protected:
    // Signed and unsigned values get the same wording, because the comparison is about the number
    // and not about which integer type the reader chose.
    std::string Signed(std::int64_t v) const override { return "whole " + std::to_string(v); }
    std::string Unsigned(std::uint64_t v) const override { return "whole " + std::to_string(v); }
    std::string WholeText(const std::string& text) const override { return "whole " + text; }
    std::string Fraction(const std::string& text) const override { return "fraction " + text; }
};

using ScanCase = engine::test::JsonCase;

// Nested(3) gives "[[[]]]", whose depth is exactly 3.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Runs both readers on one text and compares their event lines. The scan must finish before the
// lines are compared, since a declined scan leaves only a partial list. A failed ASSERT here
// leaves this helper, not the test that called it.
void ExpectTheFullReadersValues(const std::string& json, PlainJsonRules rules) {
    ScanRecorder scan;
    ASSERT_EQ(engine::ScanPlainJson(json, scan, rules), PlainJsonScanResult::Finished) << json;
    FullReaderRecorder full;
    ASSERT_TRUE(nlohmann::json::sax_parse(json, &full)) << json;
    EXPECT_EQ(scan.lines, full.lines) << json;
}

class PlainText : public testing::TestWithParam<ScanCase> {};

TEST_P(PlainText, GivesTheFullReadersValuesInOrderUnderEitherRules) {
    // No row contains an escape or nests deeper than 64, the tighter of the two limits, so both
    // rule sets must accept them all.
    ExpectTheFullReadersValues(GetParam().json, kPlain);
    ExpectTheFullReadersValues(GetParam().json, kWithEscapes);
}

// Rows sit close to the limits on purpose. WholeNumbers ends with the smallest int64 and the
// largest uint64, and the next row goes one past each, where the text takes over from the value.
// -0 counts as whole and becomes "whole 0", while -0.0 is a fraction and keeps its sign in the
// text. Repeated keys are reported twice, not merged.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainText,
    testing::Values(
        ScanCase{"EveryKind",
                 R"([{"id": 1, "time": 8, "background": "Sprites/a", "on": true, "off": false, "x": null}])"},
        ScanCase{"NullsAndEmpties", "[null, {}, [], {\"a\": []}]"},
        ScanCase{"WholeNumbers", "[0, -0, 7, -7, 2147483648, -9223372036854775808, 18446744073709551615]"},
        ScanCase{"WholeNumbersBeyond64Bits",
                 "[18446744073709551616, -9223372036854775809, 123456789012345678901234567890]"},
        ScanCase{"Fractions", "[0.0, -0.0, 1.50, -1.35, 180.0, 1e3, 1E-2, 2.5e+10, -4.25E-07, 1e99, 1e-99]"},
        ScanCase{"NestedArrays", "[[[1.5, 2], [3, 4.25]], [[[[1]]]], [[], [1.0]]]"},
        ScanCase{"NestedObject", R"([{"sub": {"x": 1, "y": [1, {"z": "w"}]}, "after": 2}])"},
        ScanCase{"RepeatedKey", R"([{"id": 1, "id": 2}])"},
        ScanCase{"Whitespace", " \t\r\n[ \n{ \"id\" :\t1 ,\r\n\"v\": [ 1 , 2 ] } ] \n"},
        ScanCase{"Utf8", "[{\"name\": \"斧头兵 é ✓ \xF0\x9F\x90\x9D\", \"\xE6\x96\xA7\": \"\x7F\"}]"},
        ScanCase{"Utf8AtTheLimits",
                 "[\"\xF4\x8F\xBF\xBF \xEF\xBF\xBF \xC2\x80 \xE0\xA0\x80 \xF0\x90\x80\x80\"]"},
        ScanCase{"TopLevelScalar", "5"}, ScanCase{"TopLevelString", "\"text\""},
        ScanCase{"TopLevelObject", R"({"id": 1})"}, ScanCase{"AtTheDepthLimit", Nested(64)}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

class NotJson : public testing::TestWithParam<ScanCase> {};

TEST_P(NotJson, IsDeclinedUnderEitherRulesAndRefusedByTheFullReader) {
    for (const PlainJsonRules rules : {kPlain, kWithEscapes}) {
        ScanRecorder scan;
        EXPECT_EQ(engine::ScanPlainJson(GetParam().json, scan, rules), PlainJsonScanResult::Declined)
            << GetParam().json;
    }
    // So a decline never hides text that would have read.
    FullReaderRecorder full;
    // The outcome is read from the recorder's failed flag, not from the return value.
    nlohmann::json::sax_parse(GetParam().json, &full);
    EXPECT_TRUE(full.failed) << GetParam().json;
}

// In the ordinary literals, \x sequences put raw bytes into the text, which is how broken UTF-8
// gets in; UnknownEscape is a raw literal, so there the JSON itself holds a backslash and an x.
// The 300 open brackets exceed even the larger depth of 256, so both the depth rule and the
// missing brackets stand against that text.
INSTANTIATE_TEST_SUITE_P(
    Table, NotJson,
    testing::Values(
        ScanCase{"Empty", ""}, ScanCase{"OnlySpace", "  \n"}, ScanCase{"Unclosed", "[{\"id\": 1}"},
        ScanCase{"UnclosedString", "[\"abc"}, ScanCase{"TrailingComma", "[1, 2,]"},
        ScanCase{"TrailingMemberComma", "[{\"id\": 1,}]"}, ScanCase{"MissingColon", "[{\"id\" 1}]"},
        ScanCase{"UnquotedKey", "[{id: 1}]"}, ScanCase{"MissingComma", "[1 2]"},
        ScanCase{"LeadingZero", "[01]"}, ScanCase{"LeadingPlus", "[+1]"}, ScanCase{"BareMinus", "[-]"},
        ScanCase{"BareFraction", "[.5]"}, ScanCase{"FractionWithoutDigits", "[1.]"},
        ScanCase{"ExponentWithoutDigits", "[1e]"}, ScanCase{"NumberThenLetter", "[1.5x]"},
        ScanCase{"Infinity", "[Infinity]"}, ScanCase{"NaN", "[NaN]"}, ScanCase{"Misspelt", "[tru]"},
        ScanCase{"LiteralThenLetter", "[nullx]"}, ScanCase{"StringThenLetter", "[\"a\"x]"},
        ScanCase{"TrailingText", "[1] x"}, ScanCase{"TwoValues", "[1] [2]"},
        ScanCase{"Comment", "[1 /* one */]"}, ScanCase{"ControlCharacter", "[\"a\tb\"]"},
        ScanCase{"NewlineInString", "[\"a\nb\"]"}, ScanCase{"LoneContinuationByte", "[\"\x80\"]"},
        ScanCase{"OverlongSlash", "[\"\xC0\xAF\"]"}, ScanCase{"OverlongThreeBytes", "[\"\xE0\x9F\xBF\"]"},
        ScanCase{"Surrogate", "[\"\xED\xA0\x80\"]"}, ScanCase{"BeyondUnicode", "[\"\xF4\x90\x80\x80\"]"},
        ScanCase{"CutSequence", "[\"\xE6\x96\"]"}, ScanCase{"CutAtTheEnd", "[\"\xF0\x9F\x90"},
        ScanCase{"SingleQuotes", "['a']"}, ScanCase{"UnknownEscape", R"(["\x"])"},
        ScanCase{"EscapeAtTheEnd", "[\"\\"}, ScanCase{"EscapedControlCharacter", "[\"\\n\x01\"]"},
        ScanCase{"DeepAndUnclosed", std::string(300, '[')}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// Valid JSON that the scan does not vouch for.
TEST(PlainJsonScan, LeavesByteOrderMarksAndUnicodeEscapesToTheFullReader) {
    // The third text mixes an escape the scan can decode with a surrogate pair it cannot; one such
    // escape is enough to decline the whole text.
    for (const char* json : {"\xEF\xBB\xBF[1]", R"(["\u00e9"])", R"(["a\"b", "\ud83d\ude00"])"}) {
        for (const PlainJsonRules rules : {kPlain, kWithEscapes}) {
            ScanRecorder scan;
            EXPECT_EQ(engine::ScanPlainJson(json, scan, rules), PlainJsonScanResult::Declined) << json;
        }
    }
}

TEST(PlainJsonScan, DecodesEscapesOnlyWhenTheRulesSaySo) {
    // Covers the one-letter escapes in values, an escape inside a key, and an escape between
    // multi-byte characters, where decoding must not disturb the bytes on either side.
    for (const std::string json : {R"(["q\"b\\s\/b\bf\fn\nr\rt\t", "\\"])", R"({"a\tb": "\"", "c": "x\ny"})",
                                   "[\"\xE6\x96\xA7\\n\xE6\x96\xA7\"]"}) {
        ExpectTheFullReadersValues(json, kWithEscapes);
        ScanRecorder scan;
        // The same text, read with escapes switched off, is declined instead of being passed on
        // with its backslashes left in.
        EXPECT_EQ(engine::ScanPlainJson(json, scan, kPlain), PlainJsonScanResult::Declined) << json;
    }
}

TEST(PlainJsonScan, DeclinesNestingDeeperThanTheRulesAllow) {
    ScanRecorder scan;
    // One level past the 64 that the table above accepts.
    EXPECT_EQ(engine::ScanPlainJson(Nested(65), scan, kPlain), PlainJsonScanResult::Declined);
    // 64 arrays and one object inside them make 65 levels: both kinds of container count toward
    // the same limit.
    const std::string objects = std::string(64, '[') + "{\"a\": 1}" + std::string(64, ']');
    EXPECT_EQ(engine::ScanPlainJson(objects, scan, kPlain), PlainJsonScanResult::Declined);
    // Under the other rules 256 levels still read and 257 do not, so the limit comes from the
    // rules and is not fixed in the scan.
    ExpectTheFullReadersValues(Nested(256), kWithEscapes);
    EXPECT_EQ(engine::ScanPlainJson(Nested(257), scan, kWithEscapes), PlainJsonScanResult::Declined);
}

TEST(PlainJsonScan, DeclinesANumberTheHandlerDeclines) {
    ScanRecorder scan;
    scan.declineNumber = "1e999";
    EXPECT_EQ(engine::ScanPlainJson("[1, 1e999, 2]", scan, kPlain), PlainJsonScanResult::Declined);
    // Events from before the decline have already reached the handler. A caller that falls back to
    // the full reader therefore has to discard them, or the leading values would appear twice.
    EXPECT_EQ(scan.lines, (std::vector<std::string>{"[", "whole 1"}));
}

TEST(PlainJsonScan, StopsWhereTheHandlerSays) {
    ScanRecorder scan;
    // The fourth event, the value of id, is recorded and then answered with Stop.
    scan.stopAfter = 4;
    EXPECT_EQ(engine::ScanPlainJson(R"([{"id": 1, "time": 8}, {"id": 2}])", scan, kPlain),
              PlainJsonScanResult::Stopped);
    // Nothing follows the stop, not even the closing events for the open object and array, and the
    // result is Stopped rather than Declined, so a caller can tell an early end from a text that
    // needs the full reader.
    EXPECT_EQ(scan.lines, (std::vector<std::string>{"[", "{", "key id", "whole 1"}));
}

}  // namespace
