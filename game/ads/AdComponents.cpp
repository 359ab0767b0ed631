/*
 * Registers the ad components under the names that templates use. Each name gets a factory that
 * accepts no fields and adds the component to the target object.
 */
#include "ads/AdComponents.h"

#include <nlohmann/json.hpp>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "ads/SdkInitialize.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace game {
namespace {

template <class T>
engine::ComponentRegistry::Factory NoFields() {
    return [](engine::GameObject& target, const nlohmann::json& fields,
              engine::TemplateContext& ctx) -> engine::Component& {
        // The empty list means that no field is expected; the check comes before the component is
        // added.
        ctx.ExpectOnly(fields, {});
        return target.AddComponent<T>();
    };
}

}  // namespace

void RegisterAdComponents(engine::ComponentRegistry& registry) {
    // These strings must match the templates, so renaming a class leaves them unchanged.
    registry.Register("AdBanner", NoFields<AdBanner>());
    registry.Register("AdInterstitial", NoFields<AdInterstitial>());
    registry.Register("AdRewarded", NoFields<AdRewarded>());
    registry.Register("SdkInitialize", NoFields<SdkInitialize>());
}

}  // namespace game
