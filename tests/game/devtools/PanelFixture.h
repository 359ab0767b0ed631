#pragma once
// The SDK stand-ins on a manual clock (no facades of their own), a screen, the interface fed by
// a scripted pointer, the component registry with the render and developer types, and scenes
// from the packaged assets. The immediate GUI is drawn into a recording painter every frame.

#include "GameComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdFixture.h"
#include "support/RecordingPainter.h"

namespace game::test {

class PanelFixture {
public:
    explicit PanelFixture(sdk::SdkSettings settings = {}) : ads(std::move(settings), /*withFacades=*/false) {
        engine::Engine& e = ads.engine;
        e.EmplaceSystem<engine::Screen>(750, 1664);
        ui = &e.EmplaceSystem<engine::UiSystem>();
        ui->SetPointerSource([this] {
            engine::PointerState s = pointer;
            pointer.down = pointer.up = false;  // edges last one frame
            return s;
        });
        game::RegisterGameComponents(e.EmplaceSystem<engine::ComponentRegistry>());
        engine::InstallSceneLoader(e);
    }

    void Frame(float dt = 0.1f) {
        ads.sdks->Scheduler().Advance(dt);
        ads.engine.Frame(dt);
        gui.Clear();
        ui->DrawImmediateGui(gui);
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) Frame();
    }
    // A press and release at a point given in GUI coordinates (top-left origin, y down).
    void TapGui(glm::vec2 guiPoint) {
        const glm::vec2 p{guiPoint.x, 1664.0f - guiPoint.y};
        pointer = {true, true, false, p};
        Frame(0.0f);
        pointer = {false, false, true, p};
        Frame(0.0f);
    }

    AdFixture ads;
    engine::UiSystem* ui = nullptr;
    engine::PointerState pointer;
    engine::test::RecordingPainter gui;
};

}  // namespace game::test
