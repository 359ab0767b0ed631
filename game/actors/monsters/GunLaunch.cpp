/*
 * Fires one projectile for a monster: the firing role names the projectile's role, whose template
 * is taken as a shot from the pool, placed, pushed and given its Bullet fields. A missing role,
 * template or shot ends the launch with null before the list or the sounds are reached. A finished
 * shot is entered in the monster's ChildObjList, and the monster's name picks the sound.
 */
#include "actors/monsters/GunLaunch.h"

#include <string>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/Monster.h"
#include "actors/monsters/MonsterKind.h"
#include "actors/monsters/ShotPool.h"
#include "config/ConfigMng.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/scene/Template.h"
#include "shell/AppConst.h"
#include "shell/AssetsManager.h"
#include "shell/Globals.h"

namespace game {

engine::GameObject* LaunchGunBullet(Monster& monster) {
    const RoleConfig* own = monster.roleConfig;
    if (!own) return nullptr;
    const RoleConfig* role = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, own->BullteId());
    if (!role) {
        engine::Log::ErrorF("role表不存在该ID {}", own->BullteId());
        return nullptr;
    }
    AssetsManager* assets = Globals::Instance().assetsManager();
    const std::string* resource = role->Resource();
    auto tmpl = assets && resource ? assets->GetAsset<engine::Template>(*resource, true) : nullptr;
    Bullet* shot = tmpl ? TakeShot(monster.GetEngine(), *resource, *tmpl) : nullptr;
    engine::GameObject* obj = shot ? &shot->GetGameObject() : nullptr;
    if (!obj) {
        engine::Log::ErrorF("角色 {}: 子弹模板无法生成", own->Id());
        return nullptr;
    }
    obj->SetName("bullet");
    auto* body = obj->GetComponent<engine::Rigidbody2D>();

    const glm::vec3 from = monster.GetTransform().GetPosition();
    engine::Transform* shootPos = monster.GetTransform().Find("shootPos");
    obj->GetTransform().SetPosition(shootPos ? shootPos->GetPosition() : from);

    Hero* hero = Globals::Instance().CurHero.Get();
    // No hero, or a hero at exactly the same x, counts as left. The sideways push comes from the
    // projectile's role and the lift from the shooter's: Force 300 and UpForce 50 give (300, 50)
    // for a hero on the right, otherwise (-300, 50).
    const bool toRight = hero && hero->GetTransform().GetPosition().x > from.x;
    const float x = toRight ? role->Force() : -role->Force();
    if (body) body->AddForce({x, own->UpForce()});

    Bullet& bullet = *shot;
    bullet.Launcher = &monster;
    bullet.BulletRoleConfig = role;
    bullet.ForceX = x;
    obj->SetName(std::to_string(role->Id()));
    // Any other code leaves the type as TakeShot handed it over.
    if (IsKind(role->GongNeng(), MonsterKind::BulletProjectile)) {
        bullet.BulletType = game::BulletType::Bullet;
    } else if (IsKind(role->GongNeng(), MonsterKind::BoomerangProjectile)) {
        bullet.BulletType = game::BulletType::Boomerang;
        bullet.BulletAnimator = obj->GetComponent<engine::Animator>();
        if (engine::Animator* animator = bullet.BulletAnimator.Get()) animator->Play("run");
    }
    // A monster that did not call StartShotList gets its list with the first shot.
    if (!monster.ChildObjList) monster.ChildObjList.emplace();
    monster.ChildObjList->emplace_back(obj);
    engine::Log::Info("发射了炮弹");

    const std::string& name = monster.GetName();
    // "Shooter" is tested first, so a name holding both words gets the shot sound; a name with
    // neither fires silently.
    if (name.find("Shooter") != std::string::npos)
        PlaySoundEffect(AppConst::shotSound);
    else if (name.find("Boomerang") != std::string::npos)
        PlaySoundEffect(AppConst::boomerangSound);
    return obj;
}

}  // namespace game
