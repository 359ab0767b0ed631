#include "config/PlainJsonScan.h"

#include <charconv>

namespace game {
namespace {

using Type = JsonToken::Type;

// Deeper nesting than any table has is left to the full reader, which needs no call stack for it.
constexpr int kMaxDepth = 64;

// A number of at most this many characters, with an exponent of at most two digits, is far
// inside a double's range (below 1e140); the full reader refuses only numbers beyond that range.
constexpr size_t kMaxNumberLength = 40;
constexpr size_t kMaxExponentDigits = 2;

bool InRange(unsigned byte, unsigned low, unsigned high) {
    return byte >= low && byte <= high;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class Scanner {
public:
    Scanner(std::string_view text, PlainJsonEvents& events) : m_text(text), m_events(events) {}

    PlainJsonScanResult Run() {
        switch (Value(0)) {
            case Step::Go:
                break;
            case Step::Stop:
                return PlainJsonScanResult::Stopped;
            case Step::Decline:
                return PlainJsonScanResult::Declined;
        }
        SkipSpace();
        return AtEnd() ? PlainJsonScanResult::Finished : PlainJsonScanResult::Declined;
    }

private:
    enum class Step { Go, Stop, Decline };

    static Step Answer(bool goOn) { return goOn ? Step::Go : Step::Stop; }

    Step Value(int depth) {
        SkipSpace();
        if (AtEnd()) return Step::Decline;
        switch (m_text[m_pos]) {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"': {
                std::string_view text;
                if (!String(text) || !AtValueEnd()) return Step::Decline;
                return Answer(m_events.Scalar(Type::String, 0, text));
            }
            case 't':
                return Literal("true", Type::True);
            case 'f':
                return Literal("false", Type::False);
            case 'n':
                return Literal("null", Type::Null);
            default:
                return Number();
        }
    }

    Step Object(int depth) {
        if (depth >= kMaxDepth) return Step::Decline;
        ++m_pos;  // '{'
        if (!m_events.BeginObject()) return Step::Stop;
        SkipSpace();
        if (Take('}')) return Answer(m_events.EndObject());
        while (true) {
            SkipSpace();
            std::string_view key;
            if (AtEnd() || m_text[m_pos] != '"' || !String(key)) return Step::Decline;
            SkipSpace();
            if (!Take(':')) return Step::Decline;
            if (!m_events.Key(key)) return Step::Stop;
            if (Step step = Value(depth + 1); step != Step::Go) return step;
            SkipSpace();
            if (Take(',')) continue;
            if (Take('}')) return Answer(m_events.EndObject());
            return Step::Decline;
        }
    }

    Step Array(int depth) {
        if (depth >= kMaxDepth) return Step::Decline;
        ++m_pos;  // '['
        if (!m_events.BeginArray()) return Step::Stop;
        SkipSpace();
        if (Take(']')) return Answer(m_events.EndArray());
        while (true) {
            if (Step step = Value(depth + 1); step != Step::Go) return step;
            SkipSpace();
            if (Take(',')) continue;
            if (Take(']')) return Answer(m_events.EndArray());
            return Step::Decline;
        }
    }

    Step Literal(std::string_view word, Type type) {
        if (m_text.substr(m_pos, word.size()) != word) return Step::Decline;
        m_pos += word.size();
        if (!AtValueEnd()) return Step::Decline;
        return Answer(m_events.Scalar(type, 0, {}));
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as JSON writes a number.
    Step Number() {
        const size_t start = m_pos;
        Take('-');
        if (Take('0')) {
            // a leading zero stands alone
        } else if (!AtEnd() && InRange(static_cast<unsigned char>(m_text[m_pos]), '1', '9')) {
            SkipDigits();
        } else {
            return Step::Decline;
        }
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (SkipDigits() == 0) return Step::Decline;
        }
        if (Take('e') || Take('E')) {
            whole = false;
            if (!Take('+')) Take('-');
            const size_t digits = SkipDigits();
            if (digits == 0 || digits > kMaxExponentDigits) return Step::Decline;
        }
        const std::string_view text = m_text.substr(start, m_pos - start);
        if (text.size() > kMaxNumberLength || !AtValueEnd()) return Step::Decline;
        if (!whole) return Answer(m_events.Scalar(Type::Float, 0, text));
        int32_t value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && ptr == text.data() + text.size())
            return Answer(m_events.Scalar(Type::Integer, value, {}));
        // Outside the 32-bit range. JSON writes no leading zeros, so the text is the number's
        // own decimal form.
        return Answer(m_events.Scalar(Type::BigInteger, 0, text));
    }

    // The text of the string at m_pos (an opening quote); false when it has an escape, a control
    // character or bytes that are not well-formed UTF-8, or has no closing quote.
    bool String(std::string_view& out) {
        const size_t start = ++m_pos;
        while (!AtEnd()) {
            const unsigned byte = static_cast<unsigned char>(m_text[m_pos]);
            if (byte == '"') {
                out = m_text.substr(start, m_pos - start);
                ++m_pos;
                return true;
            }
            if (byte == '\\' || byte < 0x20) return false;
            if (byte < 0x80) {
                ++m_pos;
                continue;
            }
            const size_t length = Utf8SequenceLength();
            if (length == 0) return false;
            m_pos += length;
        }
        return false;
    }

    // The length of the well-formed UTF-8 sequence at m_pos, 0 when there is none. These are
    // the byte ranges the full reader accepts: no overlong forms, no surrogates, nothing past
    // U+10FFFF.
    size_t Utf8SequenceLength() const {
        auto byte = [&](size_t i) -> unsigned {
            return m_pos + i < m_text.size() ? static_cast<unsigned char>(m_text[m_pos + i]) : 0u;
        };
        const unsigned lead = byte(0);
        if (InRange(lead, 0xC2, 0xDF)) return InRange(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (InRange(lead, 0xE0, 0xEF)) {
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;
            return InRange(byte(1), low, high) && InRange(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (InRange(lead, 0xF0, 0xF4)) {
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
            return InRange(byte(1), low, high) && InRange(byte(2), 0x80, 0xBF) && InRange(byte(3), 0x80, 0xBF)
                       ? 4
                       : 0;
        }
        return 0;
    }

    size_t SkipDigits() {
        const size_t start = m_pos;
        while (!AtEnd() && IsDigit(m_text[m_pos])) ++m_pos;
        return m_pos - start;
    }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++m_pos;
        }
    }

    // A scalar must be followed by what may follow a value; anything else is a syntax error the
    // full reader reports.
    bool AtValueEnd() {
        SkipSpace();
        if (AtEnd()) return true;
        const char c = m_text[m_pos];
        return c == ',' || c == ']' || c == '}';
    }

    bool Take(char c) {
        if (AtEnd() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }

    std::string_view m_text;
    PlainJsonEvents& m_events;
    size_t m_pos = 0;
};

}  // namespace

PlainJsonScanResult ScanPlainJson(std::string_view text, PlainJsonEvents& events) {
    return Scanner(text, events).Run();
}

}  // namespace game
