#pragma once
// Builds the first scene in code until scene assets take over: the entry object with Main, the
// persistent UI root with its canvas, and the game camera fitted to the screen.

namespace engine {
class Engine;
}

namespace game {

class Main;

// Main wakes (and runs Globals.Init) once the whole tree is in place.
Main& BuildStartScene(engine::Engine& engine);

}  // namespace game
