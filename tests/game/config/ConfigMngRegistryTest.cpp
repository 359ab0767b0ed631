/*
 * Tests the static configuration registry: tables are parsed from JSON text or records are built
 * by hand, published with Init or added with Register, then read back by table kind and id. The
 * registry outlives a single test, so the fixture empties it before and after each one. Absent
 * tables and ids read as null, while a record of another type raises ConfigError or is logged,
 * depending on the lookup.
 */
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class ConfigRegistryTest : public testing::Test {
protected:
    void SetUp() override { ConfigMng::Clear(); }
    void TearDown() override { ConfigMng::Clear(); }

    static ConfigRegistry TwoTables() {
        ConfigRegistry registry;
        registry[ConfigTypeEnum::Level] =
            ConfigMng::Parse<LevelConfig>(R"([{"id": 1, "time": 30}, {"id": 2}])");
        registry[ConfigTypeEnum::Role] = ConfigMng::Parse<RoleConfig>(R"([{"id": 1001, "gongNeng": 0}])");
        return registry;
    }
};

TEST_F(ConfigRegistryTest, NothingIsFoundBeforePublishing) {
    EXPECT_FALSE(ConfigMng::IsPublished());
    EXPECT_EQ(ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, 1), nullptr);
    EXPECT_EQ(ConfigMng::GetConfig(0, 1), nullptr);
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level), nullptr);
    EXPECT_FALSE(ConfigMng::GetAllConfigsWithType<LevelConfig>(ConfigTypeEnum::Level).has_value());
}

TEST_F(ConfigRegistryTest, LooksUpPublishedRecordsByKindAndId) {
    ConfigMng::Init(TwoTables());
    const LevelConfig* level = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Time(), 30);
    EXPECT_EQ(ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, 3), nullptr);
    // The untyped overload takes the table kind as a number: 1 reaches the Role table, while 7,
    // under which nothing was published, gives null.
    EXPECT_EQ(ConfigMng::GetConfig(1, 1001)->Id(), 1001);
    EXPECT_EQ(ConfigMng::GetConfig(7, 1001), nullptr);
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level)->size(), 2u);
    auto roles = ConfigMng::GetAllConfigsWithType<RoleConfig>(ConfigTypeEnum::Role);
    ASSERT_TRUE(roles.has_value());
    EXPECT_EQ(roles->at(1001)->GongNeng(), 0);
}

TEST_F(ConfigRegistryTest, AskingForTheWrongRecordKindIsAnError) {
    ConfigMng::Init(TwoTables());
    try {
        ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Level, 1);
        FAIL() << "no error raised";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "record 1 of table Level is a LevelConfig, not a RoleConfig");
    }
    engine::LogCapture log;
    // Unlike the single lookup above, the whole-table lookup logs the mismatch and returns an
    // empty result. Both level rows have the wrong type, yet the log holds one line, for record 1.
    auto levels = ConfigMng::GetAllConfigsWithType<RoleConfig>(ConfigTypeEnum::Level);
    ASSERT_TRUE(levels.has_value());
    EXPECT_TRUE(levels->empty());
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"record 1 of table Level is a LevelConfig, not a RoleConfig"});
}

TEST_F(ConfigRegistryTest, RegisterAddsAndRefusesATakenId) {
    auto role = std::make_unique<RoleConfig>();
    role->Id(5);
    ConfigMng::Register(ConfigTypeEnum::Role, 5, std::move(role));
    EXPECT_EQ(ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, 5)->Id(), 5);
    // Register works without a prior Init and creates just the table it adds to, so Level still
    // reads as absent.
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level), nullptr);
    try {
        ConfigMng::Register(ConfigTypeEnum::Role, 5, std::make_unique<RoleConfig>());
        FAIL() << "no error raised";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "table Role already has a record with id 5");
    }
    // A null record is accepted without an error, and its lookup gives the same null as a missing
    // id.
    ConfigMng::Register(ConfigTypeEnum::Role, 6, nullptr);
    EXPECT_EQ(ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, 6), nullptr);
}

}  // namespace
}  // namespace game::test
