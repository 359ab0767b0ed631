#pragma once
// The animation preview panel: a grid of buttons at fixed screen positions, each cross-fading
// the previewed character (`frog`) to one of its animation states, looping except "DrawBlade".
// Escape quits the application, the way closing its window does.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Gui.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

struct PreviewButton {
    std::string_view label;
    engine::GuiRect rect;  // top-left origin, screen pixels
    std::string_view clip;
    bool once = false;  // plays once instead of looping
};

class characterRotate : public engine::Component {
public:
    static constexpr float kFontSize = 13.0f;
    // How long a button's cross-fade takes.
    static constexpr float kCrossFadeSeconds = 0.3f;

    static const std::array<PreviewButton, 32>& Buttons();

    void Update() override;
    void OnGUI() override;

    // Loops the state (or plays it once), then cross-fades to it.
    void PlayClip(const PreviewButton& button);

    engine::Ref<engine::GameObject> frog;

private:
    engine::Animator* FindAnimator() const;
    bool m_reportedMissing = false;
};

}  // namespace game
