#pragma once
// Decimal floating-point text to a number, correctly rounded, the same on every standard
// library (the browser toolchain's has no floating-point std::from_chars). The whole of `text`
// must be the number: digits, one optional leading '-', a fraction and an exponent; no
// whitespace, no '+' prefix, no hexadecimal, no "inf" or "nan".

#include <string_view>

namespace engine {

enum class NumberTextResult {
    Ok,
    Invalid,    // not a decimal number, or not all of the text
    Overflow,   // beyond the type's range
    Underflow,  // nearer zero than the type can tell apart; the value is a zero of its sign
};

NumberTextResult ReadFloatText(std::string_view text, float& out);
NumberTextResult ReadDoubleText(std::string_view text, double& out);

// The short decimals tables hold ("0.045", "-1.35", "2.5e3"), read without the C library,
// exactly as ReadFloatText reads them (strtof's float). The text is digits with an optional
// leading '-', one optional '.' and an optional exponent. False, with `out` untouched, for every
// text that is not short enough to be read this way: leave those to ReadFloatText.
bool ReadShortDecimal(std::string_view text, float& out);

}  // namespace engine
