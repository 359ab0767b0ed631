#pragma once
// nlohmann's reader as a list of event lines ("[", "key id", "string a", "null", ...), to hold the
// plain JSON scans against it, and the rows of JSON text the scan tests share. A test names the
// numbers in its own terms (the kinds a table tells apart, or whole and fraction).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace engine::test {

class FullReaderLines : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::string> lines;
    bool failed = false;

    bool null() override { return Record("null"); }
    bool boolean(bool v) override { return Record(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Record(Signed(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Record(Unsigned(v)); }
    bool number_float(number_float_t, const string_t& text) override {
        // Whole numbers beyond 64 bits arrive here too; their text has no fraction.
        const bool fraction = text.find_first_of(".eE") != std::string::npos;
        return Record(fraction ? Fraction(text) : WholeText(text));
    }
    bool string(string_t& v) override { return Record("string " + v); }
    bool binary(binary_t&) override { return Record("binary"); }
    bool start_object(std::size_t) override { return Record("{"); }
    bool key(string_t& k) override { return Record("key " + k); }
    bool end_object() override { return Record("}"); }
    bool start_array(std::size_t) override { return Record("["); }
    bool end_array() override { return Record("]"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed = true;
        return false;
    }

protected:
    virtual std::string Signed(std::int64_t v) const = 0;
    virtual std::string Unsigned(std::uint64_t v) const = 0;
    virtual std::string WholeText(const std::string& text) const = 0;  // beyond 64 bits
    virtual std::string Fraction(const std::string& text) const = 0;

private:
    bool Record(std::string line) {
        lines.push_back(std::move(line));
        return true;
    }
};

struct JsonCase {
    const char* name;
    std::string json;
};

inline void PrintTo(const JsonCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace engine::test
