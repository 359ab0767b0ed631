/*
 * Returns the computed layout's local rectangle as position and size.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

UiRect RectTransform::GetRect() const {
    const UiLayout l = GetLayout();
    return {l.rectMin.x, l.rectMin.y, l.rectSize.x, l.rectSize.y};
}

}  // namespace engine
