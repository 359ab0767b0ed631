/*
 * Turns one JSON value into a flat token list and answers questions about that list. FromJson runs
 * the JSON library's event parser over the text, and TokenSax turns the events into Add,
 * AddInteger and AddText calls, which end in Push. Push appends the token and keeps the element
 * count of the array around it; Skip later uses the begin and end tokens to step over whole
 * values. Written text lives in one shared string that tokens point into by offset, so a token's
 * text can be read only through the list that holds it.
 */
#include "config/JsonTokens.h"

#include "config/ConfigError.h"
#include "engine/core/NumberText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

void JsonTokens::Clear() {
    m_tokens.clear();
    m_text.clear();
    // An index left over from an unfinished array would make the next Push count into a token that
    // is gone.
    m_openArrays.clear();
}

void JsonTokens::Push(JsonToken token) {
    // Every token but an array's end begins a value, which is one element of the array around it.
    if (token.type == JsonToken::Type::ArrayEnd) {
        // An end with no array open pops nothing, though its token is still appended.
        if (!m_openArrays.empty()) m_openArrays.pop_back();
    } else if (!m_openArrays.empty()) {
        // The count goes up before a nested array is opened, so that array counts for its parent
        // and not for itself: [1,[2,3]] gives 2 for the outer array and 2 for the inner one.
        ++m_tokens[m_openArrays.back()].elementCount;
    }
    // The size before the append is the index this token is about to get, so this line must come
    // before the push_back.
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
    // Taken before the append: if the string already holds "abc", the text "-1.5" gets offset 3
    // and length 4. Offsets stay right when the string grows and moves its storage.
    t.textOffset = static_cast<uint32_t>(m_text.size());
    t.textLength = static_cast<uint32_t>(text.size());
    m_text.append(text);
    Push(t);
}

std::string_view JsonTokens::Text(const JsonToken& token) const {
    // The view points into m_text, so a later AddText or Clear can invalidate it. A token without
    // text has length 0 and gives an empty view.
    return std::string_view(m_text).substr(token.textOffset, token.textLength);
}

size_t JsonTokens::Skip(size_t i) const {
    if (i >= m_tokens.size()) return i;
    if (m_tokens[i].type != JsonToken::Type::ArrayBegin) return i + 1;
    // [1,[2]] makes six tokens, 0 to 5: Skip(0) gives 6, Skip(1) gives 2 and Skip(2) gives 5. An
    // array that was not ended runs to the end of the list.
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
            // Quotes the number as it was written, so 2.50 is not shown as 2.5. Integer tokens
            // keep no text, which is why they are printed from intValue.
            return std::string(Text(t));
        case JsonToken::Type::String: {
            std::string_view s = Text(t);
            constexpr size_t kMax = 40;
            // The limit counts bytes: 40 are shown whole, while 41 are cut to the first 40 and
            // followed by dots.
            if (s.size() > kMax) return "\"" + std::string(s.substr(0, kMax)) + "...\"";
            return "\"" + std::string(s) + "\"";
        }
    }
    return "a value";
}

bool IsFloatText(std::string_view numberText) {
    // The form decides, not the value: "1e3" is a float although it is whole, and "3000000000" is
    // not.
    return numberText.find_first_of(".eE") != std::string_view::npos;
}

bool ParseFloatText(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    // Nearly every number in a table is a short decimal ("-1.35", "180.0", "2.5e3").
    if (engine::ReadShortDecimal(text, out)) return true;
    // The fallback reads into a local, so a value it refuses is not copied to the caller.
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
    // std::from_chars takes a minus sign but no plus, so one plus is dropped first: "+7" gives 7,
    // while "" and "+" fail.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed. The error code catches text without digits and overflow, as in
    // "2147483648"; the end pointer catches "12a", which parses as 12 and stops at the letter. On
    // failure the caller's value is left alone.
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
    // The library reports negative whole numbers here and the others through number_unsigned.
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
        // Compared as unsigned, because FitsInt32 takes a signed value: 18446744073709551615 would
        // turn into -1 there and pass as an int.
        if (v <= static_cast<number_unsigned_t>(INT32_MAX)) {
            m_out.AddInteger(static_cast<int32_t>(v));
        } else {
            m_out.AddText(JsonToken::Type::BigInteger, std::to_string(v));
        }
        return true;
    }
    bool number_float(number_float_t, const string_t& text) override {
        if (m_objectDepth > 0) return true;
        // The library also sends whole numbers too large for 64 bits here, such as
        // 18446744073709551616, so the text has to decide between the two types. The converted
        // double is ignored.
        m_out.AddText(IsFloatText(text) ? JsonToken::Type::Float : JsonToken::Type::BigInteger, text);
        return true;
    }
    bool string(string_t& v) override {
        if (m_objectDepth > 0) return true;
        m_out.AddText(JsonToken::Type::String, v);
        return true;
    }
    // JSON text has no binary values; the interface requires the method.
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // Tests the depth before raising it, so an object inside another adds no token.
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
            // An array inside an object shares the depth counter, so that its end lowers the depth
            // again instead of adding an ArrayEnd that has no begin.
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
        // Copied so that FromJson can still report the message after parsing has stopped.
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
    // Open objects, plus the arrays open inside them; values are recorded only at 0. For
    // [{"a":[1]},2] it goes 1, 2, 1, 0, and the tokens are ArrayBegin, Object, Integer 2 and
    // ArrayEnd.
    int m_objectDepth = 0;
    std::string m_error;
};

}  // namespace

JsonTokens JsonTokens::FromJson(std::string_view json) {
    JsonTokens tokens;
    TokenSax sax(tokens);
    // The parser is strict by default, so text left over after the value is an error too. The
    // throw discards the tokens collected so far.
    if (!nlohmann::json::sax_parse(json.begin(), json.end(), &sax)) throw ConfigError(sax.Error());
    return tokens;
}

}  // namespace game
