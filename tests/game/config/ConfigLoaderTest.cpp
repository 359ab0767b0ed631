/*
 * Tests how table texts become published configuration. A loader is begun, fed one table at a time
 * and then asked to publish, and the shared store stays empty until that last step succeeds. A
 * table comes as text, optionally with a binary copy that is preferred when usable, or from a
 * file. After a failure the loader refuses to publish and keeps a message, which the tests compare
 * with the captured log. The store is static, so the fixtures empty it around each test.
 */
#include "config/ConfigLoader.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace game::test {
namespace {

const std::string kLevels = R"([{"id": 1, "time": 30}, {"id": 2, "time": 25}])";
const std::string kRoles = R"([{"id": 1001, "resource": "Prefabs/NPC/hero"}])";

class ConfigLoaderTest : public testing::Test {
protected:
    // Tables published by an earlier test would otherwise still be found, and the checks for null
    // and for an unpublished store would fail.
    void SetUp() override { ConfigMng::Clear(); }
    void TearDown() override { ConfigMng::Clear(); }
    // Built with the fixture, so it exists before SetUp and is new for each test; whole lists of
    // log lines can be compared.
    engine::LogCapture m_log;
};

TEST_F(ConfigLoaderTest, PublishesEveryTableAfterTheLast) {
    EXPECT_EQ(ConfigLoader::TableNames(), (std::vector<std::string_view>{"Level", "Role"}));
    EXPECT_EQ(ConfigLoader::SourcePath("Level"), "ConfigJson/Level");
    ConfigLoader loader;
    loader.Begin();
    ASSERT_TRUE(loader.LoadTable("Level", &kLevels));
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level), nullptr);  // not yet published
    ASSERT_TRUE(loader.LoadTable("Role", &kRoles));
    ASSERT_TRUE(loader.Publish());
    // The whole list is compared, so loading two tables from memory must add no info line between
    // start and finish.
    EXPECT_EQ(m_log.Infos(), (std::vector<std::string>{"开始加载配置文件", "配置文件加载完毕"}));
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level)->size(), 2u);
    EXPECT_EQ(*ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, 1001)->Resource(), "Prefabs/NPC/hero");
}

// Encodes JSON text as CBOR and packs the bytes into a string, the form in which LoadTable takes a
// cooked copy. The iterator constructor keeps zero bytes, which a C-string constructor would take
// as the end.
std::string Cbor(const std::string& text) {
    const std::vector<uint8_t> bytes = nlohmann::json::to_cbor(nlohmann::json::parse(text));
    return std::string(bytes.begin(), bytes.end());
}

// The cooked copy's rows differ from the text's on purpose, to show which one was read.
TEST_F(ConfigLoaderTest, ReadsTheCookedCopyWhenThereIsOne) {
    const std::string cooked =
        Cbor(R"([{"id": 1, "time": 30}, {"id": 2, "time": 25}, {"id": 3, "time": 20}])");
    ConfigLoader loader;
    loader.Begin();
    // The third argument wins over the text: 3 rows are found below, where the text has 2. Role
    // passes null for it, which means there is no cooked copy.
    ASSERT_TRUE(loader.LoadTable("Level", &kLevels, &cooked));
    ASSERT_TRUE(loader.LoadTable("Role", &kRoles, nullptr));
    ASSERT_TRUE(loader.Publish());
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level)->size(), 3u);
}

TEST_F(ConfigLoaderTest, ADamagedOrFaultyCookedCopyGivesWayToTheText) {
    // Nine bytes hold the array head, the map head, the key id with its value 1, and the head and
    // first two letters of the key time. The cut falls inside a key, so decoding cannot finish.
    const std::string damaged = Cbor(kLevels).substr(0, 9);
    ConfigLoader loader;
    loader.Begin();
    ASSERT_TRUE(loader.LoadTable("Level", &kLevels, &damaged));
    // Publish succeeds with the Level table alone; it does not insist on every name in
    // TableNames().
    ASSERT_TRUE(loader.Publish());
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level)->size(), 2u);

    // A fault of the text is reported as the text shows it, with its line and column.
    const std::string broken = R"([{"id": 1, "time": "long"}])";
    // This copy decodes without trouble; what is refused is the kind of the value, text where a
    // number belongs.
    const std::string cookedBroken = Cbor(broken);
    ConfigLoader second;
    second.Begin();
    EXPECT_FALSE(second.LoadTable("Level", &broken, &cookedBroken));
    ConfigLoader third;
    third.Begin();
    EXPECT_FALSE(third.LoadTable("Level", &broken));
    EXPECT_EQ(second.Error(), third.Error());
}

TEST_F(ConfigLoaderTest, AFailedTableDropsEverythingAndNamesTheTable) {
    // Ten characters, then the input ends: the parser reports column 11, where it expected the
    // next key.
    const std::string broken = "[{\"id\": 1,";
    ConfigLoader loader;
    loader.Begin();
    ASSERT_TRUE(loader.LoadTable("Level", &kLevels));
    EXPECT_FALSE(loader.LoadTable("Role", &broken));
    EXPECT_FALSE(loader.Publish());
    EXPECT_FALSE(ConfigMng::IsPublished());
    // Level was accepted before Role failed, and it is still withheld: a failed load publishes
    // nothing.
    EXPECT_EQ(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level), nullptr);
    const std::string expected =
        "加载[Role]出错,请检查对应的配置文件 JSON parse error at line 1, column 11: syntax error while "
        "parsing "
        "object key - unexpected end of input; expected string literal (inside row [0])";
    EXPECT_EQ(loader.Error(), expected);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{expected});
    EXPECT_FALSE(m_log.Contains("配置文件加载完毕"));
}

TEST_F(ConfigLoaderTest, LoadErrorsCarryTheUnderlyingMessage) {
    struct Case {
        std::string table;
        const std::string* source;
        std::string message;
    };
    const std::string dup = R"([{"id": 1}, {"id": 1}])";
    // Three ways to fail: a null text, an id used twice (the later row 1 is blamed and row 0 named
    // as the holder), and an unknown table name although its text is valid.
    const std::vector<Case> cases{
        {"Level", nullptr, "加载[Level]出错,请检查对应的配置文件 加载[LevelConfig]出错,传入的参数为Null!"},
        {"Role", &dup,
         "加载[Role]出错,请检查对应的配置文件 row [1] (id 1), key \"id\": id 1 is already used by row [0]"},
        {"Shop", &kRoles, "加载[Shop]出错,请检查对应的配置文件 there is no table kind named Shop"},
    };
    for (const Case& c : cases) {
        ConfigLoader loader;
        loader.Begin();
        EXPECT_FALSE(loader.LoadTable(c.table, c.source));
        EXPECT_EQ(loader.Error(), c.message);
    }
}

TEST_F(ConfigLoaderTest, ReadsATableFileAndLogsIt) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "inkguard_loader";
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "Level";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(file) << kLevels;
    ConfigLoader loader;
    loader.Begin();
    ASSERT_TRUE(loader.LoadTableFile("Level", file));
    EXPECT_TRUE(m_log.Contains("加载下载目录的Level"));
    EXPECT_FALSE(loader.LoadTableFile("Role", dir / "missing"));
    EXPECT_TRUE(loader.Error().starts_with("加载[Role]出错,请检查对应的配置文件 cannot open "));
    std::filesystem::remove_all(dir);
}

TEST_F(ConfigLoaderTest, PackagedTablesLoad) {
    ConfigLoader loader;
    loader.Begin();
    for (std::string_view name : ConfigLoader::TableNames()) {
        std::filesystem::path file = std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources" /
                                     (ConfigLoader::SourcePath(name) + ".json");
        ASSERT_TRUE(loader.LoadTableFile(name, file)) << loader.Error();
    }
    ASSERT_TRUE(loader.Publish());
    const RoleConfig* hero = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, 1001);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(*hero->Resource(), "Prefabs/NPC/hero");
    const LevelConfig* first = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, 1);
    ASSERT_NE(first, nullptr);
    // A lower bound, so levels can be added to the packaged table without touching this test.
    EXPECT_GE(ConfigMng::GetAllConfigs(ConfigTypeEnum::Level)->size(), 6u);
    EXPECT_EQ(first->TeachingPos()->size(), 3u);
}

// A value written as another kind than the game reads stops the load at start-up, named as the
// content checker names it, instead of failing on every frame that reads it.
struct WrongKindCase {
    const char* name;
    std::string table;
    std::string source;
    std::string fault;  // after the load-error prefix
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const WrongKindCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigLoaderWrongKind : public testing::TestWithParam<WrongKindCase> {
protected:
    void SetUp() override { ConfigMng::Clear(); }
    void TearDown() override { ConfigMng::Clear(); }
    engine::LogCapture m_log;
};

TEST_P(ConfigLoaderWrongKind, IsRefusedAtLoadNamingTableRowKeyAndKind) {
    const WrongKindCase& c = GetParam();
    ConfigLoader loader;
    loader.Begin();
    // The table not under test gets its valid text, which lets a Role case pass the Level step
    // first.
    const std::string& levels = c.table == "Level" ? c.source : kLevels;
    const std::string& roles = c.table == "Role" ? c.source : kRoles;
    const bool levelOk = loader.LoadTable("Level", &levels);
    // After a failed Level the short circuit skips Role, so Error() still holds the Level fault
    // and one error line is logged.
    const bool ok = levelOk && loader.LoadTable("Role", &roles);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(loader.Publish());
    EXPECT_FALSE(ConfigMng::IsPublished());
    const std::string expected = ConfigLoader::LoadErrorMessage(c.table, c.fault);
    EXPECT_EQ(loader.Error(), expected);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{expected});
}

// The spelling of a number decides its kind: 8.0 is a float though it is whole, and [0, 1] is an
// int[] though the game wants floats. In the first case row 0 is valid, so the fault has to name
// row 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLoaderWrongKind,
    testing::Values(
        WrongKindCase{
            "FloatTime", "Level", R"([{"id": 1, "time": 30}, {"id": 2, "time": 8.0}])",
            R"(row [1] (id 2), key "time": written as float, but the game reads int (time字段错误); write )"
            R"(whole numbers without a fraction, as 5)"},
        WrongKindCase{"IntPositions", "Level", R"([{"id": 1, "playerPos": [0, 1]}])",
                      R"(row [0] (id 1), key "playerPos": written as int[], but the game reads float[] )"
                      R"((playerPos字段错误); write the first number with a fraction, as 5.0)"},
        WrongKindCase{
            "NumberAsText", "Role", R"([{"id": 1001, "resource": "Prefabs/NPC/hero", "gongNeng": "two"}])",
            R"(row [0] (id 1001), key "gongNeng": written as string, but the game reads int (gongNeng字段错误))"}),
    [](const testing::TestParamInfo<WrongKindCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
