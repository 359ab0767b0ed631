/*
 * Walks a melee monster through a list of timed steps read from its role config, and ends the
 * round when its blow lands. Start pairs names with times into m_stepDic and plays step 0.
 * FixedUpdate pushes a running monster or lets it strike once the hero is in reach, and hands over
 * to PlayAnimator when the step's time is up. A blow goes through Strike to the routine
 * AttackDisOk, which decides the hit; roles with a projectile end in StartThrow instead. m_step
 * and m_runTime are the shared clock.
 */
#include "actors/monsters/AxemanMonster.h"

#include <cmath>
#include <string_view>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/HeroAnimEnum.h"
#include "actors/monsters/LungeTelegraph.h"
#include "actors/monsters/ReachTelegraph.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"

namespace game {
namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

void AxemanMonster::Start() {
    TakeTemplateBody();
    m_teachAnimator = GetGameObject().GetComponent<engine::Animator>();
    // The animator may sit on the first child instead of on the monster itself.
    if (!m_teachAnimator && GetTransform().GetChildCount() > 0)
        m_teachAnimator = GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Animator>();

    const RoleConfig* role = roleConfig;
    const std::string* nextNames = role ? role->NextAnimatorName() : nullptr;
    const FloatArray* times = role ? role->Times() : nullptr;
    const FloatArray* targets = role ? role->MoveXPositions() : nullptr;
    // Created even when the config gives no steps, since the code below and FixedUpdate reach
    // through it without asking.
    m_stepDic.emplace();
    if (nextNames && times) {
        const std::vector<std::string> names = SplitStepNames(*nextNames);
        if (names.size() < times->size())
            engine::Log::ErrorF("角色 {}: nextAnimatorName 只有 {} 个名字, times 有 {} 项; 多出的时间不计",
                                role->Id(), names.size(), times->size());
        size_t nextTarget = 0;
        // Keys run from 0 without gaps, up to the shorter list. Only "run" steps use up targets:
        // with stand, run, attack, run and targets 3.5, -1, step 1 gets 3.5 and step 3 gets -1. A
        // run beyond the targets keeps kNoTarget.
        for (size_t i = 0; i < times->size() && i < names.size(); ++i) {
            float target = kNoTarget;
            if (names[i] == "run" && targets && nextTarget < targets->size())
                target = (*targets)[nextTarget++];
            (*m_stepDic)[static_cast<int>(i)] = MonsterAnimal{names[i], (*times)[i], target};
        }
    }
    m_runTime = 0.0f;
    m_step = 0;
    IsDie = false;
    m_localScale = GetTransform().GetLocalScale();

    const float force = role ? role->Force() : 0.0f;
    // From four steps on, the sign of step 1's time sets the direction, positive meaning right;
    // shorter lists head for the hero.
    const bool right = StepCount() >= 4 ? m_stepDic->at(1).anmatorTime > 0.0f : HeroIsRight();
    m_moveV3 = {right ? force : -force, role ? role->UpForce() : 0.0f, 0.0f};

    if (m_stepDic->empty()) {
        engine::Log::ErrorF("角色 {}: 斧头怪没有步骤 (nextAnimatorName / times), 不会行动",
                            role ? role->Id() : 0);
        // With no steps there is nothing to play, and at(0) below would throw.
        m_isEnd = true;
    } else {
        Play(m_stepDic->at(0).anmatorName);
    }
    const std::string& name = GetName();
    if (Contains(name, "Wolf"))
        PlaySoundEffect("wolf");
    else if (Contains(name, "Car"))
        PlaySoundEffect("gas");
    StartShotList();
    // Its reach shows on the ground while it walks, and it gathers itself before it strikes.
    if (m_teachAnimator && !GetGameObject().GetComponent<ReachTelegraph>())
        GetGameObject().AddComponent<ReachTelegraph>();
    if (m_teachAnimator && !GetGameObject().GetComponent<LungeTelegraph>())
        GetGameObject().AddComponent<LungeTelegraph>();
}

void AxemanMonster::FixedUpdate() {
    if (!StepClock(GetEngine().GetTime().fixedDeltaTime)) return;
    if (m_playRun) {
        // Reach is tested on every tick of a run, so the monster can strike before its "attack"
        // step is due.
        if (m_teachAnimator && DistanceToHero() < roleConfig->AttackDis())
            Strike("attack");
        else
            PushWalk();
    }
    auto current = m_stepDic->find(m_step);
    // The sign of a time only gives a direction, so a step of -2 lasts 2 s.
    if (current != m_stepDic->end() && m_runTime >= std::abs(current->second.anmatorTime) && !IsDie)
        PlayAnimator();
}

// Adds up the length of the whole list without signs: 1, -2, 1 makes 4 s. The caller passes the
// time of the step just ending, because m_runTime goes back to 0 with each new step; a run held
// back from its target can grow that long.
bool AxemanMonster::IsLate(float spent) const {
    if (StepCount() < 2) return false;
    float total = 0.0f;
    for (const auto& [index, s] : *m_stepDic) total += std::abs(s.anmatorTime);
    return spent >= total;
}

void AxemanMonster::PlayAnimator() {
    auto current = m_stepDic->find(m_step);
    if (current == m_stepDic->end()) return;
    const float target = current->second.moveX;
    // A step with a target ends only near it. Returning here leaves m_step and m_runTime as they
    // are, so the test is repeated on later ticks until the monster arrives.
    if (target != kNoTarget && std::abs(GetTransform().GetPosition().x - target) >= kTargetReach) return;
    const float spent = m_runTime;
    ++m_step;
    auto next = m_stepDic->find(m_step);
    if (next == m_stepDic->end()) {
        // Past the last step the list does not start over; a role with a projectile goes on to
        // throw.
        m_isEnd = true;
        if (roleConfig->BullteId() != 0) StartThrow();
        return;
    }
    const MonsterAnimal& step = next->second;
    if (step.anmatorName == "run") {
        BeginRun(step);
    } else if (step.anmatorName == "stand") {
        m_playRun = false;
        Halt();
        FaceHero();
        Play("stand");
        m_runTime = 0.0f;
    } else if (step.anmatorName == "attack") {
        m_playRun = false;
        const bool late = IsLate(spent);
        const bool near = DistanceToHero() < roleConfig->AttackDis();
        const bool throws = roleConfig->BullteId() != 0;
        // A role without a projectile strikes when near or late; one with a projectile throws only
        // when late. Otherwise no animation starts here and the step just runs out its time.
        if ((late || near) && !throws)
            Strike(step.anmatorName);
        else if (late && throws)
            StartThrow();
        m_runTime = 0.0f;
    } else {
        m_runTime = 0.0f;
    }
}

void AxemanMonster::BeginRun(const MonsterAnimal& step) {
    m_playRun = true;
    // Long lists are scripted: the step's sign picks the side and the speed set in Start is kept.
    // Short lists look for the hero afresh at each run, so the monster turns if he is now behind
    // it.
    if (StepCount() >= 4) {
        const bool right = step.anmatorTime > 0.0f;
        const float force = std::abs(m_moveV3.x);
        m_moveV3.x = right ? force : -force;
        FaceWalk(right);
    } else {
        const float force = roleConfig->Force();
        const bool right = HeroIsRight();
        m_moveV3 = {right ? force : -force, roleConfig->UpForce(), 0.0f};
        if (GetName() == "jiangshi_wait(Clone)") {
            if (right) GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
            GetTransform().SetEulerAngles({0.0f, right ? -85.0f : 85.0f, 0.0f});
        }
    }
    Play(step.anmatorName);
    m_runTime = 0.0f;
}

// Models differ in how they face: some turn about the vertical axis, with the zero angle meaning
// left for one and right for another, and the rest are mirrored. Names are compared whole,
// "(Clone)" included.
void AxemanMonster::FaceWalk(bool right) {
    engine::Transform& t = GetTransform();
    const std::string& name = GetName();
    if (name == "M_Axeman(Clone)" || name == "npc2_Ax(Clone)") {
        t.SetEulerAngles({0.0f, right ? 180.0f : 0.0f, 0.0f});
    } else if (name == "jiangshi_wait(Clone)") {
        t.SetLocalScale({-1.0f, 1.0f, 1.0f});
        t.SetEulerAngles({0.0f, right ? -85.0f : 85.0f, 0.0f});
    } else if (name == "M_Boomerang(Clone)") {
        t.SetEulerAngles({0.0f, right ? 0.0f : 180.0f, 0.0f});
    } else {
        // Mirroring starts from the scale saved in Start, not the current one, so repeated runs to
        // the same side do not flip the figure back.
        const glm::vec3 s = m_localScale;
        t.SetLocalScale(right ? glm::vec3(-s.x, s.y, s.z) : s);
    }
}

// Stops the walk and starts the blow; whether it hits is left to the routine.
void AxemanMonster::Strike(const std::string& state) {
    m_isEnd = true;
    m_struck = true;
    Halt();
    Play(state);
    engine::Log::Info("攻击了！！！");
    m_attackIe = StartRoutine(AttackDisOk());
}

engine::Routine AxemanMonster::AttackDisOk() {
    const std::string& name = GetName();
    if (Contains(name, "Axeman") || Contains(name, "jianke") || Contains(name, "npc2_Ax"))
        PlaySoundEffect("axe");
    // The blow needs a moment to fall. Distance and IsDie are tested again after it, so a hero who
    // has got out of reach, or a monster killed meanwhile, means no hit.
    co_await engine::WaitForSeconds{0.12f};
    engine::Log::Info("攻击了22！！！");
    if (DistanceToHero() >= roleConfig->AttackDis() || IsDie) co_return;
    if (Hero* hero = Globals::Instance().CurHero.Get()) {
        // The killer is named before the message, whose handling may need it.
        hero->NoteKiller(GetGameObject());
        const glm::vec3 at = hero->GetTransform().GetPosition();
        PlaceEffect({at.x, at.y + 0.15f, 0.0f}, "Prefabs/Particles/blood");
    }
    MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(HeroAnimEnum::Die, int32_t{0}));
}

// Plays the same "attack" state as a blow, but starts the shooting in place of AttackDisOk, so no
// reach is tested here.
void AxemanMonster::StartThrow() {
    Play("attack");
    StartShootPlay();
}

}  // namespace game
