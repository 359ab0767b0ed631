/*
 * Lists the keys of a role record, each with the kind that its accessor in RoleConfig asks for.
 */
#include "config/RoleConfig.h"

#include <array>

namespace game {

std::span<const RecordKey> RoleConfig::Schema() {
    // Kinds are compared exactly: "moveSpeed" written as 5 is a fault and 5.0 is not. Likewise
    // "haveRigidbody2D" takes a whole number, while "isKinematic" takes true or false.
    static constexpr ValueKind kInt{ElementKind::Int, 0};
    static constexpr ValueKind kFloat{ElementKind::Float, 0};
    static constexpr ValueKind kBool{ElementKind::Bool, 0};
    static constexpr ValueKind kString{ElementKind::String, 0};
    static constexpr ValueKind kFloats{ElementKind::Float, 1};
    static constexpr std::array<RecordKey, 21> kKeys{{
        {"id", kInt},
        {"name", kString},
        {"resource", kString},
        {"roleBust", kString},
        {"gongNeng", kInt},
        {"haveRigidbody2D", kInt},
        {"isKinematic", kBool},
        {"destruction", kBool},
        {"isDieBlackEffect", kBool},
        {"force", kFloat},
        {"upForce", kFloat},
        {"moveSpeed", kFloat},
        {"attackDis", kFloat},
        {"followEffect", kString},
        {"hitEffect", kString},
        {"npcHitEffect", kString},
        {"bullteId", kInt},
        {"times", kFloats},
        {"nextAnimatorName", kString},
        {"moveXPositions", kFloats},
        {"die", kString},
    }};
    // The span only refers to the keys, so the array has to be static to outlive this call.
    return kKeys;
}

}  // namespace game
