/*
 * Exercises writing text to disk, both through the single WriteWhole call and through Open, Write
 * and Close in turn. One case reads the file back, one writes to a device that accepts no data,
 * and one names a folder that is absent. Failures are checked by the returned bool and by the
 * error text.
 */
#include "engine/platform/OutputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace {

TEST(OutputFile, WritesTheWholeFileAndClosesCleanly) {
    engine::test::TempDir dir;
    const auto file = dir / "out.txt";
    std::string error;
    ASSERT_TRUE(engine::OutputFile::WriteWhole(file, "one\ntwo\n", &error)) << error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "one\ntwo\n");
}

TEST(OutputFile, AFullDeviceIsAnErrorWithItsReasonAndLaterWritesFailToo) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    engine::OutputFile out;
    ASSERT_TRUE(out.Open("/dev/full"));
    // /dev/full opens normally and fails writes with ENOSPC, so the failure has to surface from
    // Write itself.
    EXPECT_FALSE(out.Write("a line\n"));
    EXPECT_NE(out.Error().find("/dev/full"), std::string::npos) << out.Error();
    EXPECT_NE(out.Error().find("No space left"), std::string::npos) << out.Error();
    EXPECT_FALSE(out.Write("more\n"));
    EXPECT_FALSE(out.Close());
}

TEST(OutputFile, AFolderThatDoesNotExistIsRefusedAtOpen) {
    std::string error;
    EXPECT_FALSE(engine::OutputFile::WriteWhole("/nonexistent/dir/shot.png", "x", &error));
    EXPECT_NE(error.find("cannot open /nonexistent/dir/shot.png"), std::string::npos) << error;
}

}  // namespace
