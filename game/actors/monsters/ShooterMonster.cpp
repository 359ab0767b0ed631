#include "actors/monsters/ShooterMonster.h"

#include "actors/monsters/GunLaunch.h"

namespace game {

engine::GameObject* ShooterMonster::ShootBullet() {
    return LaunchGunBullet(*this);
}

}  // namespace game
