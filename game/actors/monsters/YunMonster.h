#pragma once
// The rain cloud (gongNeng 3): from Times[0] into play until Times[1] it releases one object of
// its projectile role every Times[2] seconds. A plain cloud drifts towards the side the hero
// stood on at set-up (unless IsKinematic) and drops from its underside; a cloud with a child
// "upObj" is a sprayer that fans its drops upward with a spray effect over the spout.
// The released objects are named by the projectile role's id: the hero's head sensors know them
// by that name (the role's "die" picks the rain death). They come from ChildMonsterPools under
// that name and go back there at the level reset, so a retried level makes no new drops. The
// round's drops are all made at set-up, inactive in the pool, so a release during play only
// wakes one and allocates nothing.
//
// Reads from its role: Times (T0, T1, T2), MoveSpeed, IsKinematic, UpForce (the sprayer's
// upward push), BullteId (the projectile role, whose Resource is the drop's template).

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/monsters/Monster.h"

namespace engine {
class Template;
}

namespace game {

class YunMonster : public Monster {
public:
    void Start() override;
    void Update() override;
    void TearDown() override;

    // One sprayed drop from the spout.
    void UpYuDi();
    // One object falling from the cloud's underside.
    void DownTieCi();

    // Own clock: frame time since play began.
    float m_runTime = 0.0f;
    // Drift velocity (±MoveSpeed, 0, 0).
    glm::vec3 m_moveV3{0.0f};
    float m_speed = 1.0f;
    bool m_isEnd = false;
    float m_dropTime = 0.0f;
    std::shared_ptr<const engine::Template> m_yuObj;
    // The projectile role's id: pool key and name of every released object.
    std::string bullteUrl;
    // The spout of a sprayer; empty for a cloud.
    engine::Ref<engine::GameObject> m_upFaObj;
    // The spray effect while it runs; 0 for none.
    int32_t m_effeId = 0;
    bool isPen = false;
    // A sprayer (one with "upObj") swells for this long before its first spout (one interval
    // after Times[0]): "swell" is played on its animator. A look only: the spout keeps its time.
    static constexpr float kSwellLead = 0.6f;
    bool m_swelled = false;
    // Drops set aside in the pool for this cloud and not yet released.
    size_t m_dropsAside = 0;

    // Seconds of rounding the release and end times allow for.
    static constexpr float kClockSlack = 1e-4f;
    // The most drops made ahead of the round.
    static constexpr size_t kMaxPooledDrops = 200;

private:
    // A pooled or new drop, active, named and kept in ChildObjList; null when none can be made.
    engine::GameObject* TakeDrop();
    // Drops the round releases, from its times, with room for rounding (0 without times).
    size_t DropCount() const;
    float Time(size_t index) const;
};

}  // namespace game
