#pragma once
// The gun launch shared by the gunner and the axeman: the projectile role named by the firing
// monster's bullteId leaves from its "shootPos" child, pushed towards the hero's side.

namespace engine {
class GameObject;
}

namespace game {

class Monster;

// The projectile, or null (logged) when its role or template is missing. It is appended to the
// monster's ChildObjList so the level reset removes it.
engine::GameObject* LaunchGunBullet(Monster& monster);

}  // namespace game
