#pragma once
// The behaviour kinds a role's gongNeng selects, named once. A level's characters get their
// component from `AttachMonsterKind`; projectile roles use the codes 0 and 4 for their own kinds.

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class Monster;

enum class MonsterKind : int32_t {
    Plain = -1,  // any code not listed below
    BulletProjectile = 0,
    Shooter = 1,
    Axeman = 2,
    Yun = 3,
    BoomerangProjectile = 4,
    Cannon = 6,
    Wind = 7,
    Fly = 8,
    Spring = 9,
    QiQiu = 10,
    WallForce = 11,
    FollowEffect = 12,
};

// The kind a character's gongNeng selects; unknown codes (and the projectile codes) are Plain.
MonsterKind CharacterKindOf(int32_t gongNeng);
// True when the role's code is `kind`'s.
inline bool IsKind(int32_t gongNeng, MonsterKind kind) {
    return gongNeng == static_cast<int32_t>(kind);
}
// The component class name of a kind, for log lines and tests.
std::string_view MonsterKindName(MonsterKind kind);
// Adds the kind's component to `obj`; the caller sets its role before the first frame.
Monster& AttachMonsterKind(engine::GameObject& obj, MonsterKind kind);

}  // namespace game
