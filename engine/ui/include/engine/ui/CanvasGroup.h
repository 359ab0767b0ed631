#pragma once
// Settings shared by a whole subtree: its alpha multiplies every graphic below, and it can stop
// the subtree from catching the pointer or from being clicked.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool b) { m_blocksRaycasts = b; }
    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool b) { m_interactable = b; }

private:
    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
};

}  // namespace engine
