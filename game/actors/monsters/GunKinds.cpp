/*
 * Gives the gunner and the axeman the same shot by passing each one's ShootBullet to
 * LaunchGunBullet.
 */
#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/GunLaunch.h"
#include "actors/monsters/ShooterMonster.h"

namespace game {

engine::GameObject* ShooterMonster::ShootBullet() {
    return LaunchGunBullet(*this);
}
engine::GameObject* AxemanMonster::ShootBullet() {
    return LaunchGunBullet(*this);
}

}  // namespace game
