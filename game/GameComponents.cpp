/*
 * Fills one component registry with the engine's render, interface, audio and physics components
 * and then the game's own, by calling each area's registration function in turn. It keeps no
 * state; what is registered goes into the registry passed in.
 */
#include "GameComponents.h"

#include <memory>

#include "actors/FeedbackComponents.h"
#include "ads/AdComponents.h"
#include "config/ConfigManager.h"
#include "devtools/DevtoolsComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "level/GameplayComponents.h"
#include "screens/ScreenComponents.h"
#include "shell/ShellComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    // The shell gets a callback that builds a new ConfigManager at each call and hands over its
    // ownership.
    RegisterShellComponents(registry, [] { return std::make_unique<ConfigManager>(); });
    RegisterScreenComponents(registry);
    RegisterAdComponents(registry);
    RegisterDevtoolsComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterFeedbackComponents(registry);
}

}  // namespace game
