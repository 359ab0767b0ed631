#pragma once
// The kinds of projectile.

#include <cstdint>

namespace game {

enum class BulletType : int32_t { PaoDan = 0, Bullet = 1, Boomerang = 2 };

}  // namespace game
