// Build step: writes the cooked copy (engine/platform/CookedCopy.h) of each JSON resource the
// game loads at start.
//
//   inkguard-cook <assets dir> <cooked dir> <file.json>...
//
// A text that is not valid JSON, or whose CBOR would not read back as the text does (a whole
// number too big for 64 bits, a float whose shortest text reads as another float, a key written
// twice in one object), gets no cooked copy: the game reads that text and reports it itself.
// A stale copy of it is removed.

#include "engine/platform/CookedCopy.h"
#include "engine/platform/FileRead.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Finds what CBOR cannot carry the way the text says it.
class Fidelity : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t v, const string_t& text) override {
        if (text.find_first_of(".eE") == std::string::npos)
            return Problem("the whole number " + text + " is too big");
        // The game reads a cooked float from this text (game/config/TableReader).
        const std::string shortest = fmt::format("{}", v);
        const float written = std::strtof(text.c_str(), nullptr);
        const float cooked = std::strtof(shortest.c_str(), nullptr);
        if (written != cooked) return Problem("the float " + text + " would read as " + shortest);
        return true;
    }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        m_keys.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (!m_keys.back().insert(k).second) return Problem("the key \"" + k + "\" is written twice");
        return true;
    }
    bool end_object() override {
        m_keys.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        return Problem(std::string("not valid JSON: ") + e.what());
    }

private:
    bool Problem(std::string what) {
        problem = std::move(what);
        return false;
    }
    std::vector<std::set<std::string>> m_keys;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: inkguard-cook <assets dir> <cooked dir> <file.json>...\n";
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path cookedDir = argv[2];
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const fs::path file = argv[i];
        const fs::path rel = file.lexically_relative(assets);
        if (rel.empty() || *rel.begin() == "..") {
            std::cerr << "inkguard-cook: " << file.string() << " is not under " << assets.string() << "\n";
            ++failures;
            continue;
        }
        fs::path out = cookedDir / rel;
        out += ".cbor";
        std::error_code ec;
        fs::create_directories(out.parent_path(), ec);
        // Read as the game's loader reads it (a leading byte-order mark dropped).
        const engine::FileRead read = engine::ReadRegularFile(file);
        if (!read.Ok()) {
            std::cerr << "inkguard-cook: cannot read " << file.string() << ": " << read.error << "\n";
            ++failures;
            continue;
        }
        const std::string_view text = read.text;
        Fidelity check;
        if (!nlohmann::json::sax_parse(text, &check) || !check.problem.empty()) {
            std::cerr << "inkguard-cook: " << rel.generic_string() << " left as text: " << check.problem
                      << "\n";
            fs::remove(out, ec);
            continue;
        }
        const std::vector<uint8_t> cbor = nlohmann::json::to_cbor(nlohmann::json::parse(text));
        const std::string bytes = engine::CookedCopy::Wrap(
            text, std::string_view(reinterpret_cast<const char*>(cbor.data()), cbor.size()));
        // Written beside and renamed, so a game started meanwhile never reads half a file.
        fs::path partial = out;
        partial += ".partial";
        {
            std::ofstream o(partial, std::ios::binary | std::ios::trunc);
            o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!o) {
                std::cerr << "inkguard-cook: cannot write " << partial.string() << "\n";
                ++failures;
                continue;
            }
        }
        fs::rename(partial, out, ec);
        if (ec) {
            std::cerr << "inkguard-cook: cannot write " << out.string() << ": " << ec.message() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
