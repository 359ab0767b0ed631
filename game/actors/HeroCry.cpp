/*
 * Places the tears one by one, so a point that is not set costs only its own effect.
 */
#include "actors/HeroCry.h"

#include "actors/Feedback.h"
#include "engine/core/Log.h"

namespace game {
namespace {

constexpr float kTearSeconds = 1.6f;

void Tear(const engine::Ref<engine::GameObject>& point, glm::vec3 shift, const char* path) {
    engine::GameObject* obj = point.Get();
    if (!obj) {
        engine::Log::ErrorF("HeroCry: the point for {} is not set", path);
        return;
    }
    const glm::vec3 at = obj->GetTransform().GetPosition();
    PlaceEffect({at.x + shift.x, at.y + shift.y, shift.z}, path, kTearSeconds);
}

}  // namespace

void HeroCry::PlayLuoLei() {
    Tear(LeyeObj, {-0.01f, -0.033f, -0.12f}, "Prefabs/Particles/Lcry");
    Tear(ReyeObj, {-0.01f, -0.033f, -0.12f}, "Prefabs/Particles/Rcry");
    Tear(TopObj, {-0.025f, -0.033f, -0.11f}, "Prefabs/Particles/ds");
}

}  // namespace game
