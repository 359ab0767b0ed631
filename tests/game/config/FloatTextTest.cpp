// A table's float text reads as the same float, bit for bit, whichever way it is converted: the
// quick way taken for short decimals must agree with the full conversion (correct rounding, a
// zero for what is too small, a refusal of what is too large and of what is no number) on the
// texts where they could part, at and past the limits of the quick way.
#include "config/JsonTokens.h"
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace game::test {
namespace {

// The float a table reads from the text by the full conversion alone; nullopt when refused.
std::optional<float> ByFullConversion(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0.0f;
    switch (engine::ReadFloatText(text, value)) {
        case engine::NumberTextResult::Ok:
            if (!std::isfinite(value)) return std::nullopt;
            return value;
        case engine::NumberTextResult::Underflow:
            return value;
        default:
            return std::nullopt;
    }
}

struct FloatCase {
    const char* name;
    const char* text;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.name << " (" << c.text << ")";
}

class FloatText : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, ReadsAsTheFullConversionReadsIt) {
    const std::string text = GetParam().text;
    const std::optional<float> expected = ByFullConversion(text);
    float read = 12345.0f;
    const bool ok = ParseFloatText(text, read);
    ASSERT_EQ(ok, expected.has_value()) << text;
    if (ok)
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(*expected))
            << text << " read as " << read;
    else
        EXPECT_EQ(read, 12345.0f) << "a refused text leaves the value alone";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatText,
    testing::Values(
        FloatCase{"Zero", "0.0"}, FloatCase{"NegativeZero", "-0.0"}, FloatCase{"ZeroWithExponent", "0e12"},
        FloatCase{"Tenth", "0.1"}, FloatCase{"Table", "-1.35"}, FloatCase{"Whole", "180.0"},
        FloatCase{"RoleId", "4001.0"}, FloatCase{"Exponent", "1e3"}, FloatCase{"PlusExponent", "2.5e+10"},
        FloatCase{"SmallExponent", "1E-2"}, FloatCase{"QuotedPlus", "+2.5"}, FloatCase{"TwoPluses", "++2.5"},
        FloatCase{"TrailingDot", "5."}, FloatCase{"LeadingDot", ".5"}, FloatCase{"NegativeLeadingDot", "-.5"},
        FloatCase{"LeadingZeros", "00.5"}, FloatCase{"PastFloatDigits", "16777217.0"},
        FloatCase{"HalfwayRoundsToEven", "1.000000059604644775390625"},
        FloatCase{"JustAboveHalfway", "1.0000000596046447753906251"},
        FloatCase{"JustBelowHalfway", "1.0000000596046447753906249"},
        FloatCase{"HardRounding", "7.038531e-26"}, FloatCase{"SmallestNormal", "1.17549435e-38"},
        FloatCase{"JustAboveSmallestNormal", "1.1754944e-38"},
        FloatCase{"JustBelowSmallestNormal", "1.1754942e-38"}, FloatCase{"Subnormal", "1e-40"},
        FloatCase{"SmallestSubnormal", "1.4e-45"}, FloatCase{"TooSmall", "1e-50"},
        FloatCase{"NegativeTooSmall", "-1e-60"}, FloatCase{"Largest", "3.4028235e38"},
        FloatCase{"RoundsDownToLargest", "3.4028236e38"}, FloatCase{"TooLarge", "3.5e38"},
        FloatCase{"FarTooLarge", "1e39"}, FloatCase{"LongText", "0.100000000000000000000000000000000000001"},
        FloatCase{"Infinity", "inf"}, FloatCase{"NegativeInfinity", "-inf"}, FloatCase{"NotANumber", "nan"},
        FloatCase{"Hexadecimal", "0x1p3"}, FloatCase{"ExponentWithoutDigits", "1e"},
        FloatCase{"LeadingSpace", " 1.5"}, FloatCase{"TrailingText", "1.5x"}, FloatCase{"Empty", ""},
        FloatCase{"Minus", "-"}, FloatCase{"TwoPoints", "1.2.3"}, FloatCase{"OnlyExponent", "e5"},
        FloatCase{"MostExactDigits", "1677721.6"}, FloatCase{"TooManyExactDigits", "12345678.9"},
        FloatCase{"TwoToThe24th", "16777216.0"}, FloatCase{"TenPlacesDown", "0.0000000001"},
        FloatCase{"ElevenPlacesDown", "0.00000000007"}, FloatCase{"TenPlacesUp", "9999999e10"},
        FloatCase{"ElevenPlacesUp", "3e11"}, FloatCase{"PointAndExponent", "-1.5E+02"},
        FloatCase{"ExponentLeadingZero", "1.5e05"}, FloatCase{"ThreeDigitExponent", "1e123"},
        FloatCase{"ExponentUndoesFraction", "0.125e3"}, FloatCase{"ThirdsOfTen", "3.3333333"}),
    [](const testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
