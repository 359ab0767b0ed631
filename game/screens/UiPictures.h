#pragma once
// Pictures for the interface's images: an Image whose texture name is a resource path ("Sprites/
// Roles/hero_bust") shows that picture. Each picture is loaded once and kept for the run.

namespace engine {
class Engine;
}

namespace game {

void InstallUiPictures(engine::Engine& engine);

}  // namespace game
