#pragma once
// Every hostile or hazardous character of a level. A plain Monster runs a timed schedule of
// animation states, may be the teaching figure (roles whose id begins with 4), may be the cannon
// (gongNeng 6: one shell after a delay), and gets a rigid body when play begins. The kinds derive
// from it and replace the first-frame set-up (Start), the per-frame update and the tear-down.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "actors/monsters/MonsterAnimal.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Animator;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class AimTelegraph;
class Msg;
class RoleConfig;

class Monster : public engine::Component {
public:
    void Start() override;
    void Update() override;
    // The engine runs the tear-down when the object goes; the level reset runs it before that.
    void OnDestroy() override { TearDown(); }
    // Safe to run any number of times.
    virtual void TearDown();

    // Teaching figures only: the player began to draw.
    void BeginDrawLine(Msg& msg);
    // A cannon's one shot at its time, its aim shown from AimTelegraph::kLead and 0.1 s before.
    void CannonStep();
    // The cannon's single shell.
    void ShootBullet();
    void CreateRigidbody2D();
    // Makes the body a character gets when it comes into play, ahead of that moment.
    void ReadyBody();

    bool IsTeachingFigure() const { return m_isTeach; }

    engine::Ref<engine::Rigidbody2D> Rig2D;
    // Set by the creator before the first frame; records live as long as the tables.
    const RoleConfig* roleConfig = nullptr;
    std::optional<std::map<int, MonsterAnimal>> m_stepDic;
    std::optional<std::vector<float>> m_animatorTimeList;
    engine::Ref<engine::Animator> m_teachAnimator;
    float m_runTime = 0.0f;
    int m_step = 0;
    bool m_isShoot = false;
    bool m_isTeach = false;
    // The first child: its hint object.
    engine::Ref<engine::GameObject> m_teachChildObj;
    bool m_isPlayGuoLe = false;
    // The body a character gets when it comes into play (a figure a balloon let go), made at
    // set-up so that the moment it falls allocates nothing.
    std::unique_ptr<engine::Rigidbody2D> m_comingBody;
    // What this character spawned and owns until the level reset.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> ChildObjList;
    // An empty ChildObjList with room for a round's shots, so that a shot allocates nothing.
    void StartShotList() {
        ChildObjList.emplace();
        ChildObjList->reserve(4);
    }
    bool IsDie = false;
    // Hangs from a balloon: the base update does nothing while set.
    bool IsQiQiu = false;

protected:
    static bool IsPlaying();
    // Gunners, throwers and cannons take aim (a line of sight, a glint, a click) before a shot;
    // a look only. ReadyAim at Start; WarnOfShotIn(s), called each step with the seconds until
    // the shot leaves, shows it once, from kLead and 0.1 s before.
    void ReadyAim();
    void WarnOfShotIn(float seconds);

private:
    engine::Ref<AimTelegraph> m_aim;
    bool m_aimShown = false;
    // The teaching figure hears the first stroke.
    engine::ScopedConnection m_beginDrawLine;
};

}  // namespace game
