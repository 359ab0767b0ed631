#include "actors/monsters/AxemanMonster.h"

#include "actors/monsters/GunLaunch.h"

namespace game {

engine::GameObject* AxemanMonster::ShootBullet() {
    return LaunchGunBullet(*this);
}

}  // namespace game
