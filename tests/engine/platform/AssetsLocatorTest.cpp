/*
 * Checks how the assets folder is chosen and what is logged when none can be used. Each fixture
 * test builds a small install tree in a temporary folder, passes an explicit path or an empty one
 * to Locate together with the tree's bin folder, and compares the returned path. An explicit path
 * is final, good or bad; an empty one starts a search beside the executable, then in the share
 * folder next to bin.
 */
#include "engine/platform/AssetsLocator.h"

#include "TempDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::AssetsLocator;
using engine::LogCapture;
using engine::test::TempDir;

namespace {

class AssetsLocatorTest : public ::testing::Test {
protected:
    // Creates the parents as well, so one call lays out a whole branch.
    void Make(const std::string& rel) { std::filesystem::create_directories(m_dir / rel); }

    TempDir m_dir;
    // Built from m_dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path m_bin = m_dir / "prefix/bin";
};

// Both folders exist, so the result shows preference and not just what could be found.
TEST_F(AssetsLocatorTest, AnExplicitFolderComesFirst) {
    Make("mine/Resources");
    Make("prefix/bin/assets");
    EXPECT_EQ(AssetsLocator::Locate(m_dir / "mine", m_bin), m_dir / "mine");
}

// A usable folder beside the executable is there to tempt a fallback; the result must still be
// empty.
TEST_F(AssetsLocatorTest, AMissingExplicitFolderIsAnErrorNotAFallback) {
    Make("prefix/bin/assets");
    LogCapture log;
    EXPECT_EQ(AssetsLocator::Locate(m_dir / "typo", m_bin), std::nullopt);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"The assets folder " + (m_dir / "typo").string() + " does not exist"});
}

// --assets names what is wrong with the path, not only that it is unusable.
TEST_F(AssetsLocatorTest, AnExplicitPathThatIsNoAssetsFolderIsNamedForWhatItIs) {
    Make("prefix/bin/assets");
    Make("bare/Sound");
    std::ofstream(m_dir / "file.json") << "{}";
    struct Case {
        const char* path;
        const char* says;
    };
    for (const Case c : {Case{"file.json", " is a file, not a folder; pass the folder that holds Resources/"},
                         Case{"bare", " has no Resources/ folder in it; pass the folder that holds it"}}) {
        // A new capture for each case, so the second comparison does not see the first case's
        // error.
        LogCapture log;
        EXPECT_EQ(AssetsLocator::Locate(m_dir / c.path, m_bin), std::nullopt) << c.path;
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"The assets folder " + (m_dir / c.path).string() + c.says});
    }
}

TEST_F(AssetsLocatorTest, FindsAssetsBesideTheExecutable) {
    Make("prefix/bin/assets");
    Make("prefix/share/inkguard/assets");
    EXPECT_EQ(AssetsLocator::Locate({}, m_bin), m_bin / "assets");
}

// Paths compare by their text, so the result must not keep a ".." step from bin to share.
TEST_F(AssetsLocatorTest, FindsTheInstalledAssets) {
    Make("prefix/bin");
    Make("prefix/share/inkguard/assets");
    EXPECT_EQ(AssetsLocator::Locate({}, m_bin), m_dir / "prefix/share/inkguard/assets");
}

// The message lists the places in search order, and it must be the one error logged.
TEST_F(AssetsLocatorTest, NamesEveryPlaceTriedWhenNothingIsFound) {
    Make("prefix/bin");
    LogCapture log;
    EXPECT_EQ(AssetsLocator::Locate({}, m_bin), std::nullopt);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "No assets folder found; tried " + (m_bin / "assets").string() + ", " +
                                (m_dir / "prefix/share/inkguard/assets").string() + "; pass --assets DIR"});
}

// Uses the real process, so the test binary must keep the name test_engine_platform.
TEST(AssetsLocatorExe, KnowsTheRunningExecutablesFolder) {
    const auto dir = AssetsLocator::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "test_engine_platform"));
}

}  // namespace
