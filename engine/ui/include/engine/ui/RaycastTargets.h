#pragma once
// The raycast walk over the canvases' trees, flattened once per hierarchy revision so a hit test
// costs no recursion and no type checks. The list keeps, for every root canvas, the objects the
// walk enters and the graphics it tries, in the walk's own order: children last to first, each
// child's subtree before the next, then the object's own graphics last to first. Objects with no
// graphic below them are left out. What changes without a hierarchy change (active and enabled
// flags, raycast targets, groups' blocksRaycasts, pending destroys, layouts) is read on every
// query, so an answer always equals a fresh walk's.
//
// The list holds plain pointers into the scene: rebuild it whenever the engine's hierarchy
// revision moves (any component added or removed, object destroyed, parent or sibling changed),
// before querying it again.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Transform;

class RaycastTargets {
public:
    // Flattens the trees of these canvases (each a section of its own, in this order). Reuses
    // the storage of the last build.
    void Rebuild(const std::vector<Canvas*>& rootCanvases);
    // The topmost raycast target under the screen point within the canvas's tree, or null; a
    // canvas that was not in the last build has none.
    Graphic* Raycast(const Canvas& canvas, glm::vec2 screenPoint) const;

private:
    // An object the walk enters (then `end` is the step past its subtree) or a graphic it tries.
    struct Step {
        const GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        uint32_t end = 0;
        // The object's canvas groups, in component order: [groupsBegin, groupsEnd) of m_groups.
        uint32_t groupsBegin = 0;
        uint32_t groupsEnd = 0;
    };
    struct Section {
        const Canvas* canvas;
        uint32_t begin, end;
    };

    void Append(const Transform& node);
    // The walk enters the object: active, not being destroyed, and its group (the first one not
    // being destroyed) does not let the pointer through.
    bool Enters(const Step& step) const;

    std::vector<Step> m_steps;
    std::vector<const CanvasGroup*> m_groups;
    std::vector<Section> m_sections;
};

}  // namespace engine
