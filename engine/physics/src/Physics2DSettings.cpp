/*
 * Keeps the layer pairs that one component has switched off, applies each to the physics world at
 * once if there is one, and switches them back on when the component is destroyed.
 */
#include "engine/physics/Physics2DSettings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Physics2DSettings::IgnoreLayerCollision(int layerA, int layerB) {
    for (const int layer : {layerA, layerB})
        if (layer < 0 || layer >= PhysicsWorld::kLayerCount)
            throw std::out_of_range("a physics layer is 0-15, got " + std::to_string(layer));
    // Ordered low to high, so (5, 2) and (2, 5) both become (2, 5) and are stored once.
    const std::pair<int, int> pair = std::minmax(layerA, layerB);
    if (std::find(m_ignored.begin(), m_ignored.end(), pair) == m_ignored.end()) m_ignored.push_back(pair);
    if (PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>())
        world->SetLayerCollision(layerA, layerB, false);
}

void Physics2DSettings::OnDestroy() {
    PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>();
    if (!world) return;
    for (const auto& [a, b] : m_ignored) world->SetLayerCollision(a, b, true);
}

}  // namespace engine
