#pragma once
// The raycast walk over the canvases' trees, flattened once per hierarchy revision so a hit test
// costs no recursion and no type checks. The list keeps, for every root canvas, the objects the
// walk enters and the graphics it tries, in the walk's own order: children last to first, each
// child's subtree before the next, then the object's own graphics last to first. Objects with no
// graphic below them are left out. What changes without a hierarchy change (active and enabled
// flags, raycast targets, groups' blocksRaycasts, pending destroys, layouts) is read on every
// query, so an answer always equals a fresh walk's. Each object's layout is kept with what it was
// worked out from (its parent's layout, its transform's version, its rectangle's and group's
// settings, or the canvas's own layout) and worked out again, exactly as ComputeUiLayout would,
// only when one of those differs: a drawing finger asks every frame, and the interface seldom
// moves.
//
// The list holds plain pointers into the scene: rebuild it whenever the engine's hierarchy
// revision moves (any component added or removed, object destroyed, parent or sibling changed),
// before querying it again.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

class RaycastTargets {
public:
    // Flattens the trees of these canvases (each a section of its own, in this order). Reuses
    // the storage of the last build.
    void Rebuild(const std::vector<Canvas*>& rootCanvases);
    // The topmost raycast target under the screen point within the canvas's tree, or null; a
    // canvas that was not in the last build has none.
    Graphic* Raycast(const Canvas& canvas, glm::vec2 screenPoint);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // A run of m_canvasParts, m_rectParts or m_groupParts: one object's components of that kind, in order.
    struct Parts {
        uint32_t begin = 0, end = 0;
    };
    // An object the walk enters or a graphic it tries.
    struct Step {
        const GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        // An object: the step past its subtree. A graphic: its object's step.
        uint32_t end = 0;
        // An object: its parent's step (kNone for the canvas at the top of a section).
        uint32_t parent = kNone;
        Parts canvases, rects, groups;
    };
    struct Section {
        const Canvas* canvas;
        uint32_t begin, end;
    };
    // What a child's layout is worked out from, besides its parent's layout.
    struct LaidFrom {
        uint32_t transformVersion = 0;
        const RectTransform* rect = nullptr;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchored{0.0f}, sizeDelta{0.0f};
        float feedback = 0.0f;
        const CanvasGroup* group = nullptr;
        bool groupEnabled = false, blocksRaycasts = false, interactable = false;
        float alpha = 0.0f;
        bool operator==(const LaidFrom&) const = default;
    };
    // An object's layout, checked once in `query`; `stamp` changes whenever the layout does
    // (0: never laid out since the last build).
    struct Laid {
        uint64_t query = 0;
        uint64_t stamp = 0;
        uint64_t parentStamp = 0;
        LaidFrom from;
        UiLayout layout;
    };
    static LaidFrom InputsOf(const Transform& transform, const RectTransform* rect, const CanvasGroup* group);
    // Keeps `fresh` (a canvas's own layout) unless the kept one is the same.
    void KeepRoot(Laid& laid, const UiLayout& fresh);

    void Append(const Transform& node, uint32_t parent);
    // The walk enters the object: active, not being destroyed, and its group (the first one not
    // being destroyed) does not let the pointer through.
    bool Enters(const Step& step) const;
    const UiLayout& LayoutOf(uint32_t objectStep);

    std::vector<Step> m_steps;
    std::vector<const Canvas*> m_canvasParts;
    std::vector<const RectTransform*> m_rectParts;
    std::vector<const CanvasGroup*> m_groupParts;
    std::vector<Section> m_sections;
    std::vector<Laid> m_laid;  // by step
    uint64_t m_query = 0;
    uint64_t m_stamps = 0;  // the last stamp given, never reset
};

}  // namespace engine
