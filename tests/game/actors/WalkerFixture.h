#pragma once
// Gunners and axemen on a test field built from the game's own templates (the characters, their
// projectiles, the hero, the ground, the effects and the sounds are copied from assets/), with a
// role written per test, and a timeline of what each one does in play: the states it plays,
// the end of its course, its strikes, its projectiles and the hero's deaths, each with the play
// time at which it happened.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/monsters/WalkerMonster.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "shell/AudioManager.h"

namespace game::test {

struct TimedEvent {
    std::string what;
    float at = 0.0f;
};

inline std::ostream& operator<<(std::ostream& os, const TimedEvent& e) {
    return os << e.what << "@" << e.at;
}

class WalkerFixture : public ActorFixture {
protected:
    static constexpr int kWalkerRole = 2190;
    static constexpr int kOtherRole = 2191;

    void SetUp() override {
        ActorFixture::SetUp();
        const std::filesystem::path assets = std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources";
        for (const char* path : {"Prefabs/NPC/M_Shooter.json",
                                 "Prefabs/NPC/Boomerang_Thrower.json",
                                 "Prefabs/NPC/M_Axeman.json",
                                 "Prefabs/NPC/npc2_Ax.json",
                                 "Prefabs/NPC/jiangshi_wait.json",
                                 "Prefabs/NPC/M_Boomerang.json",
                                 "Prefabs/NPC/M_Wolf.json",
                                 "Prefabs/NPC/M_Car.json",
                                 "Prefabs/NPC/mutou_log.json",
                                 "Prefabs/NPC/hero.json",
                                 "Prefabs/Bullet/zidan.json",
                                 "Prefabs/Bullet/boomerang.json",
                                 "Prefabs/Scenery/ground.json",
                                 "Prefabs/Particles/blood.json",
                                 "Prefabs/Particles/swtx1.json",
                                 "Sound/wolf.wav",
                                 "Sound/gas.wav",
                                 "Sound/axe.wav",
                                 "Sound/boom.wav",
                                 "Sound/shot.wav",
                                 "Sound/boomerang.wav",
                                 "Sound/gather.wav"}) {
            const auto to = m_dir / "Resources" / path;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(assets / path, to, std::filesystem::copy_options::overwrite_existing);
        }
        WatchDeaths();
    }

    // Publishes the test roles with `walker` (and `other`, when given) as the two roles of this
    // test: JSON members without braces, e.g. R"("resource": "Prefabs/NPC/M_Axeman", ...)".
    void UseRoles(const std::string& walker, const std::string& other = "") {
        std::string roles = kTestRoles;
        roles.erase(roles.find_last_of(']'));
        roles += ",\n {\"id\": " + std::to_string(kWalkerRole) + ", " + walker + "}";
        if (!other.empty()) roles += ",\n {\"id\": " + std::to_string(kOtherRole) + ", " + other + "}";
        roles += R"(,
 {"id": 3100, "resource": "Prefabs/Bullet/zidan", "gongNeng": 0, "force": 150.0, "hitEffect": "Prefabs/Particles/blood",
  "npcHitEffect": "Prefabs/Particles/blood"},
 {"id": 3101, "resource": "Prefabs/Bullet/boomerang", "gongNeng": 4, "force": 110.0, "hitEffect": "Prefabs/Particles/blood",
  "npcHitEffect": "Prefabs/Particles/blood"}
])";
        m_roles = roles;
        PublishTables(m_roles.c_str(), kTestLevels);
    }

    // The real hero standing on the real ground at `x`; the field is in its waiting state.
    Hero& StandHero(float x) {
        Spawn("Prefabs/Scenery/ground", {0.0f, -1.5f, 0.0f});
        engine::GameObject* obj = Spawn("Prefabs/NPC/hero", {x, -1.1f, 0.0f});
        Hero& hero = obj->AddComponent<Hero>();
        G().CurHero = &hero;
        SetState(Globals::GameType::GameReday);
        return hero;
    }

    // The walker of the test role at `x` on the ground, set up (its first frame has run).
    template <class T>
    T& Place(float x, float y = -1.1f) {
        T& walker = SpawnMonster<T>(kWalkerRole, {x, y, 0.0f});
        Frames(1);
        return walker;
    }

    // Starts play and steps `seconds`, recording what `walker` does and when, in play time.
    // `each` runs after every frame with the play time.
    template <class Each = void (*)(float)>
    void Play(
        WalkerMonster& walker, float seconds, Each each = [](float) {}) {
        SetState(Globals::GameType::GameIng);
        m_observed = &walker;
        m_lastState = StateOf(walker);
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            m_playTime += kStep;
            Observe(walker);
            each(m_playTime);
        }
    }
    // More play of the same walker after a pause in the test.
    void PlayOn(float seconds) { Play(*m_observed, seconds); }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const TimedEvent& e : m_timeline) out.push_back(e.what);
        return out;
    }
    // The time of the first event named `what`; negative when it did not happen.
    float TimeOf(const std::string& what) const {
        for (const TimedEvent& e : m_timeline)
            if (e.what == what) return e.at;
        return -1.0f;
    }
    int Strikes() const {
        int n = 0;
        for (const std::string& line : m_log.Infos()) n += line == "攻击了！！！" ? 1 : 0;
        return n;
    }

    static std::string StateOf(const Monster& m) {
        const engine::Animator* animator = m.m_teachAnimator.Get();
        return animator ? animator->GetCurrentStateName() : std::string();
    }
    static float Yaw(const Monster& m) {
        const float y = m.GetTransform().GetEulerAngles().y;
        return y > 180.5f ? y - 360.0f : y;
    }
    // The clips now on the effect sources.
    std::vector<std::string> SoundsPlaying() const {
        std::vector<std::string> out;
        if (const AudioManager* audio = G().audioManager())
            for (size_t i = 0; i < 3; ++i)
                if (const engine::AudioSource* s = audio->GetEfSource(i); s && s->IsPlaying() && s->GetClip())
                    out.push_back(s->GetClip()->GetName());
        return out;
    }

    std::vector<TimedEvent> m_timeline;
    float m_playTime = 0.0f;

private:
    void Observe(WalkerMonster& walker) {
        const std::string state = StateOf(walker);
        if (state != m_lastState) m_timeline.push_back({state, m_playTime});
        m_lastState = state;
        if (walker.m_isEnd && !m_wasEnd) m_timeline.push_back({"end", m_playTime});
        m_wasEnd = walker.m_isEnd;
        const int strikes = Strikes();
        for (; m_strikes < strikes; ++m_strikes) m_timeline.push_back({"strike", m_playTime});
        const size_t shots = walker.ChildObjList ? walker.ChildObjList->size() : 0;
        for (; m_shots < shots; ++m_shots) m_timeline.push_back({"shot", m_playTime});
        for (; m_deathsSeen < m_deaths.seen.size(); ++m_deathsSeen)
            m_timeline.push_back({"death", m_playTime});
    }

    std::string m_roles;
    WalkerMonster* m_observed = nullptr;
    std::string m_lastState;
    bool m_wasEnd = false;
    int m_strikes = 0;
    size_t m_shots = 0;
    size_t m_deathsSeen = 0;
};

}  // namespace game::test
