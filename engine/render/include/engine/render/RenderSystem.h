#pragma once
// Draws the frame in the engine's Render moment: clears with the main camera's background,
// draws the world-space Drawables through the main camera sorted by (sorting order, z from far
// to near, creation order), then the screen-space ones by (sorting order, creation order), then
// the overlay passes in the order added (immediate GUI, debug outlines), then presents.
//
//   auto& render = engine.EmplaceSystem<RenderSystem>(RenderTarget::CreateOffscreenTarget(750, 1664));
//   engine.Frame(dt);
//   render.SaveScreenshot("shot.png");
//
// The system keeps the engine's Screen (added when missing) at the target's size. It never
// reads SDL events: the input module owns the event pump.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Drawable;
class Engine;

class RenderSystem : public EngineSystem {
public:
    using OverlayPass = std::function<void(Painter&)>;
    using OverlayId = int;

    explicit RenderSystem(std::unique_ptr<RenderTarget> target);
    ~RenderSystem() override;

    void OnAttach(Engine& engine) override;
    void Render() override;

    // Runs every frame after the Drawables, in screen space unless the pass changes it.
    OverlayId AddOverlayPass(OverlayPass pass);
    void RemoveOverlayPass(OverlayId id);

    // Draws only when asked: Render() then skips, and a screenshot or capture first draws the
    // frame as it stands (a headless run saves one picture and needs no other frame).
    void SetDrawOnDemand(bool onDemand) { m_drawOnDemand = onDemand; }
    // Draws the frame now, whatever the mode.
    void DrawFrame();

    bool SaveScreenshot(const std::filesystem::path& file);
    std::shared_ptr<Texture> CaptureFrame();
    RenderTarget& GetTarget() { return *m_target; }
    // Drawables drawn in the last frame.
    size_t GetLastDrawCount() const { return m_lastDrawCount; }
    // The last frame's drawing order (world first, then screen); valid until the next frame.
    const std::vector<Drawable*>& GetLastDrawOrder() const { return m_order; }

private:
    struct Entry {
        Drawable* drawable;
        int order;
        float z;
        size_t creation;
    };
    struct Overlay {
        OverlayId id;
        std::shared_ptr<OverlayPass> pass;  // shared so a running pass survives edits to the list
    };

    void CollectDrawables();
    void SyncScreenSize();

    std::unique_ptr<RenderTarget> m_target;
    Engine* m_engine = nullptr;
    static constexpr size_t kDrawablesRoom = 1024;
    std::vector<Entry> m_world;
    std::vector<Entry> m_screen;
    std::vector<Drawable*> m_order;
    std::vector<Overlay> m_overlays;
    OverlayId m_nextOverlayId = 1;
    size_t m_lastDrawCount = 0;
    bool m_drawOnDemand = false;
    uint64_t m_drawnFrame = UINT64_MAX;  // engine frame of the last drawing
};

}  // namespace engine
