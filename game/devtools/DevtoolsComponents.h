#pragma once
// Makes the developer panels available to templates and scenes by type name: "SdkTest" (no
// fields) and "characterRotate" ("frog": the path of the previewed character's object), and,
// unless already registered, "AdBanner" and "SdkInitialize" that the ad panel's scene uses.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);

}  // namespace game
