/*
 * Checks the strict number readers, which take a whole text as a decimal number or refuse it. The
 * result code separates a malformed text from one whose value is too large or too small for the
 * type, and decides whether the output is written. A table drives the float reader, and a shorter
 * test shows where the double reader differs.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using engine::NumberTextResult;

// One row: a text, the result code it must give and, for Ok and Underflow, the value that must be
// stored.
struct FloatCase {
    const char* name;
    std::string text;
    NumberTextResult result;
    float value;  // when the text reads
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.text << "\"";
}

class ReadFloatText : public testing::TestWithParam<FloatCase> {};

TEST_P(ReadFloatText, ReadsOnlyWholeDecimalNumbersCorrectlyRounded) {
    const FloatCase& c = GetParam();
    // A marker value that no row expects, so any write by a refused read shows up.
    float out = 12345.0f;
    EXPECT_EQ(engine::ReadFloatText(c.text, out), c.result);
    if (c.result == NumberTextResult::Ok || c.result == NumberTextResult::Underflow) {
        EXPECT_EQ(out, c.value);
        // 0.0f and -0.0f compare equal, so the sign bit is checked on its own; without it the rows
        // "-0" and "-1e-50" would pass even if the sign were lost.
        EXPECT_EQ(std::signbit(out), std::signbit(c.value));
    } else {
        EXPECT_EQ(out, 12345.0f) << "a refused text leaves the output alone";
    }
}

// The largest float is about 3.4e38, so 1e39 and -3.5e38 overflow. The smallest positive one is
// about 1.4e-45, so 1e-50 underflows to zero and keeps its sign. The text of 200 ones must come
// back as Invalid, not Overflow, although its value is also far beyond float.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFloatText,
    testing::Values(FloatCase{"plain", "1.5", NumberTextResult::Ok, 1.5f},
                    FloatCase{"negative", "-0.25", NumberTextResult::Ok, -0.25f},
                    FloatCase{"exponent", "2.5e3", NumberTextResult::Ok, 2500.0f},
                    FloatCase{"signed_exponent", "5E-1", NumberTextResult::Ok, 0.5f},
                    FloatCase{"leading_point", ".5", NumberTextResult::Ok, 0.5f},
                    FloatCase{"trailing_point", "3.", NumberTextResult::Ok, 3.0f},
                    // Rounded straight to float, not through double: 0.1 is float's nearest.
                    FloatCase{"tenth", "0.1", NumberTextResult::Ok, 0.1f},
                    FloatCase{"negative_zero", "-0", NumberTextResult::Ok, -0.0f},
                    FloatCase{"beyond_float", "1e39", NumberTextResult::Overflow, 0.0f},
                    FloatCase{"beyond_float_negative", "-3.5e38", NumberTextResult::Overflow, 0.0f},
                    FloatCase{"too_small", "1e-50", NumberTextResult::Underflow, 0.0f},
                    FloatCase{"too_small_negative", "-1e-50", NumberTextResult::Underflow, -0.0f},
                    FloatCase{"hex", "0x1p3", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"infinity", "inf", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"nan", "nan", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"plus_prefix", "+1", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"space", " 1", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"trailing_text", "1.5x", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"bare_exponent", "1e", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"bare_point", ".", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"empty", "", NumberTextResult::Invalid, 0.0f},
                    FloatCase{"huge_text", std::string(200, '1'), NumberTextResult::Invalid, 0.0f}),
    [](const testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST(ReadDoubleText, KeepsWhatFloatCannot) {
    double out = 0.0;
    // The same text overflows in the float table; double reaches about 1.8e308, so 1e400 is what
    // overflows here.
    EXPECT_EQ(engine::ReadDoubleText("1e39", out), NumberTextResult::Ok);
    EXPECT_EQ(out, 1e39);
    EXPECT_EQ(engine::ReadDoubleText("0.1", out), NumberTextResult::Ok);
    EXPECT_EQ(out, 0.1);
    EXPECT_EQ(engine::ReadDoubleText("1e400", out), NumberTextResult::Overflow);
    EXPECT_EQ(engine::ReadDoubleText("0x10", out), NumberTextResult::Invalid);
}

}  // namespace
