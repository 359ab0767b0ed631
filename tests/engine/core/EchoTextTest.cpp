/*
 * Checks that text echoed into messages stays readable and complete: control bytes become \x
 * escapes, long tokens are cut with their full size stated, and a NUL byte does not shorten a log
 * line.
 */
#include "engine/core/EchoText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "engine/core/Log.h"

namespace {

TEST(EchoText, ShowsControlBytesAsEscapesAndCutsLongTokensWithTheirSize) {
    EXPECT_EQ(engine::EchoText("move"), "move");
    // The explicit length of 3 keeps the NUL; built from the bare literal, the string would end
    // after "a".
    EXPECT_EQ(engine::EchoText(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(engine::EchoText("tab\there\n"), "tab\\x09here\\x0a");
    const std::string huge(10000, 'x');
    const std::string shown = engine::EchoText(huge);
    EXPECT_EQ(shown, std::string(engine::kEchoLimit, 'x') + "... (10000 bytes)");
    EXPECT_EQ(engine::EchoText(std::string(engine::kEchoLimit, 'y')), std::string(engine::kEchoLimit, 'y'))
        << "a token at the limit is shown whole";
}

TEST(SystemReason, NeverSaysSuccessForAFailure) {
    EXPECT_EQ(engine::SystemReason(0), "the system gave no reason");
    EXPECT_EQ(engine::SystemReason(ENOENT), "No such file or directory");
}

TEST(Log, ANulByteDoesNotCutTheMessage) {
    engine::LogCapture log;
    // Six letters, the NUL and five letters make 12 bytes, so "after" begins at index 7.
    engine::Log::Error(std::string("before\0after", 12));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0].size(), 12u);
    EXPECT_EQ(log.Texts()[0].substr(7), "after");
}

}  // namespace
