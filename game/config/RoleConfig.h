/*
 * Gives typed access to a role record through accessors that hold no state and pass a key and a
 * type to the base class's Get. Numbers and bools come back by value, strings and arrays as
 * pointers. Each key and type must agree with Schema(), because the kind check tests a row against
 * that list and not against the accessors.
 */
#pragma once
// One character or projectile of the Role table. Every property reads its key on each access.

#include "config/ConfigDataBase.h"
#include "config/RecordSchema.h"

#include <span>
#include <string>

namespace game {

class RoleConfig : public ConfigDataBase {
public:
    // RecordKindOf copies this name into the table that FindRecordKind searches, so changing it
    // changes the name by which the kind is found. It is static because the lookup has no record
    // at hand.
    static constexpr std::string_view kKindName = "RoleConfig";
    std::string_view KindName() const override { return kKindName; }

    // "id" is in the schema but has no accessor here.
    const std::string* Name() const { return Get<std::string>("name"); }
    const std::string* Resource() const { return Get<std::string>("resource"); }
    const std::string* RoleBust() const { return Get<std::string>("roleBust"); }
    int32_t GongNeng() const { return Get<int32_t>("gongNeng"); }
    // Read as an int because the schema says int; a bool is a different kind.
    int32_t HaveRigidbody2D() const { return Get<int32_t>("haveRigidbody2D"); }
    bool IsKinematic() const { return Get<bool>("isKinematic"); }
    bool Destruction() const { return Get<bool>("destruction"); }
    bool IsDieBlackEffect() const { return Get<bool>("isDieBlackEffect"); }
    float Force() const { return Get<float>("force"); }
    float UpForce() const { return Get<float>("upForce"); }
    float MoveSpeed() const { return Get<float>("moveSpeed"); }
    float AttackDis() const { return Get<float>("attackDis"); }
    const std::string* FollowEffect() const { return Get<std::string>("followEffect"); }
    const std::string* HitEffect() const { return Get<std::string>("hitEffect"); }
    const std::string* NpcHitEffect() const { return Get<std::string>("npcHitEffect"); }
    // The key must match the schema letter for letter, since lookups go by this string.
    int32_t BullteId() const { return Get<int32_t>("bullteId"); }
    const FloatArray* Times() const { return Get<FloatArray>("times"); }
    const std::string* NextAnimatorName() const { return Get<std::string>("nextAnimatorName"); }
    const FloatArray* MoveXPositions() const { return Get<FloatArray>("moveXPositions"); }
    const std::string* Die() const { return Get<std::string>("die"); }

    // Every key above with its kind, in table order.
    static std::span<const RecordKey> Schema();
};

}  // namespace game
