#pragma once
// The ads on the device screen, drawn above the game with our own look: a full-screen
// interstitial with its close button, a rewarded video with its countdown and a way out early,
// and the banners at the bottom in their size, each marked as a test ad.
//
// While a full-screen ad shows the game is paused (time scale 0, restored when it goes) and the
// overlay owns the whole screen; a banner owns its rectangle. Both reach the interface as a
// modal region, so a press there starts no line and presses no button beneath.
//
// Interactive (a window): a press and release on the close button ends the ad. Otherwise the
// SDKs' scripted player ends it and the overlay only draws.
//
// Add it after the SDK suite, the UiSystem and the RenderSystem.

#include <glm/glm.hpp>

#include "ads/AdOverlayLayout.h"
#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
class Painter;
class RenderSystem;
class UiSystem;
}  // namespace engine
namespace sdk {
class SdkSuite;
}

namespace game {

class AdOverlay : public engine::EngineSystem {
public:
    explicit AdOverlay(bool interactive) : m_interactive(interactive) {}
    ~AdOverlay() override;

    void OnAttach(engine::Engine& engine) override;
    void BeginFrame(float dt) override;
    void LateUpdate(float dt) override;

    // The overlay pass; screen space.
    void Draw(engine::Painter& painter);
    // What the overlay would draw now.
    // Valid until the next call; kept in the overlay so that laying out allocates nothing.
    const AdOverlayLayout& CurrentLayout() const;
    bool Covers(glm::vec2 screenPoint) const;
    bool IsPausingGame() const { return m_paused; }

private:
    void FollowPause();
    void HandlePointer();
    void DrawFullScreen(engine::Painter& painter, const FullScreenAdLayout& layout, float scale);
    void DrawBanner(engine::Painter& painter, const BannerLayout& banner, float scale);

    bool m_interactive;
    engine::Engine* m_engine = nullptr;
    sdk::SdkSuite* m_sdks = nullptr;
    engine::UiSystem* m_ui = nullptr;
    engine::RenderSystem* m_render = nullptr;
    int m_overlayId = 0;
    int m_modalId = 0;
    mutable std::vector<sdk::BannerState> m_banners;
    mutable AdOverlayLayout m_layout;
    bool m_paused = false;
    float m_savedTimeScale = 1.0f;
    uint64_t m_pressedAd = 0;  // the ad whose close button is held down, 0 when none
};

}  // namespace game
