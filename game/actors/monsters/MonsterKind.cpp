/*
 * Maps a role's behaviour code to a kind, and a kind to its class name and the function that adds
 * its component. One table, kKinds, answers all three lookups, so a new character kind needs an
 * entry here to be recognised. Whatever the table does not hold is treated as Plain.
 */
#include "actors/monsters/MonsterKind.h"

#include <array>

#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/FlyMonster.h"
#include "actors/monsters/FollowEffectMonster.h"
#include "actors/monsters/QiQiuMonster.h"
#include "actors/monsters/ShooterMonster.h"
#include "actors/monsters/SpringMonster.h"
#include "actors/monsters/WallForceMonster.h"
#include "actors/monsters/WindMonster.h"
#include "actors/monsters/YunMonster.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

struct KindEntry {
    MonsterKind kind;
    std::string_view name;
    Monster& (*attach)(engine::GameObject&);
};

// One instance per class gives the table plain function pointers of the same type; T must derive
// from Monster for the returned reference to convert.
template <class T>
Monster& Attach(engine::GameObject& obj) {
    return obj.AddComponent<T>();
}

// Plain must stay first, because EntryOf falls back to the front entry. Cannon shares the Monster
// class with Plain: Monster::Update tells them apart by the role's code.
constexpr std::array kKinds{
    KindEntry{MonsterKind::Plain, "Monster", &Attach<Monster>},
    KindEntry{MonsterKind::Shooter, "ShooterMonster", &Attach<ShooterMonster>},
    KindEntry{MonsterKind::Axeman, "AxemanMonster", &Attach<AxemanMonster>},
    KindEntry{MonsterKind::Yun, "YunMonster", &Attach<YunMonster>},
    KindEntry{MonsterKind::Cannon, "Monster", &Attach<Monster>},
    KindEntry{MonsterKind::Wind, "WindMonster", &Attach<WindMonster>},
    KindEntry{MonsterKind::Fly, "FlyMonster", &Attach<FlyMonster>},
    KindEntry{MonsterKind::Spring, "SpringMonster", &Attach<SpringMonster>},
    KindEntry{MonsterKind::QiQiu, "QiQiuMonster", &Attach<QiQiuMonster>},
    KindEntry{MonsterKind::WallForce, "WallForceMonster", &Attach<WallForceMonster>},
    KindEntry{MonsterKind::FollowEffect, "FollowEffectMonster", &Attach<FollowEffectMonster>},
};

const KindEntry& EntryOf(MonsterKind kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return e;
    return kKinds.front();
}

}  // namespace

// Codes 0 and 4 have no entry, so a character carrying one becomes Plain, as does an unused code
// such as 5.
MonsterKind CharacterKindOf(int32_t gongNeng) {
    for (const KindEntry& e : kKinds)
        if (static_cast<int32_t>(e.kind) == gongNeng) return e.kind;
    return MonsterKind::Plain;
}

std::string_view MonsterKindName(MonsterKind kind) {
    return EntryOf(kind).name;
}

Monster& AttachMonsterKind(engine::GameObject& obj, MonsterKind kind) {
    return EntryOf(kind).attach(obj);
}

}  // namespace game
