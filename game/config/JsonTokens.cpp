#include "config/JsonTokens.h"

#include "config/ConfigError.h"
#include "engine/core/NumberText.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {

void JsonTokens::Clear() {
    m_tokens.clear();
    m_text.clear();
    m_openArrays.clear();
}

void JsonTokens::Push(JsonToken token) {
    // Every token but an array's end begins a value, which is one element of the array around it.
    if (token.type == JsonToken::Type::ArrayEnd) {
        if (!m_openArrays.empty()) m_openArrays.pop_back();
    } else if (!m_openArrays.empty()) {
        ++m_tokens[m_openArrays.back()].elementCount;
    }
    if (token.type == JsonToken::Type::ArrayBegin) m_openArrays.push_back(m_tokens.size());
    m_tokens.push_back(token);
}

void JsonTokens::Add(JsonToken::Type type) {
    Push({type});
}

void JsonTokens::AddInteger(int32_t value) {
    Push({JsonToken::Type::Integer, value});
}

void JsonTokens::AddText(JsonToken::Type type, std::string_view text) {
    JsonToken t{type};
    t.textOffset = static_cast<uint32_t>(m_text.size());
    t.textLength = static_cast<uint32_t>(text.size());
    m_text.append(text);
    Push(t);
}

std::string_view JsonTokens::Text(const JsonToken& token) const {
    return std::string_view(m_text).substr(token.textOffset, token.textLength);
}

size_t JsonTokens::Skip(size_t i) const {
    if (i >= m_tokens.size()) return i;
    if (m_tokens[i].type != JsonToken::Type::ArrayBegin) return i + 1;
    int depth = 0;
    for (; i < m_tokens.size(); ++i) {
        if (m_tokens[i].type == JsonToken::Type::ArrayBegin) ++depth;
        if (m_tokens[i].type == JsonToken::Type::ArrayEnd && --depth == 0) return i + 1;
    }
    return i;
}

JsonKind JsonTokens::KindOf(const JsonToken& token) {
    switch (token.type) {
        case JsonToken::Type::ArrayBegin:
        case JsonToken::Type::ArrayEnd:
            return JsonKind::Array;
        case JsonToken::Type::Object:
            return JsonKind::Object;
        case JsonToken::Type::Null:
            return JsonKind::Null;
        case JsonToken::Type::True:
        case JsonToken::Type::False:
            return JsonKind::Bool;
        case JsonToken::Type::Integer:
            return JsonKind::Integer;
        case JsonToken::Type::BigInteger:
            return JsonKind::BigInteger;
        case JsonToken::Type::Float:
            return JsonKind::Float;
        case JsonToken::Type::String:
            return JsonKind::String;
    }
    return JsonKind::Null;
}

std::string JsonTokens::Describe(size_t i) const {
    if (i >= m_tokens.size()) return "nothing";
    const JsonToken& t = m_tokens[i];
    switch (t.type) {
        case JsonToken::Type::ArrayBegin:
        case JsonToken::Type::ArrayEnd:
            return "an array";
        case JsonToken::Type::Object:
            return "an object";
        case JsonToken::Type::Null:
            return "null";
        case JsonToken::Type::True:
            return "true";
        case JsonToken::Type::False:
            return "false";
        case JsonToken::Type::Integer:
            return std::to_string(t.intValue);
        case JsonToken::Type::BigInteger:
        case JsonToken::Type::Float:
            return std::string(Text(t));
        case JsonToken::Type::String: {
            std::string_view s = Text(t);
            constexpr size_t kMax = 40;
            if (s.size() > kMax) return "\"" + std::string(s.substr(0, kMax)) + "...\"";
            return "\"" + std::string(s) + "\"";
        }
    }
    return "a value";
}

bool IsFloatText(std::string_view numberText) {
    return numberText.find_first_of(".eE") != std::string_view::npos;
}

namespace {

// Nearly every number in a table is a short decimal ("-1.35", "180.0", "2.5e3"); those are read
// here without the C library: when the digits make a whole number w of at most 2^24 and the
// point moves at most 10 places, w and 10^places are both exact floats, and one division or
// multiplication of exact floats rounds correctly, so the result is the float strtof gives. No
// such value is near a float's range limits. False for every other text, which is left to
// ReadFloatText.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to float at every operation");

bool ReadShortDecimal(std::string_view text, float& out) {
    constexpr size_t kMaxLength = 32;
    constexpr uint32_t kExactLimit = uint32_t(1) << 24;
    constexpr int kMaxPlaces = 10;
    constexpr float kPowers[kMaxPlaces + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                               1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    if (text.size() > kMaxLength) return false;
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    uint32_t digits = 0;
    int digitCount = 0;
    int places = 0;  // the power of ten the digits are multiplied by
    bool point = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digits = digits * 10 + static_cast<uint32_t>(c - '0');
        if (digits > kExactLimit) return false;
        ++digitCount;
        if (point) --places;
    }
    if (digitCount == 0) return false;
    if (i < text.size()) {
        ++i;  // 'e' or 'E'
        bool down = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) down = text[i++] == '-';
        const size_t first = i;
        int exponent = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9' || i - first >= 2) return false;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == first) return false;
        places += down ? -exponent : exponent;
    }
    if (places < -kMaxPlaces || places > kMaxPlaces) return false;
    const float whole = static_cast<float>(digits);
    const float value = places < 0 ? whole / kPowers[-places] : whole * kPowers[places];
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool ParseFloatText(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    if (ReadShortDecimal(text, out)) return true;
    float value = 0.0f;
    switch (engine::ReadFloatText(text, value)) {
        case engine::NumberTextResult::Ok:
            if (!std::isfinite(value)) return false;
            out = value;
            return true;
        case engine::NumberTextResult::Underflow:
            out = value;  // reads as zero
            return true;
        default:
            return false;  // not a number, or beyond float's range
    }
}

bool ParseIntText(std::string_view text, int32_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

namespace {

// Collects the tokens of one value; the table reader has its own handler for whole tables.
class TokenSax : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TokenSax(JsonTokens& out) : m_out(out) {}

    bool null() override { return Leaf(JsonToken::Type::Null); }
    bool boolean(bool v) override { return Leaf(v ? JsonToken::Type::True : JsonToken::Type::False); }
    bool number_integer(number_integer_t v) override {
        if (m_objectDepth > 0) return true;
        if (FitsInt32(v)) {
            m_out.AddInteger(static_cast<int32_t>(v));
        } else {
            m_out.AddText(JsonToken::Type::BigInteger, std::to_string(v));
        }
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (m_objectDepth > 0) return true;
        if (v <= static_cast<number_unsigned_t>(INT32_MAX)) {
            m_out.AddInteger(static_cast<int32_t>(v));
        } else {
            m_out.AddText(JsonToken::Type::BigInteger, std::to_string(v));
        }
        return true;
    }
    bool number_float(number_float_t, const string_t& text) override {
        if (m_objectDepth > 0) return true;
        m_out.AddText(IsFloatText(text) ? JsonToken::Type::Float : JsonToken::Type::BigInteger, text);
        return true;
    }
    bool string(string_t& v) override {
        if (m_objectDepth > 0) return true;
        m_out.AddText(JsonToken::Type::String, v);
        return true;
    }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        if (m_objectDepth++ == 0) m_out.Add(JsonToken::Type::Object);
        return true;
    }
    bool key(string_t&) override { return true; }
    bool end_object() override {
        --m_objectDepth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (m_objectDepth > 0) {
            ++m_objectDepth;
        } else {
            m_out.Add(JsonToken::Type::ArrayBegin);
        }
        return true;
    }
    bool end_array() override {
        if (m_objectDepth > 0) {
            --m_objectDepth;
        } else {
            m_out.Add(JsonToken::Type::ArrayEnd);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        m_error = ex.what();
        return false;
    }

    const std::string& Error() const { return m_error; }

private:
    bool Leaf(JsonToken::Type type) {
        if (m_objectDepth == 0) m_out.Add(type);
        return true;
    }

    JsonTokens& m_out;
    int m_objectDepth = 0;
    std::string m_error;
};

}  // namespace

JsonTokens JsonTokens::FromJson(std::string_view json) {
    JsonTokens tokens;
    TokenSax sax(tokens);
    if (!nlohmann::json::sax_parse(json.begin(), json.end(), &sax)) throw ConfigError(sax.Error());
    return tokens;
}

}  // namespace game
