#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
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

}  // namespace

NumberTextResult ReadFloatText(std::string_view text, float& out) {
    return Read<float>(text, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

NumberTextResult ReadDoubleText(std::string_view text, double& out) {
    return Read<double>(text, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace engine
