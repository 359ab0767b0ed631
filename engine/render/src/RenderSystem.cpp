/*
 * Draws the engine's active drawables into the render target this system owns. DrawFrame matches
 * the target to the Screen's size, takes view and clear colour from the main camera, sorts the
 * drawables into m_world and m_screen, then draws world, screen and overlay passes in that order.
 * Render does this on each call unless m_drawOnDemand is set; then SaveScreenshot and CaptureFrame
 * draw the frame when one is asked for. OnAttach has to come first, as DrawFrame does nothing
 * without m_engine.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SafeInvoke.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderTarget> target) : m_target(std::move(target)) {
    if (!m_target) throw std::invalid_argument("RenderSystem needs a render target");
    // Room for a busy level's drawables: more of them showing (a shower of drops) allocates nothing.
    m_world.reserve(kDrawablesRoom);
    m_screen.reserve(kDrawablesRoom);
    // Twice the room, because m_order takes the drawables of both lists.
    m_order.reserve(2 * kDrawablesRoom);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::OnAttach(Engine& engine) {
    m_engine = &engine;
    Screen* screen = engine.GetSystem<Screen>();
    if (!screen) screen = &engine.EmplaceSystem<Screen>();
    // At the start the target's size is handed to the Screen; from then on SyncScreenSize carries
    // changes the other way.
    screen->SetSize(m_target->GetWidth(), m_target->GetHeight());
}

RenderSystem::OverlayId RenderSystem::AddOverlayPass(OverlayPass pass) {
    const OverlayId id = m_nextOverlayId++;
    // The callable is held by shared_ptr so that DrawFrame can keep a pass alive while it runs,
    // even if the pass removes itself.
    m_overlays.push_back({id, std::make_shared<OverlayPass>(std::move(pass))});
    return id;
}

void RenderSystem::RemoveOverlayPass(OverlayId id) {
    std::erase_if(m_overlays, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::SyncScreenSize() {
    // The input module reports window resizes to the Screen; the target follows.
    if (const Screen* screen = m_engine->GetSystem<Screen>()) {
        // A width or height of zero or less is passed over, so the target keeps its last usable
        // size.
        if (screen->GetWidth() > 0 && screen->GetHeight() > 0 &&
            (screen->GetWidth() != m_target->GetWidth() || screen->GetHeight() != m_target->GetHeight()))
            m_target->Resize(screen->GetWidth(), screen->GetHeight());
    }
}

void RenderSystem::CollectDrawables() {
    m_world.clear();
    m_screen.clear();
    const auto& all = m_engine->GetComponentsOfType<Drawable>();
    for (size_t i = 0; i < all.size(); ++i) {
        Drawable* d = all[i];
        if (!d->IsActiveAndEnabled() || d->IsDestroyPending()) continue;
        // The index in the component list is the last sort key. std::sort may reorder equal
        // elements, so without it drawables of the same order and depth could swap places between
        // frames.
        Entry e{d, d->GetSortingOrder(), 0.0f, i};
        if (d->GetDrawSpace() == DrawSpace::World) {
            e.z = d->GetTransform().GetPosition().z;
            m_world.push_back(e);
        } else {
            m_screen.push_back(e);
        }
    }
    // Back to front: later entries cover earlier ones. With order 0 at z 5, order 0 at z 2 and
    // order 1 at z 9, they are drawn in just that sequence, since the sorting order outranks
    // depth.
    std::sort(m_world.begin(), m_world.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // the camera looks along +z: larger z is farther
        return a.creation < b.creation;
    });
    std::sort(m_screen.begin(), m_screen.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.creation < b.creation;
    });
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    // Draws only if this frame count hasn't been drawn yet, so several captures within one frame
    // share one drawing.
    if (m_drawOnDemand && m_engine && m_drawnFrame != m_engine->GetTime().frameCount) DrawFrame();
    return m_target->SaveScreenshot(file);
}

std::shared_ptr<Texture> RenderSystem::CaptureFrame() {
    if (m_drawOnDemand && m_engine && m_drawnFrame != m_engine->GetTime().frameCount) DrawFrame();
    return m_target->CaptureFrame();
}

void RenderSystem::Render() {
    if (!m_drawOnDemand) DrawFrame();
}

void RenderSystem::DrawFrame() {
    if (!m_engine) return;
    m_engine->PrepareToDraw();
    // Noted before any drawing, so a capture asked for from inside a Draw or an overlay pass finds
    // the frame marked as drawn and doesn't start DrawFrame again.
    m_drawnFrame = m_engine->GetTime().frameCount;
    SyncScreenSize();
    const Camera* camera = Camera::GetMain(*m_engine);
    WorldView view;
    Color clear = Color::Black();
    if (camera) {
        const glm::vec3 p = camera->GetTransform().GetPosition();
        view.center = {p.x, p.y};
        view.size = camera->GetWorldSize();
        const glm::vec4 bg = camera->GetBackgroundColor();
        clear = {bg.r, bg.g, bg.b, bg.a};
    }
    CollectDrawables();
    m_order.clear();
    m_target->BeginFrame(clear, view);
    // Without a main camera the world drawables are left out, while screen drawables and overlays
    // still appear over black.
    if (camera) {
        for (const Entry& e : m_world) {
            // Set anew for each drawable, so a space left behind by the one before doesn't carry
            // over.
            m_target->SetSpace(DrawSpace::World);
            SafeInvoke(*e.drawable, "Draw", [&] { e.drawable->Draw(*m_target); });
            m_order.push_back(e.drawable);
        }
    }
    for (const Entry& e : m_screen) {
        m_target->SetSpace(DrawSpace::Screen);
        SafeInvoke(*e.drawable, "Draw", [&] { e.drawable->Draw(*m_target); });
        m_order.push_back(e.drawable);
    }
    // A pass may add or remove passes; walk by index over the ones present at the start.
    const size_t passes = m_overlays.size();
    // Passes added during the walk wait for the next frame; the second bound stops the walk when
    // removals have made the list shorter.
    for (size_t i = 0; i < passes && i < m_overlays.size(); ++i) {
        m_target->SetSpace(DrawSpace::Screen);
        // This copy owns the callable during the call: adding a pass may move the vector's
        // elements and removing one erases them.
        const std::shared_ptr<OverlayPass> pass = m_overlays[i].pass;
        try {
            (*pass)(*m_target);
        } catch (const std::exception& ex) {
            Log::ErrorF("Render: an overlay pass failed: {}", ex.what());
        }
    }
    m_target->EndFrame();
    // Counts world and screen drawables; overlay passes are not in m_order.
    m_lastDrawCount = m_order.size();
}

}  // namespace engine
