#include "host/LevelRange.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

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

std::optional<std::pair<int, int>> ReadLevelRange(const std::filesystem::path& assets,
                                                  const std::string& text, const char* tool) {
    const auto file = assets / "Resources" / "ConfigJson" / "Level.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    if (!in) {
        engine::Log::ErrorF("{}: cannot read the Level table {}", tool, file.string());
        return std::nullopt;
    }
    int count = 0;
    try {
        count = static_cast<int>(game::ConfigMng::Parse<game::LevelConfig>(json.str()).size());
    } catch (const game::ConfigError& e) {
        engine::Log::ErrorF("{}: the Level table {} cannot be read: {}", tool, file.string(), e.what());
        return std::nullopt;
    }
    auto range = ParseLevelRange(text, count);
    if (!range)
        engine::Log::ErrorF("{}: --levels {}: expected A-B or A within the Level table's levels 1 to {}",
                            tool, engine::EchoText(text), count);
    return range;
}

namespace {

// Counts the rows of a table without building them: the elements of the top-level array.
class RowCounter : public nlohmann::json_sax<nlohmann::json> {
public:
    int rows = 0;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --m_depth, true; }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return --m_depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Value() {
        if (m_depth == 1) ++rows;
        return true;
    }
    bool Open() {
        Value();
        ++m_depth;
        return true;
    }
    int m_depth = 0;
};

}  // namespace

bool LevelInTable(const std::filesystem::path& assets, int level) {
    std::filesystem::path file = assets / "Resources" / (game::ConfigLoader::SourcePath("Level") + ".json");
    for (const std::string& local : game::ConfigLoader::SourceFiles("Level")) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec)) {
            file = local;
            break;
        }
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return true;
    RowCounter counter;
    const std::string json = text.str();
    if (!nlohmann::json::sax_parse(json, &counter) || counter.rows == 0) return true;
    if (level <= counter.rows) return true;
    engine::Log::ErrorF("--level {}: there is no such level; the Level table has levels 1 to {}", level,
                        counter.rows);
    return false;
}

}  // namespace host
