#pragma once
// Every component type a template or scene of the game may name: the engine's and the game's.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
