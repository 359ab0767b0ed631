#include "actors/monsters/ShotPool.h"

#include "actors/monsters/Bullet.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Instantiate.h"

namespace game {
namespace {

// Back as the template made it: where the launcher found it, still and unpushed.
void MakeAsNew(engine::Engine& engine, engine::GameObject& obj, Bullet& bullet, engine::Transform* parent) {
    engine.Renew(obj);
    engine::Transform& t = obj.GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition(bullet.MadePosition);
    t.SetLocalRotation(bullet.MadeRotation);
    t.SetLocalScale(bullet.MadeScale);
    if (auto* body = obj.GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity(glm::vec2(0.0f));
        body->SetAngularVelocity(0.0f);
    }
    bullet.BulletRoleConfig = nullptr;
    bullet.BulletType = BulletType::PaoDan;
    bullet.ForceX = 0.0f;
    bullet.BulletAnimator = nullptr;
    bullet.Launcher = nullptr;
    obj.SetActive(true);
}

}  // namespace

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
    obj->SetPooled(true);
    const engine::Transform& t = obj->GetTransform();
    auto& bullet = obj->AddComponent<Bullet>();
    bullet.PoolKey = path;
    bullet.MadePosition = t.GetLocalPosition();
    bullet.MadeRotation = t.GetLocalRotation();
    bullet.MadeScale = t.GetLocalScale();
    return &bullet;
}

}  // namespace game
