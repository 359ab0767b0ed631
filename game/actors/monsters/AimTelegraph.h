#pragma once
// A gunner or thrower aiming: for kLead seconds before it plays "attack" (its shot leaves 0.1 s
// after), a thin red line of sight runs from its muzzle ("shootPos", else its middle) to the
// hero's head, a glint beats at the muzzle and a soft "aim" click sounds once. Only a look and
// a sound: the shooter's own schedule decides when and where the shot goes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class AimTelegraph : public engine::Component {
public:
    // Seconds of aim before "attack"; with the 0.1 s to the shot the player sees it 0.6 s ahead.
    static constexpr float kLead = 0.5f;
    // Shown this long after the shot leaves, so the sight does not blink out before it.
    static constexpr float kAfterShot = 0.15f;
    static constexpr const char* kSightName = "AimSight";
    static constexpr const char* kGlintName = "AimGlint";

    void Awake() override;
    void Update() override;

    // Starts the aim; it ends by itself `seconds` after (the shot's time plus kAfterShot).
    void Begin(float seconds);
    void End();
    bool IsAiming() const { return m_left > 0.0f; }
    // Seconds the current (or last) aim has been shown.
    float AimedFor() const { return m_shown; }

private:
    void Build();
    void Follow();

    engine::Ref<engine::GameObject> m_sight;
    engine::Ref<engine::LineRenderer> m_line;
    // "shootPos", found once; the body's middle when the template has none.
    engine::Ref<engine::GameObject> m_muzzle;
    engine::Ref<engine::GameObject> m_glint;
    float m_left = 0.0f;
    float m_shown = 0.0f;
};

}  // namespace game
