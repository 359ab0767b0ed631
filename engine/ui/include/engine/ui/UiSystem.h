#pragma once
// Runs the interface: in BeginFrame it reads the pointer (through the source the app plugs in,
// normally the Input system, which must be added before this system) and dispatches button
// presses and clicks, so components see the clicks' effects in the same frame's Update. It keeps
// the draw order of every canvas's graphics equal to the hierarchy order (refreshed when a frame
// is drawn, only when the hierarchy or a canvas's order has changed: a run that draws nothing
// sorts nothing), answers the hit test (over
// a list of the canvases' graphics kept from one hierarchy change to the next), and hosts the
// immediate-mode GUI pass.

#include <glm/glm.hpp>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/RaycastTargets.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Painter;
class Texture;
class Transform;

class UiSystem : public EngineSystem {
public:
    using PointerSource = std::function<PointerState()>;
    using TextureResolver = std::function<const Texture*(std::string_view name)>;
    // Answers whether a modal layer drawn above the interface covers a screen point.
    using ModalHitTest = std::function<bool(glm::vec2 screenPoint)>;
    using ModalId = int;

    // Raised for every click the pointer makes on a button, just before the button's own
    // listeners run (a tap sound, say). Clicks made by calling Button::Click do not raise it.
    Event<Button&> buttonClicked;

    void OnAttach(Engine& engine) override;
    void BeginFrame(float dt) override;
    void BeforeDraw() override;

    void SetPointerSource(PointerSource source) { m_pointerSource = std::move(source); }
    // The pointer as read at the start of this frame.
    const PointerState& GetPointerState() const { return m_pointer; }

    // The topmost active raycast target under the screen point (pixels, bottom-left origin):
    // later canvases and later siblings first, children above their parent. Inactive objects,
    // disabled graphics, objects being destroyed and subtrees whose CanvasGroup does not block
    // raycasts are passed over. The candidates are found again only after the hierarchy has
    // changed; everything else is read at the call.
    Graphic* RaycastUI(glm::vec2 screenPoint);
    // A modal region, a raycast target or a control of the last immediate-GUI pass is under
    // the point.
    bool IsPointerOverUI(glm::vec2 screenPoint);

    // Modal overlay regions: layers drawn above everything else that own the pointer where they
    // cover the screen. A press there reaches no button, no immediate-GUI control and reads as
    // over the interface.
    ModalId AddModalRegion(ModalHitTest hitTest);
    void RemoveModalRegion(ModalId id);
    bool IsOverModalRegion(glm::vec2 screenPoint) const;
    // The button held down now, if any.
    Button* GetPressedButton() const { return m_pressed.Get(); }

    // Gives every canvas graphic a sorting order in hierarchy order: canvases by their sorting
    // order, then each tree depth first, a parent under its children, earlier siblings below.
    void RefreshDrawOrder();

    // The overlay pass: calls OnGUI of every active, enabled component in creation order with the
    // Gui bound to this painter and to this frame's pointer. Register it with the render system.
    void DrawImmediateGui(Painter& painter);
    Gui& GetGui() { return m_gui; }

    // How images find their textures by name; without one they draw as coloured shapes.
    void SetTextureResolver(TextureResolver resolver) { m_textureResolver = std::move(resolver); }
    const Texture* ResolveTexture(std::string_view name) const;

private:
    // The root canvases, sorted by their sorting order; found again only when the hierarchy
    // has changed.
    void CollectRootCanvases();
    void RefreshDrawOrderIfChanged();
    void AssignOrder(const Transform& node, int& next);
    void DispatchPointer();

    Engine* m_engine = nullptr;
    PointerSource m_pointerSource;
    TextureResolver m_textureResolver;
    PointerState m_pointer;
    Ref<Button> m_pressed;
    std::vector<Canvas*> m_rootCanvases;  // in creation order
    uint64_t m_rootCanvasesRevision = 0;
    std::vector<Canvas*> m_canvases;  // the same, sorted by sorting order
    // What the last draw order was assigned for.
    uint64_t m_orderedRevision = 0;
    std::vector<Canvas*> m_orderedCanvases;
    std::vector<int> m_orderedSortingOrders;
    // The root canvases' graphics in raycast order, as of this revision.
    RaycastTargets m_raycastTargets;
    uint64_t m_raycastRevision = 0;
    Gui m_gui;
    std::vector<std::pair<ModalId, ModalHitTest>> m_modalRegions;
    ModalId m_nextModalId = 1;
    uint64_t m_lastGuiFrame = UINT64_MAX;
};

// The nearest enabled Button on the hit object or above it.
Button* FindButtonFor(const Graphic& hit);

}  // namespace engine
