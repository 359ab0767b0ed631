/*
 * Runs a shooter through waiting, walking, standing and attacking by comparing one running clock
 * with sums of its times. Start fixes the walking velocity and copies the times; FixedUpdate then
 * passes each stage once, guarded by m_playRun, m_tepTwo and m_isEnd. The aim warning is worked
 * out from the same attack time that triggers the shot.
 */
#include "actors/monsters/ShooterMonster.h"

#include <cmath>

#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace game {

void ShooterMonster::Start() {
    TakeTemplateBody();
    m_teachAnimator = GetGameObject().GetComponent<engine::Animator>();
    const FloatArray* times = roleConfig ? roleConfig->Times() : nullptr;
    if (times) m_animatorTimeList = *times;
    m_runTime = 0.0f;
    m_step = 0;
    IsDie = false;
    // Kept so that the mirrored scale is built from the original and not from one already flipped.
    m_localScale = GetTransform().GetLocalScale();
    const float force = roleConfig ? roleConfig->Force() : 0.0f;
    m_moveV3 = {HeroIsRight() ? force : -force, roleConfig ? roleConfig->UpForce() : 0.0f, 0.0f};
    StartShotList();
    ReadyAim();
    if (!m_animatorTimeList || m_animatorTimeList->empty()) {
        engine::Log::ErrorF("角色 {}: 射手的 times 为空, 不会行动", roleConfig ? roleConfig->Id() : 0);
        m_isEnd = true;
    }
}

void ShooterMonster::FixedUpdate() {
    if (!StepClock(GetEngine().GetTime().fixedDeltaTime)) return;
    const std::vector<float>& t = *m_animatorTimeList;
    // Comes before the first wait is checked, because with a single time the warning falls due
    // during that wait.
    WarnOfTheShot(t);
    if (m_runTime < t[0]) return;
    if (t.size() == 1) {
        m_isEnd = true;
        Play("attack");
        StartShootPlay();
        return;
    }
    PushWalk();
    if (!m_playRun) {
        m_playRun = true;
        Play("run");
        if (m_moveV3.x < 0.0f)
            GetTransform().SetLocalScale({-m_localScale.x, m_localScale.y, m_localScale.z});
    }
    // The clock is not reset between stages. Times of 1, 2 and 0.5 give "run" at 1 s, "stand" at 3
    // s and "attack" at 3.5 s.
    if (!m_tepTwo && m_runTime >= t[0] + t[1]) {
        if (engine::Rigidbody2D* body = Rig2D.Get()) {
            body->SetVelocity({0.0f, body->GetVelocity().y});
            // Sideways movement is frozen so the shooter holds its place, while its vertical speed
            // is kept and it can still fall.
            body->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionX |
                                 engine::RigidbodyConstraints2D::FreezeRotation);
        }
        FaceHero();
        Play("stand");
        m_tepTwo = true;
    }
    if (t.size() >= 3 && m_tepTwo && m_runTime >= AttackTime(t)) {
        m_isEnd = true;
        Halt();
        Play("attack");
        StartShootPlay();
    }
}

float ShooterMonster::AttackTime(const std::vector<float>& t) {
    if (t.size() == 1) return t[0];
    // Absolute values make a negative entry count by its size: 1, 2 and -0.5 still attack at 3.5
    // s.
    if (t.size() >= 3) return std::abs(t[0]) + std::abs(t[1]) + std::abs(t[2]);
    return -1.0f;  // two times: it walks, stands and never fires
}

void ShooterMonster::WarnOfTheShot(const std::vector<float>& t) {
    // The shot leaves 0.1 s after "attack" (WalkerMonster::ShootPlay).
    if (const float attack = AttackTime(t); attack >= 0.0f) WarnOfShotIn(attack + 0.1f - m_runTime);
}

}  // namespace game
