#pragma once
// A quick walk over JSON text written the plain way our files and tables are. It hands each
// value to a handler straight from the text, without the full reader's copy of every token for
// its error messages. Text it does not take as plain (every syntax error, a "\u" escape, a
// byte-order mark, nesting deeper than the rules allow, a number the handler cannot vouch for)
// it declines, and the caller reads that text again from the start with the full reader
// (nlohmann's), which words the faults with their line and column. It never takes text the full
// reader refuses, and for text it takes it gives the full reader's values in the same order.
//
// The handler is any class with these members; each returns false to stop the scan there, and
// Number may also decline the text:
//   bool Null();                 bool Bool(bool value);
//   PlainJsonStep Number(std::string_view text, bool whole);  // as written; whole: no '.', 'e'
//   bool String(std::string_view text);                         // unescaped, without the quotes
//   bool Key(std::string_view key);
//   bool BeginObject();  bool EndObject();  bool BeginArray();  bool EndArray();
// The texts handed over live only for the call. Up to a fault, the handler gets the values the
// full reader's event interface gives before it meets that fault (it too hands over a value
// before it reads what follows), so a handler that stops there sees the same either way.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class PlainJsonStep { Go, Stop, Decline };

enum class PlainJsonScanResult {
    Finished,  // the whole text was one plain JSON value; every value went to the handler
    Stopped,   // the handler stopped the scan
    Declined,  // not plain, or not valid JSON: read it with the full reader instead
};

struct PlainJsonRules {
    // The most arrays and objects inside one another; deeper text is left to the full reader,
    // which needs no call stack for it.
    int maxDepth = 64;
    // Whether escapes but "\u" are decoded (else every escape is declined).
    bool escapes = false;
};

template <class Events>
class PlainJsonScanner {
public:
    PlainJsonScanner(std::string_view text, Events& events, PlainJsonRules rules)
        : m_at(text.data()), m_end(text.data() + text.size()), m_events(events), m_rules(rules) {}

    PlainJsonScanResult Run() {
        switch (Value(0)) {
            case PlainJsonStep::Go:
                break;
            case PlainJsonStep::Stop:
                return PlainJsonScanResult::Stopped;
            case PlainJsonStep::Decline:
                return PlainJsonScanResult::Declined;
        }
        SkipSpace();
        return AtEnd() ? PlainJsonScanResult::Finished : PlainJsonScanResult::Declined;
    }

private:
    using Step = PlainJsonStep;

    static Step Answer(bool goOn) { return goOn ? Step::Go : Step::Stop; }

    Step Value(int depth) {
        SkipSpace();
        if (AtEnd()) return Step::Decline;
        switch (*m_at) {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"': {
                std::string_view text;
                if (!String(text)) return Step::Decline;
                return Answer(m_events.String(text));
            }
            case 't':
                if (!Literal("true")) return Step::Decline;
                return Answer(m_events.Bool(true));
            case 'f':
                if (!Literal("false")) return Step::Decline;
                return Answer(m_events.Bool(false));
            case 'n':
                if (!Literal("null")) return Step::Decline;
                return Answer(m_events.Null());
            default:
                return Number();
        }
    }

    Step Object(int depth) {
        if (depth >= m_rules.maxDepth) return Step::Decline;
        ++m_at;  // '{'
        if (!m_events.BeginObject()) return Step::Stop;
        SkipSpace();
        if (Take('}')) return Answer(m_events.EndObject());
        while (true) {
            SkipSpace();
            std::string_view key;
            if (AtEnd() || *m_at != '"' || !String(key)) return Step::Decline;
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
        if (depth >= m_rules.maxDepth) return Step::Decline;
        ++m_at;  // '['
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

    bool Literal(std::string_view word) {
        if (static_cast<size_t>(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as JSON writes a number.
    Step Number() {
        const char* const start = m_at;
        Take('-');
        if (Take('0')) {
            // a leading zero stands alone
        } else if (!AtEnd() && *m_at >= '1' && *m_at <= '9') {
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
            if (SkipDigits() == 0) return Step::Decline;
        }
        return m_events.Number(std::string_view(start, static_cast<size_t>(m_at - start)), whole);
    }

    // The text of the string at m_at (an opening quote); false when it has a control character,
    // bytes that are not well-formed UTF-8 or an escape the rules do not decode, or has no
    // closing quote. Text without escapes is handed over as it stands in the file.
    bool String(std::string_view& out) {
        const char* const start = ++m_at;
        while (!AtEnd()) {
            const unsigned byte = static_cast<unsigned char>(*m_at);
            if (byte == '"') {
                out = std::string_view(start, static_cast<size_t>(m_at - start));
                ++m_at;
                return true;
            }
            if (byte == '\\') return m_rules.escapes && EscapedString(start, out);
            if (!SkipCharacter(byte)) return false;
        }
        return false;
    }

    // The rest of a string from its first escape, decoded into m_decoded.
    bool EscapedString(const char* start, std::string_view& out) {
        m_decoded.assign(start, m_at);
        while (!AtEnd()) {
            const unsigned byte = static_cast<unsigned char>(*m_at);
            if (byte == '"') {
                out = m_decoded;
                ++m_at;
                return true;
            }
            if (byte == '\\') {
                if (!Escape()) return false;
                continue;
            }
            const char* const character = m_at;
            if (!SkipCharacter(byte)) return false;
            m_decoded.append(character, m_at);
        }
        return false;
    }

    // One escape at m_at, decoded onto m_decoded; "\u" (and faults) are the full reader's.
    bool Escape() {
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
                return false;
        }
        m_decoded += decoded;
        m_at += 2;
        return true;
    }

    // Past one character of a string that starts with `byte` (not a quote or a backslash);
    // false for a control character or bytes that are not well-formed UTF-8.
    bool SkipCharacter(unsigned byte) {
        if (byte < 0x20) return false;
        if (byte < 0x80) {
            ++m_at;
            return true;
        }
        const size_t length = Utf8SequenceLength();
        m_at += length;
        return length != 0;
    }

    static bool InRange(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

    // The length of the well-formed UTF-8 sequence at m_at, 0 when there is none. These are
    // the byte ranges the full reader accepts: no overlong forms, no surrogates, nothing past
    // U+10FFFF.
    size_t Utf8SequenceLength() const {
        auto byte = [&](size_t i) -> unsigned {
            return static_cast<size_t>(m_end - m_at) > i ? static_cast<unsigned char>(m_at[i]) : 0u;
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
        const char* const start = m_at;
        while (!AtEnd() && *m_at >= '0' && *m_at <= '9') ++m_at;
        return static_cast<size_t>(m_at - start);
    }

    // Most calls meet no space at all: one comparison tells every character above ' '.
    void SkipSpace() {
        while (!AtEnd()) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c > ' ' || (c != ' ' && c != '\n' && c != '\r' && c != '\t')) return;
            ++m_at;
        }
    }

    bool Take(char c) {
        if (AtEnd() || *m_at != c) return false;
        ++m_at;
        return true;
    }

    bool AtEnd() const { return m_at == m_end; }

    const char* m_at;
    const char* m_end;
    Events& m_events;
    PlainJsonRules m_rules;
    std::string m_decoded;  // a string with escapes, decoded
};

// Calls the handler for each value, in the order of the text, exactly as the full reader's event
// interface would for the same text.
template <class Events>
PlainJsonScanResult ScanPlainJson(std::string_view text, Events& events, PlainJsonRules rules) {
    return PlainJsonScanner<Events>(text, events, rules).Run();
}

}  // namespace engine
