/*
 * Converts the screen size into canvas units and supplies the root layout that everything below
 * the canvas builds on. GetSize and GetRootLayout both use GetScaleFactor, so canvas size times
 * scale gives back the screen's pixels.
 */
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float Canvas::GetScaleFactor() const {
    const ScreenSize s = GetScreenSize(GetEngine());
    // A side of zero or less has no usable logarithm; 1 also keeps the division in GetSize valid.
    if (s.width <= 0 || s.height <= 0 || m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 when m = 0.5.
    const float logW = std::log2(static_cast<float>(s.width) / m_referenceResolution.x);
    const float logH = std::log2(static_cast<float>(s.height) / m_referenceResolution.y);
    const float m = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
    // With a 750x1664 reference, a 1500x1664 screen and m = 0.5, logW is 1 and logH is 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 Canvas::GetSize() const {
    const ScreenSize s = GetScreenSize(GetEngine());
    const float k = GetScaleFactor();
    return {static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
}

UiLayout Canvas::GetRootLayout() const {
    const float k = GetScaleFactor();
    UiLayout l;
    l.toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(k, k, 1.0f));
    l.rectMin = {0.0f, 0.0f};
    l.rectSize = GetSize();
    l.canvas = this;
    // Only a group on the canvas's own object counts here; groups further up are not consulted.
    if (const CanvasGroup* g = GetComponent<CanvasGroup>(); g && g->IsEnabled()) {
        l.alpha = g->GetAlpha();
        l.blocksRaycasts = g->GetBlocksRaycasts();
        l.interactable = g->GetInteractable();
    }
    return l;
}

}  // namespace engine
