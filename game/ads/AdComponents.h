#pragma once
// Template names of the ad components, which live on the entry object: "AdBanner",
// "AdInterstitial", "AdRewarded", "SdkInitialize". None has fields: identifiers come from the
// "SdkPreferences" asset.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAdComponents(engine::ComponentRegistry& registry);

}  // namespace game
