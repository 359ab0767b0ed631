#pragma once
// A component that draws. The render system draws every active, enabled Drawable each frame:
// world-space ones first, sorted by (sorting order, z from far to near, creation), then
// screen-space ones (the interface) sorted by their own order.

#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

class Drawable : public Component {
public:
    virtual void Draw(Painter& painter) = 0;
    virtual DrawSpace GetDrawSpace() const { return DrawSpace::World; }

    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
    int m_sortingOrder = 0;
};

}  // namespace engine
