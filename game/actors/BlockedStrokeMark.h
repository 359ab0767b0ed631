#pragma once
// Sits beside the drawing component and says when drawing was refused: at each stop that
// DrawLine counts (a press on a blocking object, a growing stroke stopped by one) a small mark
// flashes where it stopped, for kShowTime, and a soft "blocked" sound plays (silent with the
// sound switch off), so the player knows why the line stopped and where it may go on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DrawLine;

class BlockedStrokeMark : public engine::Component {
public:
    static constexpr float kShowTime = 0.6f;
    static constexpr float kRadius = 0.07f;
    static constexpr const char* kMarkName = "BlockedMark";

    void Awake() override;
    void Update() override;

    // The drawing component, found on the same object when left empty.
    engine::Ref<DrawLine> drawLine;

    int Cues() const { return m_cues; }
    // The mark, shown while a stop is fresh.
    engine::GameObject* Mark() const { return m_mark.Get(); }

private:
    void MakeMark();

    engine::Ref<engine::GameObject> m_mark;
    int m_seenStops = 0;
    int m_cues = 0;
    float m_shownFor = 0.0f;
};

}  // namespace game
