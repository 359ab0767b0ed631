#pragma once
// Template names of the feedback components:
//   "InkFeedback"  (no fields) beside DrawLine: the drawing sound and the lines' contact feedback
//   "BlockedStrokeMark" (no fields) beside DrawLine: a mark and a sound where drawing stopped
//   "CameraShake"  (no fields) on the game camera
//   "ShakeOnShow"  amplitude (world units, 0.06), seconds (0.3): on an effect template
//   "HeroMood"     (no fields) on the hero's template: worried while a threat comes at him

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace game
