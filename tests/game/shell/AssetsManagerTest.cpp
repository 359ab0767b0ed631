/*
 * Exercises the asset cache against a real folder on disk, for hits, misses and entries of the
 * wrong type. Each test builds its own temporary tree holding a single JSON file, puts Resources
 * on top of it and the AssetsManager on top of that. The tests then tell a cached answer from a
 * fresh load by deleting the file or by counting the log lines that a failed load leaves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"
#include "shell/AssetsManager.h"

namespace game::test {
namespace {

class AssetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps tests of one run out of each other's folders, which
        // matters because TearDown deletes the whole tree.
        m_dir = std::filesystem::temp_directory_path() /
                ("inkguard-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir / "Resources" / "ConfigJson");
        std::ofstream(m_dir / "Resources" / "ConfigJson" / "Level.json") << "{}";
        m_resources = std::make_unique<engine::Resources>(m_dir);
        m_assets = std::make_unique<AssetsManager>(m_resources.get());
        m_assets->Init();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    // Declared before m_assets and so destroyed after it: the manager is handed a raw pointer to
    // this object.
    std::unique_ptr<engine::Resources> m_resources;
    std::unique_ptr<AssetsManager> m_assets;
    engine::LogCapture m_log;
};

TEST_F(AssetsManagerTest, CachedLoadsHappenOncePerPath) {
    auto first = m_assets->GetAsset<engine::TextAsset>("ConfigJson/Level", true);
    ASSERT_NE(first, nullptr);
    // With the file gone, a second read from disk could not succeed, so an equal pointer can only
    // come from the cache.
    std::filesystem::remove(m_dir / "Resources" / "ConfigJson" / "Level.json");
    EXPECT_EQ(m_assets->GetAsset<engine::TextAsset>("ConfigJson/Level", true), first)
        << "served from the cache";
}

TEST_F(AssetsManagerTest, AMissingPathIsLoggedOnceWhenCachingAndEachTimeWhenNot) {
    EXPECT_EQ(m_assets->GetAsset<engine::TextAsset>("Prefabs/none", true), nullptr);
    EXPECT_EQ(m_assets->GetAsset<engine::TextAsset>("Prefabs/none", true), nullptr);
    EXPECT_EQ(m_log.Count("Prefabs/none"), 1u);
    EXPECT_TRUE(m_assets->IsCached("Prefabs/none")) << "the miss itself is kept";

    // SetUp writes no Role.json, so both requests fail; without caching nothing remembers the
    // failure and the log gets two lines.
    m_assets->GetAsset<engine::TextAsset>("ConfigJson/Role", false);
    m_assets->GetAsset<engine::TextAsset>("ConfigJson/Role", false);
    EXPECT_EQ(m_log.Count("ConfigJson/Role"), 2u);
    EXPECT_FALSE(m_assets->IsCached("ConfigJson/Role"));
}

TEST_F(AssetsManagerTest, AnEntryOfAnotherKindCountsAsMissingAndDeposeDropsTheCache) {
    struct Other {};
    ASSERT_NE(m_assets->GetAsset<engine::TextAsset>("ConfigJson/Level", true), nullptr);
    // The path is cached as a TextAsset. Asking for it as an unrelated type has to give null, not
    // the stored pointer under a wrong type.
    EXPECT_EQ(m_assets->GetAsset<Other>("ConfigJson/Level", true), nullptr);
    m_assets->Depose();
    EXPECT_EQ(m_assets->CachedCount(), 0u);
}

}  // namespace
}  // namespace game::test
