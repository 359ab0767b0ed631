#pragma once
// Template types of the gameplay, as scenes and templates write them:
//   "HeroHeadL", "HeroHeadR", "HeroHeadUp": no fields
//   "HeroCry":      LeyeObj, ReyeObj, TopObj (paths of objects in the same file)
//   "DrawLine":     lineWidth (0.05), material {"shader", "color"}, material2D {"friction",
//                   "bounciness"}, LineFather (path)
//   "GameModeBase": TerrainFaObj, bgSprite (an object with a SpriteRenderer), HelpPre, m_drawLine
//                   (an object with a DrawLine) (paths)
// Hero, Monster and its kinds and Bullet are attached by code at run time.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace game
