#pragma once
// Template names and fields of the interface components. Unknown fields are errors. Vectors are
// [x, y] arrays; colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
//
//   "Canvas":        referenceResolution [w, h] (750, 1664), matchWidthOrHeight 0..1 (0),
//                    sortingOrder int (0)
//   "RectTransform": anchorMin, anchorMax, pivot ([0.5, 0.5] each), anchoredPosition ([0, 0]),
//                    sizeDelta ([100, 100])
//   "Image":         color (white), texture "name", raycastTarget (true), cornerRadius (0),
//                    outlineWidth (0), outlineColor (black)
//   "Text":          text "", fontSize (32), color (white), alignment "left"|"center"|"right"
//                    (center), shrinkToFit (false), raycastTarget (false), outlineWidth (0),
//                    outlineColor (black), shadowOffset ([0, 0]), shadowColor ([0, 0, 0, 0.5])
//   "Button":        interactable (true), pressedTint, disabledTint, pressedScale (0.95)
//   "CanvasGroup":   alpha (1), interactable (true), blocksRaycasts (true)

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
