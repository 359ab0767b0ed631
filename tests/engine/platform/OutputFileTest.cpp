#include "engine/platform/OutputFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every entry of the folder: a failed write must leave no temporary file behind.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A disk that fills up mid-write (a file-size limit stands in for it): the write fails with the
// system's reason, nothing new is left, and the file of an earlier run is untouched.
TEST(OutputFile, AWriteThatFailsMidwayLeavesNothingAndKeepsTheEarlierFile) {
    engine::test::TempDir dir;
    const auto file = dir / "level-ratings.csv";
    { std::ofstream(file) << "earlier run\n"; }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = engine::OutputFile::WriteWhole(file, std::string(100000, 'x'), &error);
        const bool named =
            error.find("cannot write " + file.string() + ": File too large") != std::string::npos;
        ::_exit(!ok && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should fail and name the file and the reason";
    EXPECT_EQ(Read(file), "earlier run\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"level-ratings.csv"});
}

// A folder that cannot take the file: refused with the reason, and nothing is created.
TEST(OutputFile, AFolderThatIsAFileIsRefusedWithItsReason) {
    engine::test::TempDir dir;
    { std::ofstream(dir / "plain") << "x"; }
    std::string error;
    EXPECT_FALSE(engine::OutputFile::WriteWhole(dir / "plain" / "shot.png", "png", &error));
    EXPECT_NE(error.find("cannot open " + (dir / "plain" / "shot.png").string() + ": Not a directory"),
              std::string::npos)
        << error;
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plain"});
}

// Until it is closed the file is not there; one never closed (a run that stopped) leaves nothing.
TEST(OutputFile, TheFileAppearsOnlyWhenClosedWhole) {
    engine::test::TempDir dir;
    const auto file = dir / "run.replay";
    {
        engine::OutputFile out;
        ASSERT_TRUE(out.Open(file));
        ASSERT_TRUE(out.Write("0.5 down 0 0\n"));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_TRUE(Entries(dir.Path()).empty());
    engine::OutputFile out;
    ASSERT_TRUE(out.Open(file));
    ASSERT_TRUE(out.Write("0.5 down 0 0\n"));
    ASSERT_TRUE(out.Close()) << out.Error();
    EXPECT_EQ(Read(file), "0.5 down 0 0\n");
    { std::ofstream(dir / "plain") << "x"; }
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::status(dir / "plain").permissions())
        << "the mode of any file the user makes";
    std::filesystem::remove(dir / "plain");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"run.replay"});
}

}  // namespace
