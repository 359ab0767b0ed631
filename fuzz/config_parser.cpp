// Feeds arbitrary bytes to the table parser as a Level and as a Role table, strictly and in
// the checker's collecting mode, then reads every property of every record. Only our own
// configuration errors may come out; anything else is a crash for libFuzzer to report.

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "config/TableReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void ReadAll(const game::ConfigDataBase& record) {
    std::span<const game::RecordKey> schema = record.KindName() == game::LevelConfig::kKindName
                                                  ? game::LevelConfig::Schema()
                                                  : game::RoleConfig::Schema();
    for (const game::RecordKey& key : schema) {
        try {
            if (key.kind.dims == 0) {
                if (key.kind.element == game::ElementKind::Int) (void)record.Get<int32_t>(key.key);
                if (key.kind.element == game::ElementKind::Float) (void)record.Get<float>(key.key);
                if (key.kind.element == game::ElementKind::Bool) (void)record.Get<bool>(key.key);
                if (key.kind.element == game::ElementKind::String) (void)record.Get<std::string>(key.key);
            } else if (key.kind.dims == 1) {
                (void)record.Get<game::FloatArray>(key.key);
            } else {
                (void)record.Get<game::FloatArray2>(key.key);
            }
        } catch (const game::FieldError&) {
        }
    }
}

template <class T>
void Exercise(std::string_view text) {
    try {
        game::ConfigTable table = game::ConfigMng::Parse<T>(text);
        for (const auto& [id, record] : table) ReadAll(*record);
    } catch (const game::ConfigError&) {
    }
    game::TableReadResult read =
        game::TableReader::Read(text, game::RecordKindOf<T>(), game::TableReadMode::CollectFaults);
    for (const game::TableRow& row : read.rows) ReadAll(*row.record);
    for (const game::TableFault& fault : read.faults) (void)fault.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Exercise<game::LevelConfig>(text);
    Exercise<game::RoleConfig>(text);
    return 0;
}
