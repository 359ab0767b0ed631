// The quick reading of short decimals against the C library's: the same float as strtof, bit for
// bit, on the texts where they could part (at and past the limits of the quick way), and on many
// pseudo-random decimals; and the decimals our tables hold are taken the quick way (a reader that
// took nothing would agree with everything).
#include "engine/core/NumberText.h"
#include "support/ManyDecimals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct DecimalCase {
    const char* name;
    std::string text;
    bool floatTaken;  // read the quick way as a float
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.text << "\"";
}

// What the quick way gives, or nothing when it does not take the text; when it takes it, the
// value must be the C library's.
::testing::AssertionResult SameAsTheCLibrary(const std::string& text, bool& floatTaken) {
    float f = 12345.0f;
    floatTaken = engine::ReadShortDecimal(text, f);
    if (!floatTaken && f != 12345.0f)
        return ::testing::AssertionFailure() << "a refused text changed the float";
    if (floatTaken) {
        const float expected = std::strtof(text.c_str(), nullptr);
        if (std::bit_cast<std::uint32_t>(f) != std::bit_cast<std::uint32_t>(expected))
            return ::testing::AssertionFailure()
                   << text << " read as the float " << f << ", strtof gives " << expected;
    }
    return ::testing::AssertionSuccess();
}

class ShortDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(ShortDecimal, ReadsAsTheCLibraryOrLeavesTheTextToIt) {
    const DecimalCase& c = GetParam();
    bool floatTaken = false;
    EXPECT_TRUE(SameAsTheCLibrary(c.text, floatTaken));
    EXPECT_EQ(floatTaken, c.floatTaken);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShortDecimal,
    testing::Values(
        // What files and tables hold.
        DecimalCase{"Zero", "0.0", true}, DecimalCase{"NegativeZero", "-0.0", true},
        DecimalCase{"Tenth", "0.1", true}, DecimalCase{"Table", "-1.35", true},
        DecimalCase{"Whole", "180.0", true}, DecimalCase{"RoleId", "4001.0", true},
        DecimalCase{"Exponent", "1e3", true}, DecimalCase{"PlusExponent", "2.5e+10", true},
        DecimalCase{"SmallExponent", "1E-2", true}, DecimalCase{"PointAndExponent", "-1.5E+02", true},
        DecimalCase{"ExponentLeadingZero", "1.5e05", true},
        DecimalCase{"ExponentUndoesFraction", "0.125e3", true},
        DecimalCase{"ThirdsOfTen", "3.3333333", false}, DecimalCase{"ZeroWithExponent", "0e12", false},
        // Forms outside JSON that a table's text may hold.
        DecimalCase{"TrailingDot", "5.", true}, DecimalCase{"LeadingDot", ".5", true},
        DecimalCase{"NegativeLeadingDot", "-.5", true}, DecimalCase{"LeadingZeros", "00.5", true},
        // At and past the float's limits: 2^24 digits, ten places.
        DecimalCase{"MostExactFloatDigits", "1677721.6", true}, DecimalCase{"TwoToThe24th", "16777216", true},
        DecimalCase{"TwoToThe24thAndAZero", "16777216.0", false},
        DecimalCase{"PastFloatDigits", "16777217.0", false},
        DecimalCase{"TooManyExactFloatDigits", "12345678.9", false},
        DecimalCase{"TenPlacesDown", "0.0000000001", true},
        DecimalCase{"ElevenPlacesDown", "0.00000000007", false},
        DecimalCase{"TenPlacesUp", "9999999e10", true}, DecimalCase{"ElevenPlacesUp", "3e11", false},
        // At and past the double's limits: 2^53 digits, 22 places, three exponent digits.
        DecimalCase{"TwoToThe53rd", "9007199254740992", false},
        DecimalCase{"PastDoubleDigits", "9007199254740993", false},
        DecimalCase{"HalfPastDoubleDigits", "9007199254740992.5", false},
        DecimalCase{"TwentyTwoPlacesUp", "1e22", false}, DecimalCase{"TwentyThreePlacesUp", "1e23", false},
        DecimalCase{"TenthTimesTwentyTwo", "0.1e22", false},
        DecimalCase{"TwentyTwoPlacesDown", "1.5e-21", false},
        DecimalCase{"TwentyThreePlacesDown", "1e-23", false},
        DecimalCase{"ThreeDigitExponent", "1e003", true}, DecimalCase{"FourDigitExponent", "1e0003", false},
        DecimalCase{"ManyFractionDigits", "123456789.123456789", false},
        DecimalCase{"HalfwayRoundsToEven", "1.000000059604644775390625", false},
        DecimalCase{"LongText", std::string("0.") + std::string(130, '0') + "1e131", false},
        DecimalCase{"FarTooLarge", "1e39", false}, DecimalCase{"TooSmall", "1e-50", false},
        // No decimal at all.
        DecimalCase{"Empty", "", false}, DecimalCase{"Minus", "-", false}, DecimalCase{"Plus", "+2.5", false},
        DecimalCase{"TwoPoints", "1.2.3", false}, DecimalCase{"OnlyExponent", "e5", false},
        DecimalCase{"ExponentWithoutDigits", "1e", false}, DecimalCase{"ExponentSignOnly", "1e+", false},
        DecimalCase{"TrailingText", "1.5x", false}, DecimalCase{"LeadingSpace", " 1.5", false},
        DecimalCase{"Infinity", "inf", false}, DecimalCase{"NotANumber", "nan", false},
        DecimalCase{"Hexadecimal", "0x1p3", false}),
    [](const testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

TEST(ShortDecimalTest, ManyDecimalsReadAsTheCLibraryReadsThem) {
    int floats = 0;
    for (const std::string& text : engine::test::ManyDecimals(20000)) {
        bool floatTaken = false;
        ASSERT_TRUE(SameAsTheCLibrary(text, floatTaken));
        floats += floatTaken;
    }
    // The quick way takes a good share, so the comparison above compares something.
    EXPECT_GT(floats, 1000);
}

}  // namespace
