/*
 * Works out where an interface element lies on screen and answers geometric questions about it.
 * ComputeUiLayout climbs to the nearest canvas, or to the bare screen if there is none, and
 * LayOutChild then adds one level at a time on the way back down. A layout pairs a local rectangle
 * with a matrix to the screen, and carries the alpha and input flags gathered from the groups
 * passed on the way.
 */
#include "engine/ui/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "ChildLayout.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 UiLayout::ToScreen(glm::vec2 local) const {
    const glm::vec4 p = toScreen * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

ScreenQuad UiLayout::GetScreenCorners() const {
    const glm::vec2 mn = rectMin;
    const glm::vec2 mx = rectMin + rectSize;
    // Neighbours in this order share an edge, which the edge walk in ContainsScreenPoint and the
    // polygon in Image rely on.
    return {ToScreen({mn.x, mn.y}), ToScreen({mx.x, mn.y}), ToScreen({mx.x, mx.y}), ToScreen({mn.x, mx.y})};
}

UiRect UiLayout::GetScreenBounds() const {
    const ScreenQuad q = GetScreenCorners();
    glm::vec2 mn = q[0], mx = q[0];
    // After a rotation or mirroring any corner may be the outermost, so all of them are compared.
    for (const glm::vec2& p : q) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

bool UiLayout::ContainsScreenPoint(glm::vec2 p) const {
    // A rectangle of negative size would still form a quad that passes the test below.
    if (rectSize.x <= 0.0f || rectSize.y <= 0.0f) return false;
    const ScreenQuad q = GetScreenCorners();
    // Inside a convex quad: on the same side of every edge, whichever the winding (a negative
    // scale mirrors it).
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q[i], b = q[(i + 1) % 4];
        // The sign tells the side of the edge: for (0,0) to (10,0) and the point (5,3) it is 30,
        // to the left. A point exactly on an edge gives 0 and counts as inside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0.0f) anyPositive = true;
        if (cross < 0.0f) anyNegative = true;
    }
    if (anyPositive && anyNegative) return false;
    return anyPositive || anyNegative;  // a collapsed quad has no inside
}

glm::vec2 UiLayout::GetScreenScale() const {
    // The lengths of the matrix's x and y columns: rotation does not change them, and a mirroring
    // loses its sign.
    return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

namespace {

UiLayout BareScreen(const Engine& engine) {
    const ScreenSize s = GetScreenSize(engine);
    UiLayout l;
    l.rectSize = {static_cast<float>(s.width), static_cast<float>(s.height)};
    return l;
}

}  // namespace

UiLayout ComputeUiLayout(const GameObject& object) {
    // Stops the climb: the canvas object's own RectTransform and everything above it have no
    // effect.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->GetRootLayout();
    const Transform* parentTransform = object.GetTransform().GetParent();
    const UiLayout parent =
        parentTransform ? ComputeUiLayout(parentTransform->GetGameObject()) : BareScreen(object.GetEngine());
    return LayOutChild(parent, object.GetTransform(), object.GetComponent<RectTransform>(),
                       object.GetComponent<CanvasGroup>());
}

UiLayout LayOutChild(const UiLayout& parent, const Transform& t, const RectTransform* rt,
                     const CanvasGroup* g) {
    // Without a RectTransform these values span the whole parent with no offset.
    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, anchored{0.0f}, sizeDelta{0.0f};
    float feedback = 1.0f;
    if (rt) {
        anchorMin = rt->GetAnchorMin();
        anchorMax = rt->GetAnchorMax();
        pivot = rt->GetPivot();
        anchored = rt->GetAnchoredPosition();
        sizeDelta = rt->GetSizeDelta();
        feedback = rt->GetFeedbackScale();
    }
    const glm::vec2 lo = parent.rectMin + anchorMin * parent.rectSize;
    const glm::vec2 hi = parent.rectMin + anchorMax * parent.rectSize;
    // In a parent 400 wide, anchors 0.25 and 0.75 span 100 to 300; a sizeDelta of 20 makes the
    // size 220, and pivot 0.5 lands at 200 plus the anchored offset.
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchored;

    // The pivot becomes the local origin, so the rotation and scale that follow turn and grow the
    // element around it. The transform's local position is not used.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(pivotAt, 0.0f));
    local *= glm::mat4_cast(t.GetLocalRotation());
    // The feedback scale enters the matrix that children build on, so a pressed button's label
    // shrinks with it.
    local = glm::scale(local, t.GetLocalScale() * feedback);

    // Starting from a copy passes on the parent's canvas, alpha and flags.
    UiLayout out = parent;
    out.toScreen = parent.toScreen * local;
    // Places the rectangle around the pivot: size 220 with pivot 0.5 starts at -110.
    out.rectMin = -pivot * size;
    out.rectSize = size;
    if (g && g->IsEnabled()) {
        out.alpha *= g->GetAlpha();
        // Flags combine with "and", so a group further down cannot switch back on what one above
        // has turned off.
        out.blocksRaycasts = out.blocksRaycasts && g->GetBlocksRaycasts();
        out.interactable = out.interactable && g->GetInteractable();
    }
    return out;
}

}  // namespace engine
