#pragma once
// A walker's reach, readable before it strikes: while it walks, a faint red bar on the ground
// runs from its middle towards the hero for exactly AttackDis, the distance at which it strikes,
// so a player sees how far a wall must keep it. A look only: the walker's rules decide when it
// strikes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class WalkerMonster;

class ReachTelegraph : public engine::Component {
public:
    static constexpr const char* kName = "Reach";

    void Awake() override;
    void Update() override;

    bool IsShown() const;
    // World x of the bar's two ends, as last shown.
    float From() const { return m_from; }
    float To() const { return m_to; }

private:
    engine::Ref<WalkerMonster> m_walker;
    engine::Ref<engine::GameObject> m_bar;
    engine::Ref<engine::LineRenderer> m_line;
    bool m_shown = false;
    float m_from = 0.0f;
    float m_to = 0.0f;
};

}  // namespace game
