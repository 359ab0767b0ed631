#include "host/LevelRange.h"

#include <fstream>
#include <sstream>

#include "config/ConfigError.h"
#include "config/ConfigLoader.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "engine/core/EchoText.h"
#include "engine/core/Log.h"
#include "engine/platform/CookedCopy.h"

namespace host {

std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text, int count) {
    if (text.empty()) return count >= 1 ? std::optional(std::pair{1, count}) : std::nullopt;
    int first = 0;
    int last = 0;
    char dash = 0;
    char extra = 0;
    std::istringstream in(text);
    if (!(in >> first)) return std::nullopt;
    if (in >> dash) {
        if (dash != '-' || !(in >> last) || (in >> extra)) return std::nullopt;
    } else {
        last = first;
    }
    if (first < 1 || last < first || last > count) return std::nullopt;
    return std::pair{first, last};
}

namespace {

// The rows of the Level table in `file`; nullopt with the reason in `fault` when it cannot be read.
// The packaged table is read from its cooked copy when that is current.
std::optional<int> LevelTableRows(const std::filesystem::path& assets, const std::filesystem::path& file,
                                  std::string& fault) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    if (!in) {
        fault = "cannot read the Level table " + file.string();
        return std::nullopt;
    }
    const std::string text = std::move(json).str();
    try {
        const game::RecordKind& kind = game::RecordKindOf<game::LevelConfig>();
        if (const std::optional<std::string> cooked = engine::CookedCopy::Read(assets, file, text))
            return static_cast<int>(game::ConfigMng::ParseCooked(*cooked, kind, {}).size());
        return static_cast<int>(game::ConfigMng::Parse(text, kind).size());
    } catch (const game::ConfigError& e) {
        fault = "the Level table " + file.string() + " cannot be read: " + e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::pair<int, int>> ReadLevelRange(const std::filesystem::path& assets,
                                                  const std::string& text, const char* tool) {
    std::string fault;
    const std::optional<int> count =
        LevelTableRows(assets, assets / "Resources" / "ConfigJson" / "Level.json", fault);
    if (!count) {
        engine::Log::ErrorF("{}: {}", tool, fault);
        return std::nullopt;
    }
    auto range = ParseLevelRange(text, *count);
    if (!range)
        engine::Log::ErrorF("{}: --levels {}: expected A-B or A within the Level table's levels 1 to {}",
                            tool, engine::EchoText(text), *count);
    return range;
}

bool LevelInTable(const std::filesystem::path& assets, int level) {
    std::filesystem::path file = assets / "Resources" / (game::ConfigLoader::SourcePath("Level") + ".json");
    for (const std::string& local : game::ConfigLoader::SourceFiles("Level")) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec)) {
            file = local;
            break;
        }
    }
    std::string fault;
    const std::optional<int> rows = LevelTableRows(assets, file, fault);
    if (!rows || *rows == 0 || level <= *rows) return true;
    engine::Log::ErrorF("--level {}: there is no such level; the Level table has levels 1 to {}", level,
                        *rows);
    return false;
}

}  // namespace host
