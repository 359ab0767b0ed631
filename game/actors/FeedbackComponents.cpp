/*
 * Binds template names to functions that add the matching component to an object and return it.
 * Components without fields share one generic factory, while ShakeOnShow has its own, which also
 * reads its two values from the template's JSON.
 */
#include "actors/FeedbackComponents.h"

#include "actors/BlockedStrokeMark.h"
#include "actors/CameraShake.h"
#include "actors/HeroMood.h"
#include "actors/InkFeedback.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace game {
namespace {

using Json = nlohmann::json;

template <class T>
void RegisterPlain(engine::ComponentRegistry& registry, const char* name) {
    registry.Register(name,
                      [](engine::GameObject& target, const Json& fields,
                         engine::TemplateContext& ctx) -> engine::Component& {
                          // No names are listed: these components take no fields from a template.
                          ctx.ExpectOnly(fields, {});
                          return target.AddComponent<T>();
                      });
}

engine::Component& MakeShakeOnShow(engine::GameObject& target, const Json& fields,
                                   engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"amplitude", "seconds"});
    auto& shake = target.AddComponent<ShakeOnShow>();
    // The freshly built component's own initializers serve as the fallbacks, so the defaults 0.06
    // and 0.3 are kept in one place, the class.
    shake.amplitude = ctx.ReadFloat(fields, "amplitude", shake.amplitude);
    shake.seconds = ctx.ReadFloat(fields, "seconds", shake.seconds);
    return shake;
}

}  // namespace

void RegisterFeedbackComponents(engine::ComponentRegistry& registry) {
    RegisterPlain<InkFeedback>(registry, "InkFeedback");
    RegisterPlain<BlockedStrokeMark>(registry, "BlockedStrokeMark");
    RegisterPlain<CameraShake>(registry, "CameraShake");
    RegisterPlain<HeroMood>(registry, "HeroMood");
    registry.Register("ShakeOnShow", MakeShakeOnShow);
}

}  // namespace game
