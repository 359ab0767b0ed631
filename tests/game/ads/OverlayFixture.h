#pragma once
// The ad fixture with a screen, an interface fed by a scripted pointer and the ad overlay; the
// immediate GUI is drawn into a recording painter after every frame, as the render system would.

#include <memory>

#include "ads/AdOverlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdFixture.h"
#include "support/RecordingPainter.h"

namespace game::test {

class OverlayFixture {
public:
    explicit OverlayFixture(sdk::SdkSettings settings, bool interactive = true, int screenWidth = 750,
                            int screenHeight = 1664)
        : ads(std::move(settings)) {
        ads.engine.EmplaceSystem<engine::Screen>(screenWidth, screenHeight);
        ui = &ads.engine.EmplaceSystem<engine::UiSystem>();
        ui->SetPointerSource([this] {
            engine::PointerState s = pointer;
            pointer.down = pointer.up = false;  // edges last one frame
            return s;
        });
        overlay = &ads.engine.EmplaceSystem<game::AdOverlay>(interactive);
    }

    void Frame() {
        ads.sdks->Scheduler().Advance(0.1);
        ads.engine.Frame(0.1f);
        gui.Clear();
        ui->DrawImmediateGui(gui);
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) Frame();
    }
    void Tap(glm::vec2 p) {
        pointer = {true, true, false, p};
        Frame();
        pointer = {false, false, true, p};
        Frame();
    }
    // What the overlay draws now.
    engine::test::RecordingPainter Drawn() {
        engine::test::RecordingPainter p;
        overlay->Draw(p);
        return p;
    }

    AdFixture ads;
    engine::UiSystem* ui = nullptr;
    game::AdOverlay* overlay = nullptr;
    engine::PointerState pointer;
    engine::test::RecordingPainter gui;
};

}  // namespace game::test
