#pragma once
// A balloon (gongNeng 10) carrying one other monster of the level (bound by the level set-up,
// which sets that monster's IsQiQiu: it does nothing, not even fall, while carried). The first
// thing that touches the balloon while play runs bursts it: the carried monster is released,
// the balloon's circle becomes a trigger and shrinks to nothing over 0.4 s, and, when the
// carried role has a hit effect, it pops ("ballon") with the balloon's own hit effect.
// Touches before play (while the player draws) do nothing. It has no body of its own.

#include "actors/monsters/Monster.h"

namespace engine {
class CircleCollider2D;
}

namespace game {

class QiQiuMonster : public Monster {
public:
    void Start() override;
    void Update() override {}
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The monster it carries; it stays passive (IsQiQiu) until the balloon bursts.
    engine::Ref<Monster> BangDingObjMonster;
    engine::Ref<engine::CircleCollider2D> m_collider2D;

    // How long the burst balloon takes to shrink away.
    static constexpr float kShrinkSeconds = 0.4f;

private:
    void Burst();
};

}  // namespace game
