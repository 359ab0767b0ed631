#include "host/LevelRange.h"

#include <fstream>
#include <sstream>

#include "config/ConfigError.h"
#include "config/ConfigLoader.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "engine/core/EchoText.h"
#include "engine/core/Log.h"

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
std::optional<int> LevelTableRows(const std::filesystem::path& file, std::string& fault) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    if (!in) {
        fault = "cannot read the Level table " + file.string();
        return std::nullopt;
    }
    try {
        return static_cast<int>(game::ConfigMng::Parse<game::LevelConfig>(json.str()).size());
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
        LevelTableRows(assets / "Resources" / "ConfigJson" / "Level.json", fault);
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
    // Every headless run asks this before the game reads its tables: the rows are counted, not
    // parsed (a parse of the whole table cost about a twentieth of a short run). What a damaged
    // table holds is the game's to report.
    std::ifstream in(file, std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    const std::optional<int> rows = in ? CountArrayElements(json.view()) : std::nullopt;
    if (!rows || *rows == 0 || level <= *rows) return true;
    engine::Log::ErrorF("--level {}: there is no such level; the Level table has levels 1 to {}", level,
                        *rows);
    return false;
}

std::optional<int> CountArrayElements(std::string_view json) {
    size_t i = json.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || json[i] != '[') return std::nullopt;
    int depth = 0;
    int count = 0;
    bool pending = false;  // something stands in the outer array since its last comma
    for (; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            for (++i; i < json.size() && json[i] != '"'; ++i)
                if (json[i] == '\\') ++i;
            if (i >= json.size()) return std::nullopt;
            if (depth == 1) pending = true;
        } else if (c == '[' || c == '{') {
            if (depth == 1) pending = true;
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth < 0) return std::nullopt;
            if (depth == 0) {
                if (pending) ++count;
                return json.find_first_not_of(" \t\r\n", i + 1) == std::string_view::npos
                           ? std::optional(count)
                           : std::nullopt;
            }
        } else if (depth == 1 && c == ',') {
            if (!pending) return std::nullopt;
            ++count;
            pending = false;
        } else if (depth == 1 && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            pending = true;
        }
    }
    return std::nullopt;
}

}  // namespace host
