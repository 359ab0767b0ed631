#pragma once
// The keys the engine reports, named the same in code, in replay files and in recordings
// ("escape", "space", "a", "7", ...). Keys outside this set are not reported.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : unsigned char {
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// The key's name in replay files ("escape", "a", "0"); empty for Key::Count.
std::string_view KeyName(Key key);
// The key a name stands for (as KeyName spells it); nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
