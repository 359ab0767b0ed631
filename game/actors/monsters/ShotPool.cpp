#include "actors/monsters/ShotPool.h"

#include "actors/monsters/Bullet.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Instantiate.h"

namespace game {
namespace {

// Calls `each` for the transform and every one below it, parents first.
template <class Each>
void WalkDown(engine::Transform& t, Each& each) {
    each(t);
    for (engine::Transform* child : t.GetChildren()) WalkDown(*child, each);
}

// Back as the template made it: where the launcher found it, still and unpushed.
void MakeAsNew(engine::Engine& engine, engine::GameObject& obj, Bullet& bullet, engine::Transform* parent) {
    engine.Renew(obj);
    obj.GetTransform().SetParent(parent, false);
    size_t next = 0;
    // Entry n belongs to the nth transform visited, so children must not be added, removed or
    // reordered during a shot's life. Transforms beyond the record keep their placement.
    auto place = [&](engine::Transform& t) {
        if (next >= bullet.Made.size()) return;
        const Bullet::Placement& made = bullet.Made[next++];
        t.SetLocalPosition(made.position);
        t.SetLocalRotation(made.rotation);
        t.SetLocalScale(made.scale);
    };
    WalkDown(obj.GetTransform(), place);
    if (auto* body = obj.GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity(glm::vec2(0.0f));
        body->SetAngularVelocity(0.0f);
    }
    // Clears what the last launch wrote, so that neither its launcher nor its type leaks into the
    // next shot; activation comes last, when the object is fully reset.
    bullet.BulletRoleConfig = nullptr;
    bullet.BulletType = BulletType::PaoDan;
    bullet.ForceX = 0.0f;
    bullet.BulletAnimator = nullptr;
    bullet.Launcher = nullptr;
    obj.SetActive(true);
}

// A new shot of the template, pooled; its Bullet keeps the pose of every object in it as made.
Bullet& MakeShot(engine::GameObject& obj, const std::string& path) {
    obj.SetPooled(true);
    auto& bullet = obj.AddComponent<Bullet>();
    bullet.PoolKey = path;
    auto keep = [&](engine::Transform& t) {
        bullet.Made.push_back({t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale()});
    };
    WalkDown(obj.GetTransform(), keep);
    return bullet;
}

}  // namespace

void ReadyShot(engine::Engine& engine, const std::string& path, const engine::Template& tmpl, size_t count) {
    ChildMonsterPools& pools = ChildMonsterPools::Instance();
    // Inside one batch each copy is put away before anything in it wakes.
    engine::Engine::ConstructionBatch batch(engine);
    for (size_t have = pools.Count(path); have < count; ++have) {
        engine::GameObject* obj = engine::Instantiate(engine, tmpl);
        if (!obj) return;
        obj->SetActive(false);
        MakeShot(*obj, path);
        pools.SetPools(path, *obj);
    }
}

Bullet* TakeShot(engine::Engine& engine, const std::string& path, const engine::Template& tmpl,
                 engine::Transform* parent) {
    while (engine::GameObject* pooled = ChildMonsterPools::Instance().Take(path)) {
        if (Bullet* bullet = pooled->GetComponent<Bullet>()) {
            MakeAsNew(engine, *pooled, *bullet, parent);
            return bullet;
        }
    }
    engine::GameObject* obj = engine::Instantiate(engine, tmpl, parent);
    if (!obj) return nullptr;
    return &MakeShot(*obj, path);
}

}  // namespace game
