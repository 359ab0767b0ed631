/*
 * Pins which strings count as numeric and the shell's starting settings, with no engine running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Define.h"
#include "shell/Math.h"

namespace game::test {
namespace {

TEST(MathTest, IsNumericTable) {
    // One optional sign, digits and at most one point pass, and each part may be missing, so "+",
    // "." and "" are true; spaces fail.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"12", true},     {"-3.5", true}, {"+", true},     {".", true},
        {"1.", true},     {"", true},     {"1001", true},  {"+.5", true},
        {"1.2.3", false}, {"12a", false}, {" 12", false},  {"12 ", false},
        {"--1", false},   {"1+2", false}, {"Line", false}, {"1001(Clone)", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Math::IsNumeric(text), expected) << '"' << text << '"';
}

TEST(MathTest, StartsWithVibrationOnInReleaseMode) {
    EXPECT_TRUE(Math::IsShock);
    EXPECT_EQ(Define::GameMode, GameMode::Release);
}

}  // namespace
}  // namespace game::test
