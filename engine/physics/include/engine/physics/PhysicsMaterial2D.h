#pragma once
// Surface of a collider, shared by every collider that names it. Colliders read it when they
// build their fixtures; after changing a shared material, set it on the colliders again.

namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    // 0 = no bounce, 1 = a perfectly elastic bounce.
    float bounciness = 0.0f;
};

}  // namespace engine
