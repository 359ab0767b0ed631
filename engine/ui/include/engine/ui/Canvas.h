#pragma once
// The root of an interface: its rectangle is the whole screen, and it scales a reference
// resolution to the screen like a phone UI scaler. Sizes and positions below it are in reference
// pixels ("canvas units").

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas : public Component {
public:
    glm::vec2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(glm::vec2 r) { m_referenceResolution = r; }
    // 0 scales by width, 1 by height, in between blends the two logarithmically.
    float GetMatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { m_matchWidthOrHeight = m; }
    // Canvases draw from low to high order; equal orders keep creation order.
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Screen pixels per canvas unit.
    float GetScaleFactor() const;
    // The screen measured in canvas units.
    glm::vec2 GetSize() const;
    UiLayout GetRootLayout() const;

private:
    glm::vec2 m_referenceResolution{750.0f, 1664.0f};
    float m_matchWidthOrHeight = 0.0f;
    int m_sortingOrder = 0;
};

}  // namespace engine
