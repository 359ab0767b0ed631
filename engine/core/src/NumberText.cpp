#include "engine/core/NumberText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

// Longer texts are no number a table or a file of ours holds.
constexpr size_t kMaxLength = 128;

bool IsDecimalShape(std::string_view text) {
    if (text.empty() || text.size() > kMaxLength) return false;
    size_t i = 0;
    if (text[i] == '-') ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool expDigits = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, expDigits = true;
        if (!expDigits) return false;
    }
    return i == text.size();
}

template <class T, class Convert>
NumberTextResult Read(std::string_view text, T& out, Convert convert) {
    if (!IsDecimalShape(text)) return NumberTextResult::Invalid;
    char buffer[kMaxLength + 1];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const T value = convert(buffer, &end);
    if (end != buffer + text.size()) return NumberTextResult::Invalid;
    if (errno == ERANGE) {
        if (std::isinf(value)) return NumberTextResult::Overflow;
        out = std::signbit(value) || text.front() == '-' ? -T(0) : T(0);
        return NumberTextResult::Underflow;
    }
    out = value;
    return NumberTextResult::Ok;
}

// A short decimal as a whole number of digits and the power of ten it is multiplied by.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int places = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits the text into digits and places; false when it is not a decimal, has more digits than
// a double holds exactly (2^53) or an exponent of more than three digits.
bool SplitDecimal(std::string_view text, Decimal& out) {
    constexpr std::uint64_t kExactLimit = std::uint64_t(1) << 53;
    if (text.size() > kMaxLength) return false;
    const char* at = text.data();
    const char* const end = at + text.size();
    out.negative = at != end && *at == '-';
    if (out.negative) ++at;
    const char* const first = at;
    for (; at != end && IsDigit(*at); ++at) {
        out.digits = out.digits * 10 + static_cast<std::uint64_t>(*at - '0');
        if (out.digits > kExactLimit) return false;
    }
    bool anyDigit = at != first;
    if (at != end && *at == '.') {
        const char* const fraction = ++at;
        for (; at != end && IsDigit(*at); ++at) {
            out.digits = out.digits * 10 + static_cast<std::uint64_t>(*at - '0');
            if (out.digits > kExactLimit) return false;
        }
        out.places = -static_cast<int>(at - fraction);
        anyDigit = anyDigit || at != fraction;
    }
    if (!anyDigit) return false;
    if (at != end && (*at == 'e' || *at == 'E')) {
        ++at;
        const bool down = at != end && *at == '-';
        if (at != end && (*at == '+' || *at == '-')) ++at;
        const char* const exponentStart = at;
        int exponent = 0;
        for (; at != end && IsDigit(*at) && at - exponentStart <= 3; ++at)
            exponent = exponent * 10 + (*at - '0');
        const auto exponentDigits = at - exponentStart;
        if (exponentDigits == 0 || exponentDigits > 3) return false;
        out.places += down ? -exponent : exponent;
    }
    return at == end;
}

// When the digits make a whole number w of at most 2^(mantissa bits) and the point moves at most
// as many places as there are exact powers of ten in the type, w and 10^places are both exact,
// and one multiplication or division of exact values rounds correctly: the value is the one the
// C library gives. No such value is near the type's range limits.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to float at every operation");

template <class T, size_t kPlaces>
bool ReadShort(std::string_view text, T& out, std::uint64_t exactLimit, const T (&powers)[kPlaces]) {
    constexpr int kMaxPlaces = static_cast<int>(kPlaces) - 1;
    Decimal d;
    if (!SplitDecimal(text, d) || d.digits > exactLimit) return false;
    if (d.places < -kMaxPlaces || d.places > kMaxPlaces) return false;
    const T whole = static_cast<T>(d.digits);
    const T value = d.places < 0 ? whole / powers[-d.places] : whole * powers[d.places];
    out = d.negative ? -value : value;
    return true;
}

}  // namespace

bool ReadShortDecimal(std::string_view text, float& out) {
    constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    return ReadShort(text, out, std::uint64_t(1) << 24, kPowers);
}

NumberTextResult ReadFloatText(std::string_view text, float& out) {
    return Read<float>(text, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

NumberTextResult ReadDoubleText(std::string_view text, double& out) {
    return Read<double>(text, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace engine
