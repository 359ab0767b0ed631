#pragma once
// One JSON value kept as a flat token list that remembers how each number was written.
// The table rules depend on the written form (1 and 1.0 are different kinds; 3000000000 is
// not an int), which a document model built from doubles loses.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The kind of a JSON value as the table rules see it.
enum class JsonKind : uint8_t {
    Null,
    Bool,
    Integer,     // whole number within the 32-bit signed range
    BigInteger,  // whole number outside it
    Float,       // written with ".", "e" or "E"
    String,
    Array,
    Object,
};

struct JsonToken {
    enum class Type : uint8_t {
        ArrayBegin,
        ArrayEnd,
        Object,
        Null,
        True,
        False,
        Integer,
        BigInteger,
        Float,
        String
    };
    Type type;
    int32_t intValue = 0;       // Integer
    uint32_t elementCount = 0;  // ArrayBegin: the number of elements, known once the array ends
    uint32_t textOffset = 0;    // BigInteger, Float, String: the written text
    uint32_t textLength = 0;
};

class JsonTokens {
public:
    void Clear();
    void Add(JsonToken::Type type);
    void AddInteger(int32_t value);
    void AddText(JsonToken::Type type, std::string_view text);

    std::span<const JsonToken> Tokens() const { return m_tokens; }
    const JsonToken& operator[](size_t i) const { return m_tokens[i]; }
    size_t Size() const { return m_tokens.size(); }
    bool Empty() const { return m_tokens.empty(); }
    std::string_view Text(const JsonToken& token) const;

    // Index just past the value that starts at token i.
    size_t Skip(size_t i) const;

    // The kind of the value that starts at token i.
    static JsonKind KindOf(const JsonToken& token);

    // A short description of the value at token i for error messages: 2.5, "abc", an array, ...
    std::string Describe(size_t i) const;

    // Reads one JSON value. Raises ConfigError on malformed text. Objects are kept as a
    // single token: the table rules never look inside them.
    static JsonTokens FromJson(std::string_view json);

private:
    void Push(JsonToken token);

    std::vector<JsonToken> m_tokens;
    std::string m_text;
    std::vector<size_t> m_openArrays;  // token index of each array begun and not yet ended
};

// Classifies a whole number that arrived as a value.
inline bool FitsInt32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// True when a number's written text makes it a float: it has ".", "e" or "E".
bool IsFloatText(std::string_view numberText);

// Parses a 32-bit float from text. Underflow reads as zero; overflow, NaN and infinities
// fail, since a non-finite position or force would break the physics.
bool ParseFloatText(std::string_view text, float& out);

// Parses a 32-bit integer: an optional sign and decimal digits, nothing else.
bool ParseIntText(std::string_view text, int32_t& out);

}  // namespace game
