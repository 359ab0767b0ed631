#pragma once
// Sits beside the drawing component and gives the ink its look and feel: every stroke, growing
// or finished, drawn as a pen line (ends that narrow, a slightly wavering width, a sheen along
// its middle); a soft scratch while a stroke grows (at most one every kDrawSoundGap seconds, so
// it never crowds out the game's own sounds); and, once a stroke has become a body, the contact
// feedback of LineImpact on it.

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace game {

class DrawLine;

class InkFeedback : public engine::Component {
public:
    static constexpr double kDrawSoundGap = 0.12;

    // The pen: its sheen is the ink's own hue, lighter, a little up and to the left.
    static engine::LineStyle InkStyle();

    void Awake() override;
    void Update() override;

    // The drawing component, found on the same object when left empty.
    engine::Ref<DrawLine> drawLine;

    int DrawSounds() const { return m_drawSounds; }

private:
    void StyleTheStroke(const DrawLine& draw);
    void SoundTheStroke(const DrawLine& draw);
    void FeelFinishedLines(const DrawLine& draw);

    engine::Ref<engine::LineRenderer> m_styled;
    int m_lastCount = 0;
    double m_lastDrawSound = -1.0e9;
    int m_drawSounds = 0;
    uint64_t m_seenRevision = 0;
};

}  // namespace game
