#pragma once
// The scene's own physics settings: which layers pass through each other. The pairs it names are
// switched off in the world's layer collision matrix while the component lives, and switched
// back on when it goes with its scene.

#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Physics2DSettings : public Component {
public:
    // Colliders on `layerA` and on `layerB` (0-15; the same layer twice for a layer with itself)
    // neither touch nor report contacts.
    void IgnoreLayerCollision(int layerA, int layerB);
    const std::vector<std::pair<int, int>>& GetIgnoredPairs() const { return m_ignored; }

protected:
    void OnDestroy() override;

private:
    std::vector<std::pair<int, int>> m_ignored;
};

}  // namespace engine
