/*
 * Derives a value's kind from the type its variant holds, and spells kinds out for messages.
 */
#include "config/RecordValue.h"

namespace game {

std::string KindName(ValueKind kind) {
    std::string name;
    switch (kind.element) {
        case ElementKind::Null:
            return "null";
        case ElementKind::Int:
            name = "int";
            break;
        case ElementKind::Float:
            name = "float";
            break;
        case ElementKind::Bool:
            name = "bool";
            break;
        case ElementKind::String:
            name = "string";
            break;
    }
    // Float with 2 dimensions becomes "float[][]"; a scalar gets no brackets.
    for (int i = 0; i < kind.dims; ++i) name += "[]";
    return name;
}

ValueKind RecordValue::Kind() const {
    return std::visit(
        [](const auto& v) -> ValueKind {
            using T = std::decay_t<decltype(v)>;
            // The empty state has no KindTraits, so it needs its own branch; {} is Null with 0
            // dimensions.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else {
                return KindOf<T>;
            }
        },
        m_value);
}

}  // namespace game
