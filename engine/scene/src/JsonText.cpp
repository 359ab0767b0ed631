#include "engine/scene/JsonText.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Deeper files are left to nlohmann, whose reader keeps its own stack.
constexpr int kMaxDepth = 256;

// Reads well-formed JSON into a value built the way nlohmann's reader builds it. Every
// function returns false on anything it does not take; the caller then leaves the text to
// nlohmann. It never accepts text that nlohmann refuses.
class PlainReader {
public:
    explicit PlainReader(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    bool ReadDocument(Json& out) {
        SkipSpace();
        if (!ReadValue(out, 0)) return false;
        SkipSpace();
        return m_at == m_end;
    }

private:
    bool ReadValue(Json& out, int depth) {
        if (m_at == m_end) return false;
        switch (*m_at) {
            case '{':
                return ReadObject(out, depth + 1);
            case '[':
                return ReadArray(out, depth + 1);
            case '"': {
                std::string text;
                if (!ReadString(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return ReadWord("true");
            case 'f':
                out = false;
                return ReadWord("false");
            case 'n':
                out = nullptr;
                return ReadWord("null");
            default:
                return ReadNumber(out);
        }
    }

    bool ReadObject(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++m_at;  // '{'
        out = Json::object();
        Json::object_t& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (Take('}')) return true;
        std::string key;
        while (true) {
            SkipSpace();
            key.clear();
            if (m_at == m_end || *m_at != '"' || !ReadString(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            // As nlohmann's reader does: a repeated key keeps its place and takes the last value.
            if (!ReadValue(members[key], depth)) return false;
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return false;
        }
    }

    bool ReadArray(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++m_at;  // '['
        out = Json::array();
        Json::array_t& elements = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (Take(']')) return true;
        // Most arrays are points and colours: one allocation for up to four values.
        elements.reserve(4);
        while (true) {
            SkipSpace();
            if (!ReadValue(elements.emplace_back(), depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
        }
    }

    // From the opening quote to past the closing one. Plain runs are copied whole; escapes but
    // "\u" are decoded; other bytes must be well-formed UTF-8, as nlohmann requires.
    bool ReadString(std::string& out) {
        ++m_at;  // '"'
        while (true) {
            const char* run = m_at;
            while (m_at != m_end && IsPlain(*m_at)) ++m_at;
            out.append(run, m_at);
            if (m_at == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (!ReadEscape(out)) return false;
            } else if (c >= 0x80) {
                if (!ReadUtf8(out)) return false;
            } else {
                return false;  // a control character
            }
        }
    }

    static bool IsPlain(char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    }

    bool ReadEscape(std::string& out) {
        if (m_end - m_at < 2) return false;
        char decoded = 0;
        switch (m_at[1]) {
            case '"':
                decoded = '"';
                break;
            case '\\':
                decoded = '\\';
                break;
            case '/':
                decoded = '/';
                break;
            case 'b':
                decoded = '\b';
                break;
            case 'f':
                decoded = '\f';
                break;
            case 'n':
                decoded = '\n';
                break;
            case 'r':
                decoded = '\r';
                break;
            case 't':
                decoded = '\t';
                break;
            default:
                return false;  // "\u" (and faults) are nlohmann's
        }
        out += decoded;
        m_at += 2;
        return true;
    }

    // One multi-byte character: the lead byte sets the length and the range of the first
    // continuation byte (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool ReadUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(*m_at);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (m_end - m_at < length) return false;
        for (int i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(m_at[i]);
            if (c < low || c > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        out.append(m_at, m_at + length);
        m_at += length;
        return true;
    }

    // JSON's number grammar. Whole numbers are unsigned, or signed with a '-', as nlohmann
    // keeps them; those beyond 64 bits (nlohmann makes them floats) are left to it.
    bool ReadNumber(Json& out) {
        const char* start = m_at;
        Take('-');
        if (Take('0')) {
        } else if (m_at != m_end && *m_at >= '1' && *m_at <= '9') {
            SkipDigits();
        } else {
            return false;
        }
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (!SkipDigits()) return false;
        }
        if (Take('e') || Take('E')) {
            whole = false;
            if (!Take('+')) Take('-');
            if (!SkipDigits()) return false;
        }
        if (whole) {
            if (*start == '-') return ReadWhole<std::int64_t>(start, out);
            return ReadWhole<std::uint64_t>(start, out);
        }
        double value = 0;
        const std::string_view text(start, static_cast<size_t>(m_at - start));
        if (!ReadShortDecimal(text, value) && ReadDoubleText(text, value) != NumberTextResult::Ok)
            return false;
        out = value;
        return true;
    }

    // The decimals files hold ("0.045", "-1.5e2"), without the C library: when the digits make a
    // whole number w of at most 2^53 and the point moves at most 22 places, w and 10^places are
    // both exact doubles, and one multiplication or division of exact doubles rounds correctly,
    // so the value is the one strtod gives. False for other numbers (left to strtod).
    static bool ReadShortDecimal(std::string_view text, double& out) {
        constexpr std::uint64_t kExactLimit = std::uint64_t(1) << 53;
        constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        size_t i = 0;
        const bool negative = text[i] == '-';
        if (negative) ++i;
        std::uint64_t digits = 0;
        int places = 0;  // the power of ten the digits are multiplied by
        bool fraction = false;
        for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
            if (text[i] == '.') {
                fraction = true;
                continue;
            }
            digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
            if (digits > kExactLimit) return false;
            if (fraction) --places;
        }
        if (i < text.size()) {
            ++i;  // 'e'
            const bool down = text[i] == '-';
            if (text[i] == '-' || text[i] == '+') ++i;
            if (text.size() - i > 3) return false;
            int exponent = 0;
            for (; i < text.size(); ++i) exponent = exponent * 10 + (text[i] - '0');
            places += down ? -exponent : exponent;
        }
        if (places < -22 || places > 22) return false;
        const double whole = static_cast<double>(digits);
        const double value = places < 0 ? whole / kPowers[-places] : whole * kPowers[places];
        out = negative ? -value : value;
        return true;
    }

    template <class T>
    bool ReadWhole(const char* start, Json& out) {
        T value = 0;
        const auto [end, error] = std::from_chars(start, m_at, value);
        if (error != std::errc() || end != m_at) return false;
        out = value;
        return true;
    }

    bool SkipDigits() {
        const char* start = m_at;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9') ++m_at;
        return m_at != start;
    }

    bool ReadWord(std::string_view word) {
        if (static_cast<size_t>(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    bool Take(char c) {
        if (m_at == m_end || *m_at != c) return false;
        ++m_at;
        return true;
    }

    void SkipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) ++m_at;
    }

    const char* m_at;
    const char* m_end;
};

}  // namespace

Json ParseJsonText(std::string_view text) {
    Json value;
    if (PlainReader(text).ReadDocument(value)) return value;
    return Json::parse(text);
}

}  // namespace engine
