/*
 * Checks where saved data and throwaway folders go, and how a data folder is created. The choosing
 * functions take the environment as a lookup function, so the tests feed them made-up variables
 * and leave the process environment alone. Resolve and TemporaryBase are compared by the path they
 * return, while Ensure is run on a real temporary folder and judged by what is on disk and in the
 * log.
 */
#include "engine/platform/DataFolder.h"

#include "TempDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>

using engine::DataFolder;
using engine::LogCapture;
using engine::test::TempDir;

namespace {

// Turns a map into an environment lookup. The lambda owns the map, so it may outlive the argument
// it was made from. An unset variable gives nullopt and an empty one gives "", two cases the tests
// tell apart.
DataFolder::EnvLookup Env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        // The map's default comparison needs a std::string key, so the view is copied for the
        // search.
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataFolder, ChoosesTheFolder) {
    struct Case {
        std::filesystem::path explicitDir;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    };
    // In order of precedence: the explicit folder exactly as given, even when relative, then
    // XDG_DATA_HOME, then HOME. The application's folder name is added to the last two but not to
    // an explicit folder.
    const Case cases[] = {
        {"/data/mine", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/data/mine"},
        {"relative/dir", {{"HOME", "/home/p"}}, "relative/dir"},
        {{}, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/inkguard"},
        {{}, {{"HOME", "/home/p"}}, "/home/p/.local/share/inkguard"},
        {{}, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/inkguard"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {{}, {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/inkguard"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder::Resolve(c.explicitDir, Env(c.env)), c.expected) << c.expected;
    }
}

TEST(DataFolder, WithoutHomeFallsBackToTheAccountsHomeFolder) {
    const auto dir = DataFolder::Resolve({}, Env({}));
    // The rest of the path depends on the account running the test, so just the last part is
    // compared.
    EXPECT_EQ(dir.filename(), "inkguard");
    EXPECT_FALSE(dir.empty());
}

// Throwaway folders follow TMPDIR, else go to memory where the system has a folder for it.
TEST(DataFolder, ChoosesWhereThrowawayFoldersGo) {
    TempDir memory;
    // Never created, so it plays a system without a memory folder.
    const auto missing = memory / "no-such-folder";
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::filesystem::path memoryFolder;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"TMPDIR wins", {{"TMPDIR", "/scratch"}}, memory.Path(), "/scratch"},
        {"memory without TMPDIR", {}, memory.Path(), memory.Path()},
        {"an empty TMPDIR is unset", {{"TMPDIR", ""}}, memory.Path(), memory.Path()},
        {"no memory folder", {}, missing, std::filesystem::temp_directory_path()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::TemporaryBase(Env(c.env), c.memoryFolder), c.expected) << c.what;
}

TEST(DataFolder, EnsureCreatesNestedFoldersAndReportsFailure) {
    TempDir tmp;
    EXPECT_TRUE(DataFolder::Ensure(tmp / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/c"));

    // A regular file where a parent folder is needed makes creation fail whatever the user's
    // permissions are.
    engine::test::WriteFile(tmp / "file", "x");
    LogCapture log;
    EXPECT_FALSE(DataFolder::Ensure(tmp / "file/sub"));
    // Fatal, because the next check reads the first element.
    ASSERT_EQ(log.Errors().size(), 1u);
    // rfind from position 0 asks whether the text starts with the prefix. The system's reason
    // after the colon varies, so it is not compared.
    EXPECT_EQ(log.Errors()[0].rfind("Cannot create the data folder " + (tmp / "file/sub").string() + ": ", 0),
              0u);
}

}  // namespace
