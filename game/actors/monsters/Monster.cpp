/*
 * Drives a monster that follows a plain timed script. Start turns the role's record into either a
 * map of timed animation steps or a single delay for a cannon's shot, and subscribes teaching
 * figures to the first stroke. Update then advances one clock, m_runTime, which both the cannon
 * and the step map read, and creates the rigid body on the first playing frame. Start must run
 * first, since Update acts only on what it filled in. ShootBullet ends the cannon's path by taking
 * a shell, pushing it towards the hero and giving it its role.
 */
#include "actors/monsters/Monster.h"

#include <string>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/monsters/AimTelegraph.h"
#include "actors/monsters/Bullet.h"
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
#include "shell/MsgMng.h"

namespace game {

bool Monster::IsPlaying() {
    return Globals::Instance().CurGameType == Globals::GameType::GameIng;
}

void Monster::Start() {
    m_teachAnimator = GetGameObject().GetComponent<engine::Animator>();
    const RoleConfig* role = roleConfig;
    // The role id is tested by its first decimal digit, so 4, 41 and 4003 all make a teaching
    // figure.
    if (role && std::to_string(role->Id()).front() == '4') {
        m_isTeach = true;
        engine::Transform& own = GetTransform();
        if (own.GetChildCount() > 0) {
            m_teachChildObj = &own.GetChild(0).GetGameObject();
            m_teachChildObj->SetActive(false);
        }
        m_beginDrawLine = MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                                              MsgHandler::Connect<&Monster::BeginDrawLine>(this));
    }
    // Names and times pair up by index into steps. Start plays none of them: Update plays a step's
    // state only on moving into it, so the first name is never played from here.
    const std::string* nextNames = role ? role->NextAnimatorName() : nullptr;
    const FloatArray* times = role ? role->Times() : nullptr;
    if (nextNames && !nextNames->empty()) {
        const std::vector<std::string> names = SplitStepNames(*nextNames);
        m_stepDic.emplace();
        const size_t stepCount = times ? times->size() : 0;
        if (names.size() < stepCount)
            engine::Log::ErrorF("角色 {}: nextAnimatorName 只有 {} 个名字, times 有 {} 项; 多出的时间不计",
                                role->Id(), names.size(), stepCount);
        // A step needs a name; durations beyond the names are left out.
        for (size_t i = 0; i < stepCount && i < names.size(); ++i)
            (*m_stepDic)[static_cast<int>(i)] = MonsterAnimal{names[i], (*times)[i], 0.0f};
    }
    // Only a lone time without step names becomes the cannon's delay. CannonStep returns at once
    // without this list, and because a step map needs names, Start never sets up both, so the two
    // never compete for m_runTime.
    if (times && times->size() == 1 && (!nextNames || nextNames->empty())) m_animatorTimeList = *times;
    if (role && IsKind(role->GongNeng(), MonsterKind::Cannon)) ReadyAim();
    m_runTime = 0.0f;
    m_step = 0;
}

void Monster::Update() {
    const Globals::GameType state = Globals::Instance().CurGameType;
    if (state == Globals::GameType::GameIng) {
        // Returning before the clock and the body means a carried monster neither falls nor uses
        // up its schedule; both begin once the balloon clears the flag.
        if (IsQiQiu) return;
        if (!Rig2D && roleConfig && roleConfig->HaveRigidbody2D() != 0) CreateRigidbody2D();
        m_runTime += GetEngine().GetTime().deltaTime;
        CannonStep();
        if (m_stepDic) {
            auto current = m_stepDic->find(m_step);
            // Each time is a step's own length, as the clock restarts at every change. With times
            // 1 and 2, the second state plays at 1 s and the step index becomes 2 at about 3 s; no
            // entry is found there, so the schedule rests for good.
            if (current != m_stepDic->end() && m_runTime >= current->second.anmatorTime) {
                m_runTime = 0.0f;
                ++m_step;
                auto next = m_stepDic->find(m_step);
                if (next != m_stepDic->end())
                    if (engine::Animator* animator = m_teachAnimator.Get())
                        animator->Play(next->second.anmatorName);
            }
        }
        return;
    }
    // Before play the teaching figure runs on the spot with its hint visible. Both are checked
    // first, so the animation is not restarted every frame.
    if (m_isTeach && state == Globals::GameType::GameReday) {
        if (engine::Animator* animator = m_teachAnimator.Get())
            if (!animator->IsPlaying("run")) animator->Play("run");
        if (engine::GameObject* hint = m_teachChildObj.Get())
            if (!hint->ActiveSelf()) hint->SetActive(true);
    }
}

void Monster::CannonStep() {
    if (m_isShoot || !m_animatorTimeList || m_animatorTimeList->empty() || !roleConfig ||
        !IsKind(roleConfig->GongNeng(), MonsterKind::Cannon))
        return;
    const float shot = m_animatorTimeList->front();
    // The warning comes before the time check because it has to appear while the shot is still
    // pending.
    WarnOfShotIn(shot - m_runTime);
    if (m_runTime < shot) return;
    // Set before firing, so a shot that fails to spawn is logged once and not tried again every
    // frame.
    m_isShoot = true;
    ShootBullet();
}

void Monster::ReadyAim() {
    m_aim = GetGameObject().GetComponent<AimTelegraph>();
    if (!m_aim) m_aim = &GetGameObject().AddComponent<AimTelegraph>();
}

void Monster::WarnOfShotIn(float seconds) {
    AimTelegraph* aim = m_aim.Get();
    // Without an aim component, which ReadyAim provides, nothing is shown and the flag stays
    // clear. Otherwise the first call inside the window uses up the one warning.
    if (!aim || m_aimShown || seconds > AimTelegraph::kLead + 0.1f) return;
    m_aimShown = true;
    aim->Begin(seconds + AimTelegraph::kAfterShot);
}

void Monster::BeginDrawLine(Msg& msg) {
    (void)msg;
    // Only the first stroke counts; it hides the hint and switches the whole figure off.
    if (!m_isTeach || m_isPlayGuoLe) return;
    m_isPlayGuoLe = true;
    if (engine::Animator* animator = m_teachAnimator.Get()) animator->Play("stand");
    if (engine::GameObject* hint = m_teachChildObj.Get()) hint->SetActive(false);
    GetGameObject().SetActive(false);
}

void Monster::TearDown() {
    m_beginDrawLine.Release();
}

void Monster::ReadyBody() {
    // Does nothing when a body is already attached or waiting, or when the role wants none, so
    // repeated calls allocate once at most.
    if (!Rig2D && !m_comingBody && roleConfig && roleConfig->HaveRigidbody2D() != 0)
        m_comingBody = std::make_unique<engine::Rigidbody2D>();
}

void Monster::CreateRigidbody2D() {
    if (!m_comingBody) m_comingBody = std::make_unique<engine::Rigidbody2D>();
    // Ownership moves to the game object here and m_comingBody is left empty; Rig2D is the
    // reference kept afterwards, and it stops Update from adding a second body.
    auto& body = static_cast<engine::Rigidbody2D&>(GetGameObject().AddComponent(std::move(m_comingBody)));
    Rig2D = &body;
    if (roleConfig && roleConfig->IsKinematic()) {
        body.SetIsKinematic(true);
        return;
    }
    // The role's body setting doubles as its mass: 0 leaves the mass untouched, 1 asks for
    // automatic mass, and another value such as 5 is the mass itself. Kinematic bodies have
    // returned before this.
    const int32_t mass = roleConfig ? roleConfig->HaveRigidbody2D() : 0;
    if (mass == 1)
        body.SetUseAutoMass(true);
    else if (mass != 0)
        body.SetMass(static_cast<float>(mass));
}

void Monster::ShootBullet() {
    if (!roleConfig) return;
    const RoleConfig* shell = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleConfig->BullteId());
    if (!shell) {
        engine::Log::ErrorF("role表不存在该ID {}", roleConfig->BullteId());
        return;
    }
    AssetsManager* assets = Globals::Instance().assetsManager();
    const std::string* resource = shell->Resource();
    // A missing asset manager, resource name or template all end as a null shot, so the single
    // check below covers every one of them.
    auto tmpl = assets && resource ? assets->GetAsset<engine::Template>(*resource, true) : nullptr;
    Bullet* shot = tmpl ? TakeShot(GetEngine(), *resource, *tmpl, &GetTransform()) : nullptr;
    engine::GameObject* obj = shot ? &shot->GetGameObject() : nullptr;
    if (!obj) {
        engine::Log::ErrorF("角色 {}: 炮弹模板无法生成", roleConfig->Id());
        return;
    }
    obj->SetName("bullet");
    auto* body = obj->GetComponent<engine::Rigidbody2D>();

    const glm::vec3 own = GetTransform().GetPosition();
    Hero* hero = Globals::Instance().CurHero.Get();
    // The side is chosen at the moment of firing. A cannon at x 2 with the hero at x 5 pushes by
    // +Force; a hero at the same x, or no hero, gives -Force.
    const bool toRight = hero && hero->GetTransform().GetPosition().x > own.x;
    const float x = toRight ? roleConfig->Force() : -roleConfig->Force();
    if (body) body->AddForce({x, roleConfig->UpForce()});

    engine::Transform* shootPos = GetTransform().Find("shootPos");
    // The muzzle child sets the launch point, with the cannon's own position as the fallback.
    const glm::vec3 muzzle = shootPos ? shootPos->GetPosition() : own;
    obj->GetTransform().SetPosition(muzzle);
    engine::Log::Info(toRight ? "水壶大炮向右" : "水壶大炮向左");
    if (IsKind(roleConfig->GongNeng(), MonsterKind::Cannon))
        PlaceEffect(muzzle, "Prefabs/Particles/qianghuo");

    Bullet& bullet = *shot;
    // The shell gets its own role record, the one found through BullteId, not the cannon's.
    bullet.BulletRoleConfig = shell;
    bullet.BulletType = game::BulletType::PaoDan;
    engine::Log::Info("发射了炮弹");
    PlaySoundEffect(AppConst::boomSound);
}

}  // namespace game
