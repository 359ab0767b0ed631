/*
 * Checks that files are found and read below a root folder, or below the working directory when no
 * root is given. The tests also fix what does not count as a file, what is stripped from the text,
 * and how a failed read is reported.
 */
#include "engine/platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::FileSystem;
using engine::test::TempDir;
using engine::test::WriteFile;

namespace {

// Runs a test from inside a folder and goes back afterwards.
class WorkingDirectory {
public:
    // The old directory is saved before the change, since the initialiser runs ahead of the body.
    // The working directory belongs to the whole process, so two of these must not overlap on
    // different threads.
    explicit WorkingDirectory(const std::filesystem::path& dir) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

TEST(FileSystem, ReadsPathsRelativeToTheWorkingDirectory) {
    TempDir dir;
    WriteFile(dir / "ConfigJson/Level", "[1, 2]\n");
    // Declared after `dir`, so it is destroyed first and the process has left the folder before
    // that is removed.
    WorkingDirectory cwd(dir.Path());
    FileSystem fs;
    EXPECT_TRUE(fs.Exists("ConfigJson/Level"));
    EXPECT_FALSE(fs.Exists("ConfigJson/Role"));
    EXPECT_FALSE(fs.Exists("ConfigJson"));  // a folder is no file
    EXPECT_FALSE(fs.Exists(""));
    EXPECT_EQ(fs.ReadAllText("ConfigJson/Level"), "[1, 2]\n");
}

TEST(FileSystem, ReadsBelowAChosenRoot) {
    TempDir dir;
    // The file starts with the three bytes of a UTF-8 byte order mark. Reading drops them and
    // keeps the other non-ASCII bytes as they are.
    WriteFile(dir / "ConfigJson/Role", "\xEF\xBB\xBF[\"\xE5\x90\x8D\"]");
    FileSystem fs(dir.Path());
    EXPECT_TRUE(fs.Exists("ConfigJson/Role"));
    EXPECT_EQ(fs.ReadAllText("ConfigJson/Role"), "[\"\xE5\x90\x8D\"]");
}

TEST(FileSystem, AnUnreadableFileThrowsNamingIt) {
    TempDir dir;
    // Level is made a folder, so the loop covers both a path that does not exist and one that
    // exists but cannot be read as text.
    std::filesystem::create_directories(dir / "ConfigJson/Level");
    FileSystem fs(dir.Path());
    for (const char* path : {"ConfigJson/Missing", "ConfigJson/Level"}) {
        try {
            fs.ReadAllText(path);
            // Reached when nothing was thrown; it records the failure and lets the loop go on.
            ADD_FAILURE() << "no exception for " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("cannot read " + (dir / path).string() + ": ", 0), 0u)
                << e.what();
        }
    }
}

}  // namespace
