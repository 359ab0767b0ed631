/*
 * Once per frame BeginFrame reads the pointer and turns it into button presses and clicks,
 * BeforeDraw renumbers the graphics if anything that decides their order has changed, and
 * DrawImmediateGui runs the components' OnGUI pass. Hit testing and draw ordering share one list
 * of root canvases, sorted back to front by CollectRootCanvases, so what is drawn last is hit
 * first. Caches are keyed on the engine's hierarchy revision and rebuilt only when it moves. The
 * pointer state read in BeginFrame is kept for the GUI pass, which must therefore come later in
 * the frame.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SafeInvoke.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Climbs from the hit object to the root, so a label or icon inside a button counts as the button.
// A disabled or dying button is passed over and the search goes on to its ancestors; whether the
// button can be clicked is left to the caller.
Button* FindButtonFor(const Graphic& hit) {
    for (const Transform* t = &hit.GetGameObject().GetTransform(); t; t = t->GetParent()) {
        for (const auto& c : t->GetGameObject().GetComponents())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->IsEnabled() && !b->IsDestroyPending())
                return b;
    }
    return nullptr;
}

void UiSystem::OnAttach(Engine& engine) {
    m_engine = &engine;
}

void UiSystem::BeginFrame(float /*dt*/) {
    m_pointer = m_pointerSource ? m_pointerSource() : PointerState{};
    DispatchPointer();
}

void UiSystem::BeforeDraw() {
    RefreshDrawOrderIfChanged();
}

// A click needs press and release over the same button. The down, up and held cases are taken in
// that order, so a press and release reported in one frame still click.
void UiSystem::DispatchPointer() {
    const glm::vec2 p = m_pointer.position;
    if (m_pointer.down) {
        // A new press drops whatever the last one held, without a click.
        if (Button* old = m_pressed.Get()) old->SetPressed(false);
        m_pressed.Reset();
        // Modal layers and then the immediate GUI are drawn over everything: they take the
        // press first.
        if (!IsOverModalRegion(p) && !m_gui.IsOverControl(p)) {
            Graphic* hit = RaycastUI(p);
            Button* b = hit ? FindButtonFor(*hit) : nullptr;
            if (b && b->CanBeClicked()) m_pressed = b;
        }
    }
    Button* pressed = m_pressed.Get();
    if (!pressed) {
        m_pressed.Reset();
        return;
    }
    Graphic* hit = RaycastUI(p);
    const bool over = hit && FindButtonFor(*hit) == pressed;
    if (m_pointer.up) {
        // Forgotten before the callbacks run, so a handler that leads back here finds no press in
        // progress.
        m_pressed.Reset();
        pressed->SetPressed(false);
        if (over && pressed->CanBeClicked()) {
            buttonClicked.Invoke(*pressed);
            pressed->Click();
        }
    } else if (!m_pointer.held) {
        // The release was never reported (the source changed): let go without a click.
        m_pressed.Reset();
        pressed->SetPressed(false);
    } else {
        // Sliding off the button shows it released but keeps the capture, so sliding back presses
        // it again.
        pressed->SetPressed(over && pressed->CanBeClicked());
    }
}

// Leaves in m_canvases the root canvases in ascending sorting order. A canvas below another is
// left out, since the walk from its root already reaches its graphics.
void UiSystem::CollectRootCanvases() {
    if (!m_engine) {
        m_canvases.clear();
        return;
    }
    if (m_rootCanvasesRevision != m_engine->GetHierarchyRevision()) {
        m_rootCanvasesRevision = m_engine->GetHierarchyRevision();
        m_rootCanvases.clear();
        for (Canvas* canvas : m_engine->GetComponentsOfType<Canvas>()) {
            bool nested = false;
            for (const Transform* t = canvas->GetTransform().GetParent(); t && !nested; t = t->GetParent())
                nested = t->GetGameObject().GetComponent<Canvas>() != nullptr;
            if (!nested) m_rootCanvases.push_back(canvas);
        }
    }
    // Sorting orders change without a hierarchy change: sort every time. Insertion sort:
    // stable, allocation-free, and canvases are few.
    m_canvases.assign(m_rootCanvases.begin(), m_rootCanvases.end());
    for (size_t i = 1; i < m_canvases.size(); ++i) {
        Canvas* c = m_canvases[i];
        size_t j = i;
        // Strictly greater, so equal orders keep their places: orders 5, 1, 5 become 1, 5, 5 with
        // the first 5 still ahead.
        for (; j > 0 && m_canvases[j - 1]->GetSortingOrder() > c->GetSortingOrder(); --j)
            m_canvases[j] = m_canvases[j - 1];
        m_canvases[j] = c;
    }
}

Graphic* UiSystem::RaycastUI(glm::vec2 screenPoint) {
    CollectRootCanvases();
    if (!m_engine) return nullptr;
    if (m_raycastRevision != m_engine->GetHierarchyRevision()) {
        m_raycastRevision = m_engine->GetHierarchyRevision();
        // Sorting orders need no rebuild here: the loop below takes its order from m_canvases,
        // which is sorted afresh on each call.
        m_raycastTargets.Rebuild(m_rootCanvases);
    }
    // Backwards, so the canvas drawn on top answers first.
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        if (!(*it)->IsActiveAndEnabled()) continue;
        if (Graphic* g = m_raycastTargets.Raycast(**it, screenPoint)) return g;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUI(glm::vec2 screenPoint) {
    return IsOverModalRegion(screenPoint) || m_gui.IsOverControl(screenPoint) ||
           RaycastUI(screenPoint) != nullptr;
}

// Ids only count up, so removing by an old id cannot take out a newer region.
UiSystem::ModalId UiSystem::AddModalRegion(ModalHitTest hitTest) {
    const ModalId id = m_nextModalId++;
    m_modalRegions.emplace_back(id, std::move(hitTest));
    return id;
}

void UiSystem::RemoveModalRegion(ModalId id) {
    std::erase_if(m_modalRegions, [id](const auto& entry) { return entry.first == id; });
}

bool UiSystem::IsOverModalRegion(glm::vec2 screenPoint) const {
    for (const auto& [id, hitTest] : m_modalRegions)
        if (hitTest && hitTest(screenPoint)) return true;
    return false;
}

// Numbers graphics in one run across the canvases: if the first holds three, they get 0 to 2 and
// the next canvas starts at 3. It then records the revision, canvases and sorting orders that
// RefreshDrawOrderIfChanged compares against.
void UiSystem::RefreshDrawOrder() {
    CollectRootCanvases();
    int next = 0;
    for (Canvas* c : m_canvases) AssignOrder(c->GetTransform(), next);
    m_orderedRevision = m_engine ? m_engine->GetHierarchyRevision() : 0;
    m_orderedCanvases.assign(m_canvases.begin(), m_canvases.end());
    m_orderedSortingOrders.clear();
    for (const Canvas* c : m_canvases) m_orderedSortingOrders.push_back(c->GetSortingOrder());
}

void UiSystem::RefreshDrawOrderIfChanged() {
    if (!m_engine) return;
    CollectRootCanvases();
    bool same = m_orderedRevision == m_engine->GetHierarchyRevision() && m_orderedCanvases == m_canvases;
    // The index is valid in both lists because the loop runs only when the canvas lists matched,
    // and the orders were recorded one per canvas.
    for (size_t i = 0; same && i < m_canvases.size(); ++i)
        same = m_orderedSortingOrders[i] == m_canvases[i]->GetSortingOrder();
    if (!same) RefreshDrawOrder();
}

// Parents are numbered before their children and earlier siblings before later ones, so children
// draw over their parent. A nested canvas is numbered by its place in the tree, not by its own
// sorting order.
void UiSystem::AssignOrder(const Transform& node, int& next) {
    for (const auto& c : node.GetGameObject().GetComponents())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->SetSortingOrder(next++);
    for (const Transform* child : node.GetChildren()) AssignOrder(*child, next);
}

void UiSystem::DrawImmediateGui(Painter& painter) {
    if (!m_engine) return;
    const DrawSpace previous = painter.GetSpace();
    painter.SetSpace(DrawSpace::Screen);

    // A second pass in the same frame must not see this frame's press or release again.
    PointerState pointer = m_pointer;
    const uint64_t frame = m_engine->GetTime().frameCount;
    if (frame == m_lastGuiFrame) pointer.down = pointer.up = false;
    m_lastGuiFrame = frame;
    // Controls under a modal layer see no press or release.
    if (IsOverModalRegion(pointer.position)) pointer.down = pointer.up = false;

    const ScreenSize s = GetScreenSize(*m_engine);
    m_gui.BeginPass(painter, pointer, {static_cast<float>(s.width), static_cast<float>(s.height)});
    const auto& all = m_engine->GetAllComponents();
    const size_t count = all.size();  // components added by an OnGUI wait for the next pass
    // Walked by index because an OnGUI may change the list; the second test ends the loop if it
    // shrinks below the count taken at the start.
    for (size_t i = 0; i < count && i < all.size(); ++i) {
        Component* c = all[i];
        if (!c || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        m_gui.BeginOwner(c->GetInstanceID());
        SafeInvoke(*c, "OnGUI", [c] { c->OnGUI(); });
        m_gui.EndOwner();
    }
    m_gui.EndPass();
    painter.SetSpace(previous);
}

const Texture* UiSystem::ResolveTexture(std::string_view name) const {
    return m_textureResolver ? m_textureResolver(name) : nullptr;
}

}  // namespace engine
