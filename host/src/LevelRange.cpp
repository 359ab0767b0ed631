/*
 * Turns a level range given as text into first and last level numbers, checked against the number
 * of rows in the Level table. The table file is located first, then run through a SAX counter, and
 * the row count bounds the parsed text. On this path a failure is logged with the caller's tool
 * name and comes back as nullopt. A single level can be checked against the same count, but there
 * an unreadable table lets it pass.
 */
#include "host/LevelRange.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "config/ConfigLoader.h"
#include "engine/core/EchoText.h"
#include "engine/core/Log.h"

namespace host {

// Empty text means the whole table, so a count of 20 gives {1, 20}; "3-7" gives {3, 7} and "5"
// gives {5, 5}.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text, int count) {
    if (text.empty()) return count >= 1 ? std::optional(std::pair{1, count}) : std::nullopt;
    int first = 0;
    int last = 0;
    char dash = 0;
    char extra = 0;
    std::istringstream in(text);
    if (!(in >> first)) return std::nullopt;
    if (in >> dash) {
        // Extraction skips whitespace, so "3 - 7" parses too. The read of extra has to fail: in
        // "3-7x" it picks up the x and the text is refused.
        if (dash != '-' || !(in >> last) || (in >> extra)) return std::nullopt;
    } else {
        last = first;
    }
    if (first < 1 || last < first || last > count) return std::nullopt;
    return std::pair{first, last};
}

namespace {

// Counts the rows of a table without building them: the elements of the top-level array. A run
// needs only the count, and the game reads the table itself right after.
class RowCounter : public nlohmann::json_sax<nlohmann::json> {
public:
    int rows = 0;
    std::string fault;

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
    bool start_array(std::size_t) override {
        if (m_depth == 0) m_array = true;
        return Open();
    }
    bool end_array() override { return --m_depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        fault = e.what();
        return false;
    }
    bool IsArray() const { return m_array; }

private:
    bool Value() {
        // Depth 1 is directly inside the top-level container. For [{"a":1},[2]] the object and the
        // inner array make rows 2, while the 1 and the 2 sit at depth 2 and are skipped.
        if (m_depth == 1) ++rows;
        return true;
    }
    bool Open() {
        // Counted before the depth rises, so a nested container is judged at its parent's depth
        // and the outermost one is not a row.
        Value();
        ++m_depth;
        return true;
    }
    int m_depth = 0;
    bool m_array = false;
};

// The rows of the Level table in `file`; nullopt with the reason in `fault` when it cannot be read.
std::optional<int> LevelTableRows(const std::filesystem::path& file, std::string& fault) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open shows up here; an empty file gets past this test and is turned down by the
    // parser.
    if (!in) {
        fault = "cannot read the Level table " + file.string();
        return std::nullopt;
    }
    RowCounter counter;
    const std::string json = text.str();
    if (!nlohmann::json::sax_parse(json, &counter) || !counter.IsArray()) {
        // Valid JSON with another top-level type leaves counter.fault empty, hence the message of
        // its own.
        fault = "the Level table " + file.string() + " cannot be read: " +
                (counter.fault.empty() ? std::string("it is not a list of rows") : counter.fault);
        return std::nullopt;
    }
    return counter.rows;
}

// The Level table the game will load: a designer's copy in the working directory's ConfigJson/,
// else the packaged one under `assets`.
std::filesystem::path LevelTableFile(const std::filesystem::path& assets) {
    for (const std::string& local : game::ConfigLoader::SourceFiles("Level")) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec)) return local;
    }
    return assets / "Resources" / (game::ConfigLoader::SourcePath("Level") + ".json");
}

}  // namespace

std::optional<std::pair<int, int>> CheckLevelRange(const std::string& text, int count, const char* tool) {
    auto range = ParseLevelRange(text, count);
    if (!range)
        engine::Log::ErrorF("{}: --levels {}: expected A-B or A within the Level table's levels 1 to {}",
                            tool, engine::EchoText(text), count);
    return range;
}

std::optional<std::pair<int, int>> ReadLevelRange(const std::filesystem::path& assets,
                                                  const std::string& text, const char* tool) {
    std::string fault;
    const std::optional<int> count = LevelTableRows(LevelTableFile(assets), fault);
    if (!count) {
        engine::Log::ErrorF("{}: {}", tool, fault);
        return std::nullopt;
    }
    return CheckLevelRange(text, *count, tool);
}

bool LevelInTable(const std::filesystem::path& assets, int level) {
    std::string fault;
    const std::optional<int> rows = LevelTableRows(LevelTableFile(assets), fault);
    // An unreadable or empty table is not reported here; LevelRun refuses a level count of 0
    // itself, with status 1.
    if (!rows || *rows == 0 || level <= *rows) return true;
    engine::Log::ErrorF("--level {}: there is no such level; the Level table has levels 1 to {}", level,
                        *rows);
    return false;
}

}  // namespace host
