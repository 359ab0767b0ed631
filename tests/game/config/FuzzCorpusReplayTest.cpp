// Replays every seed of the parser's fuzz corpus: each must parse or fail with one of our
// configuration errors, in strict and in collecting mode, and its records must read safely.

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "config/TableReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game::test {
namespace {

namespace fs = std::filesystem;

template <class T>
void Replay(const std::string& text, const std::string& name) {
    try {
        ConfigTable table = ConfigMng::Parse<T>(text);
        for (const auto& [id, record] : table) {
            ASSERT_NE(record, nullptr) << name;
            EXPECT_EQ(record->Id(), id) << name;
        }
    } catch (const ConfigError& e) {
        EXPECT_STRNE(e.what(), "") << name;
    } catch (const std::exception& e) {
        ADD_FAILURE() << name << " raised a foreign error: " << e.what();
    }
    TableReadResult read = TableReader::Read(text, RecordKindOf<T>(), TableReadMode::CollectFaults);
    for (const TableFault& fault : read.faults) EXPECT_FALSE(fault.Text().empty()) << name;
}

TEST(FuzzCorpusReplay, EverySeedParsesOrFailsCleanly) {
    fs::path dir = fs::path(INKGUARD_SOURCE_DIR) / "fuzz" / "corpus" / "config_parser";
    size_t seeds = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string name = entry.path().filename().string();
        Replay<LevelConfig>(text.str(), name);
        Replay<RoleConfig>(text.str(), name);
        ++seeds;
    }
    EXPECT_GT(seeds, 0u) << "the corpus folder is empty: " << dir;
}

}  // namespace
}  // namespace game::test
