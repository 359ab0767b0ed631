/*
 * Runs a cloud's round from one clock. Start reads the times, picks the drift side and has the
 * pool filled; Update advances the clock, drifts and, at each interval, calls UpYuDi or DownTieCi,
 * which both get their object from TakeDrop. Start has to come first, because TakeDrop appends to
 * the list created there. m_dropsAside links the three stages: set when the pool is filled,
 * lowered by each release, and handed back in TearDown.
 */
#include "actors/monsters/YunMonster.h"

#include <algorithm>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "config/ConfigMng.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/scene/Template.h"
#include "shell/EffectManager.h"
#include "shell/Globals.h"

namespace game {

// A missing entry reads as 0, which is also a valid time, so callers check for three entries
// themselves.
float YunMonster::Time(size_t index) const {
    const auto& times = m_animatorTimeList;
    return times && index < times->size() ? (*times)[index] : 0.0f;
}

void YunMonster::Start() {
    if (roleConfig)
        if (const FloatArray* times = roleConfig->Times()) m_animatorTimeList = *times;
    // Set-up goes on after this message, but DropCount then gives 0 and Update neither drifts nor
    // releases.
    if (!m_animatorTimeList || m_animatorTimeList->size() < 3)
        engine::Log::ErrorF("角色 {}: 云需要 times 三项 (开始, 结束, 间隔)",
                            roleConfig ? roleConfig->Id() : 0);
    m_runTime = 0.0f;
    m_step = 0;
    const float speed = roleConfig ? roleConfig->MoveSpeed() : 0.0f;
    const Hero* hero = Globals::Instance().CurHero.Get();
    const bool heroRight = hero && hero->GetTransform().GetPosition().x > GetTransform().GetPosition().x;
    // With no hero, or one at the same x, the cloud drifts left.
    m_moveV3 = {heroRight ? speed : -speed, 0.0f, 0.0f};
    engine::Transform* spout = GetTransform().Find("upObj");
    m_upFaObj = spout ? &spout->GetGameObject() : nullptr;
    ChildObjList.emplace();
    const RoleConfig* drop =
        roleConfig ? ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleConfig->BullteId()) : nullptr;
    if (!drop) {
        engine::Log::ErrorF("role表不存在该ID {}", roleConfig ? roleConfig->BullteId() : 0);
        return;
    }
    const auto* resources = GetEngine().GetSystem<engine::Resources>();
    const std::string* path = drop->Resource();
    m_yuObj = resources && path ? resources->Load<engine::Template>(*path) : nullptr;
    if (!m_yuObj) engine::Log::ErrorF("角色 {}: 雨滴模板 {} 无法读取", drop->Id(), path ? *path : "");
    bullteUrl = std::to_string(drop->Id());
    // Every drop of the round is made now, asleep in the pool: a release in play then only wakes one.
    const size_t drops = DropCount();
    ChildObjList->reserve(drops);
    if (m_yuObj) {
        ChildMonsterPools::Instance().Fill(bullteUrl, GetEngine(), *m_yuObj, drops);
        m_dropsAside = drops;
    }
}

size_t YunMonster::DropCount() const {
    // Written as a negated comparison so that a NaN interval is refused along with zero and
    // negative ones before the division.
    if (!m_animatorTimeList || m_animatorTimeList->size() < 3 || !(Time(2) > 0.0f)) return 0;
    // Times of 1, 6 and 0.5 give (6 - 1) / 0.5 = 10 releases, and so 12 drops.
    const float releases = (Time(1) - Time(0)) / Time(2);
    // An end at or before the start still leaves Update one frame past Times[0] before m_isEnd is
    // set, and that frame can release once.
    if (!(releases > 0.0f)) return 1;
    // One more for the clock's rounding; a table asking for thousands gets them made as it goes.
    return static_cast<size_t>(std::min(releases, static_cast<float>(kMaxPooledDrops))) + 2;
}

void YunMonster::Update() {
    if (!IsPlaying()) return;
    const float dt = GetEngine().GetTime().deltaTime;
    m_runTime += dt;
    if (engine::GameObject* spout = m_upFaObj.Get(); spout && !isPen) {
        isPen = true;
        const glm::vec3 at = spout->GetTransform().GetPosition();
        m_effeId = PlaceEffect({at.x, at.y + 0.05f, 0.0f}, "Prefabs/Particles/pen", 5.0f);
    }
    // With Times[0] = 2 and Times[2] = 1 the swell starts at 2.4, ahead of the first spout at
    // about 3.
    if (m_upFaObj && !m_swelled && m_animatorTimeList && m_animatorTimeList->size() >= 3 &&
        m_runTime >= Time(0) + Time(2) - kSwellLead) {
        m_swelled = true;
        if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) animator->Play("swell");
    }
    // Drift and releases share this gate: both wait for Times[0] and both stop once the round has
    // ended.
    if (m_isEnd || !m_animatorTimeList || m_animatorTimeList->size() < 3 || m_runTime < Time(0)) return;
    if (!(roleConfig && roleConfig->IsKinematic())) {
        engine::Transform& t = GetTransform();
        t.Translate(t.GetRotation() * (m_moveV3 * m_speed * dt));
    }
    m_dropTime += dt;
    // Frame times summed in floats fall a hair short of a whole interval.
    if (m_dropTime + kClockSlack >= Time(2)) {
        if (m_upFaObj)
            UpYuDi();
        else
            DownTieCi();
        // The excess over the interval is discarded, so one frame releases at most once and waits
        // stretch to whole frames: an interval of 0.5 with frames of 0.2 releases at 0.6, then
        // 1.2.
        m_dropTime = 0.0f;
    }
    // Tested after the release, so a drop due in the closing frame still comes out.
    if (m_runTime + kClockSlack >= Time(1)) m_isEnd = true;
}

engine::GameObject* YunMonster::TakeDrop() {
    if (!m_yuObj) return nullptr;
    engine::GameObject* obj = ChildMonsterPools::Instance().GetPools(bullteUrl, GetEngine(), *m_yuObj);
    if (!obj) return nullptr;
    obj->SetActive(true);
    obj->SetName(bullteUrl);
    // A pooled drop comes back at rest, wherever the last level left it moving.
    if (auto* body = obj->GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity(glm::vec2(0.0f));
        body->SetAngularVelocity(0.0f);
    }
    ChildObjList->emplace_back(obj);
    // The guard matters because the count is unsigned: releases beyond the number set aside must
    // leave it at 0, not wrap it round.
    if (m_dropsAside > 0) --m_dropsAside;
    return obj;
}

void YunMonster::UpYuDi() {
    engine::GameObject* spout = m_upFaObj.Get();
    // The spout is checked before a drop is taken, so a missing spout costs the pool nothing.
    engine::GameObject* obj = spout ? TakeDrop() : nullptr;
    if (!obj) return;
    const int sideways = GetEngine().GetRandom().Range(-18, 18);
    const glm::vec3 at = spout->GetTransform().GetPosition();
    obj->GetTransform().SetPosition({at.x, at.y, 0.0f});
    if (auto* body = obj->GetComponent<engine::Rigidbody2D>())
        body->AddForce({static_cast<float>(sideways), roleConfig ? roleConfig->UpForce() : 0.0f});
}

void YunMonster::DownTieCi() {
    engine::GameObject* obj = TakeDrop();
    if (!obj) return;
    // Shifts the drop by up to 0.2 to either side; no force is added here, unlike in the sprayer's
    // release.
    const float r = GetEngine().GetRandom().Range(-0.2f, 0.2f);
    const glm::vec3 at = GetTransform().GetPosition();
    obj->GetTransform().SetPosition({at.x + r, at.y - 0.17f, 0.0f});
}

void YunMonster::TearDown() {
    EffectManager::ReleaseHeld(m_effeId);
    // Only the drops not yet released are given up; zeroing the count makes a second call give up
    // none.
    ChildMonsterPools::Instance().Unclaim(bullteUrl, m_dropsAside);
    m_dropsAside = 0;
}

}  // namespace game
