#pragma once
// The value held under one key of a configuration record: null, a scalar, or a jagged array
// of one to four dimensions. Element kind and dimension count are both part of the kind, so
// an int[] is neither a float[] nor an int[][].

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace game {

namespace detail {
template <class T, int N>
struct JaggedArrayOf {
    using type = std::vector<typename JaggedArrayOf<T, N - 1>::type>;
};
template <class T>
struct JaggedArrayOf<T, 1> {
    using type = std::vector<T>;
};
}  // namespace detail

// Array<float, 2> is std::vector<std::vector<float>>, and so on.
template <class T, int N>
using Array = typename detail::JaggedArrayOf<T, N>::type;

using IntArray = Array<int32_t, 1>;
using IntArray2 = Array<int32_t, 2>;
using FloatArray = Array<float, 1>;
using FloatArray2 = Array<float, 2>;
using BoolArray = Array<bool, 1>;
using StringArray = Array<std::string, 1>;

enum class ElementKind : uint8_t { Null, Int, Float, Bool, String };

// The full kind of a value: its element kind and its number of dimensions (0 for scalars).
struct ValueKind {
    ElementKind element = ElementKind::Null;
    int dims = 0;
    bool operator==(const ValueKind&) const = default;
};

// "int", "float[][]", "null", ... as a level designer would write it.
std::string KindName(ValueKind kind);

namespace detail {
template <class T>
struct KindTraits;
template <>
struct KindTraits<int32_t> {
    static constexpr ValueKind kind{ElementKind::Int, 0};
};
template <>
struct KindTraits<float> {
    static constexpr ValueKind kind{ElementKind::Float, 0};
};
template <>
struct KindTraits<bool> {
    static constexpr ValueKind kind{ElementKind::Bool, 0};
};
template <>
struct KindTraits<std::string> {
    static constexpr ValueKind kind{ElementKind::String, 0};
};
template <class T>
struct KindTraits<std::vector<T>> {
    static constexpr ValueKind kind{KindTraits<T>::kind.element, KindTraits<T>::kind.dims + 1};
};
}  // namespace detail

template <class T>
inline constexpr ValueKind KindOf = detail::KindTraits<T>::kind;

// Scalars are read by value; strings and arrays by reference (absent or null reads as none).
template <class T>
inline constexpr bool IsScalarKind =
    std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

class RecordValue {
public:
    using Storage =
        std::variant<std::monostate, int32_t, float, bool, std::string,  //
                     Array<int32_t, 1>, Array<int32_t, 2>, Array<int32_t, 3>, Array<int32_t, 4>,
                     Array<float, 1>, Array<float, 2>, Array<float, 3>, Array<float, 4>, Array<bool, 1>,
                     Array<bool, 2>, Array<bool, 3>, Array<bool, 4>, Array<std::string, 1>,
                     Array<std::string, 2>, Array<std::string, 3>, Array<std::string, 4>>;

    RecordValue() = default;  // null

    // The kind is always named explicitly, so 5 never turns into a float or a bool by accident.
    template <class T>
    static RecordValue Of(T value) {
        RecordValue v;
        v.m_value.template emplace<T>(std::move(value));
        return v;
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    ValueKind Kind() const;

    template <class T>
    const T* As() const {
        return std::get_if<T>(&m_value);
    }

    bool operator==(const RecordValue&) const = default;

private:
    Storage m_value;
};

}  // namespace game
