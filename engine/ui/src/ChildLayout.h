#pragma once
// One level of the interface layout: an object below a canvas laid out in its parent's
// rectangle by its RectTransform (none: it fills the parent) and folded with its CanvasGroup.
// ComputeUiLayout is this, applied from the nearest canvas down; the hit test applies it
// itself, reusing each parent's layout.

#include "engine/ui/UiLayout.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class Transform;

UiLayout LayOutChild(const UiLayout& parent, const Transform& transform, const RectTransform* rect,
                     const CanvasGroup* group);

}  // namespace engine
