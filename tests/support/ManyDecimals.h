#pragma once
// Decimals of every length up to past 2^53 and exponents up to past 10^22 either way, in a fixed
// pseudo-random order: the texts where a quick reading of short decimals could part from the C
// library's.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

inline std::vector<std::string> ManyDecimals(int count) {
    std::vector<std::string> texts;
    std::uint64_t state = 12345;
    const auto next = [&state](std::uint64_t below) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % below;
    };
    const auto digit = [&next] { return static_cast<char>('0' + next(10)); };
    for (int n = 0; n < count; ++n) {
        std::string text;
        if (next(2) == 0) text += '-';
        const auto wholeDigits = 1 + next(10);
        text += wholeDigits == 1 ? digit() : static_cast<char>('1' + next(9));
        for (std::uint64_t d = 1; d < wholeDigits; ++d) text += digit();
        text += '.';
        for (std::uint64_t d = 0, fraction = 1 + next(12); d < fraction; ++d) text += digit();
        if (next(3) == 0) text += (next(2) == 0 ? "e-" : "e") + std::to_string(next(30));
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace engine::test
