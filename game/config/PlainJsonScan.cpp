#include "config/PlainJsonScan.h"

#include <charconv>

namespace game {
namespace {

using Type = JsonToken::Type;
using engine::PlainJsonStep;

// Deeper nesting than any table has is left to the full reader; so is every escape (table
// strings are handed over as they stand in the text).
constexpr engine::PlainJsonRules kRules{.maxDepth = 64, .escapes = false};

// A number of at most this many characters, with an exponent of at most two digits, is far
// inside a double's range (below 1e140); the full reader refuses only numbers beyond that range.
constexpr size_t kMaxNumberLength = 40;
constexpr size_t kMaxExponentDigits = 2;

// The digits at the end of a number's text after its 'e' or 'E'; 0 when it has no exponent.
size_t ExponentDigits(std::string_view number) {
    size_t digits = 0;
    while (digits < number.size() && number[number.size() - 1 - digits] >= '0' &&
           number[number.size() - 1 - digits] <= '9')
        ++digits;
    const size_t before = number.size() - digits;  // where the last digits begin
    if (before == 0) return 0;
    const char c = number[before - 1];
    if (c == 'e' || c == 'E') return digits;
    if ((c == '+' || c == '-') && before >= 2 && (number[before - 2] == 'e' || number[before - 2] == 'E'))
        return digits;
    return 0;
}

// The scan's events in the table rules' terms.
class TableEvents {
public:
    explicit TableEvents(PlainJsonEvents& events) : m_events(events) {}

    bool Null() { return m_events.Scalar(Type::Null, 0, {}); }
    bool Bool(bool value) { return m_events.Scalar(value ? Type::True : Type::False, 0, {}); }
    PlainJsonStep Number(std::string_view text, bool whole) {
        if (text.size() > kMaxNumberLength) return PlainJsonStep::Decline;
        if (!whole) {
            if (ExponentDigits(text) > kMaxExponentDigits) return PlainJsonStep::Decline;
            return Answer(m_events.Scalar(Type::Float, 0, text));
        }
        int32_t value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && ptr == text.data() + text.size())
            return Answer(m_events.Scalar(Type::Integer, value, {}));
        // Outside the 32-bit range. JSON writes no leading zeros, so the text is the number's
        // own decimal form.
        return Answer(m_events.Scalar(Type::BigInteger, 0, text));
    }
    bool String(std::string_view text) { return m_events.Scalar(Type::String, 0, text); }
    bool Key(std::string_view key) { return m_events.Key(key); }
    bool BeginObject() { return m_events.BeginObject(); }
    bool EndObject() { return m_events.EndObject(); }
    bool BeginArray() { return m_events.BeginArray(); }
    bool EndArray() { return m_events.EndArray(); }

private:
    static PlainJsonStep Answer(bool goOn) { return goOn ? PlainJsonStep::Go : PlainJsonStep::Stop; }

    PlainJsonEvents& m_events;
};

}  // namespace

PlainJsonScanResult ScanPlainJson(std::string_view text, PlainJsonEvents& events) {
    TableEvents tableEvents(events);
    return engine::ScanPlainJson(text, tableEvents, kRules);
}

}  // namespace game
