#pragma once
// Scenes as assets: "Scenes/<name>.json" under assets/Resources holds a JSON array of root
// objects, each in the template object format (see Template.h). A faulty scene builds nothing
// and is logged ("Scene \"<name>\" couldn't be built: <fault>").

#include <string>

namespace engine {

class Engine;

// Makes SceneManager::LoadScene(name) build scenes from their assets. Registers the template
// loader with the engine's Resources and adds a TemplateLibrary when there is none yet.
void InstallSceneLoader(Engine& engine);

// Builds the scene's objects into the engine now; false (logged) when the asset is missing or
// faulty. InstallSceneLoader's builder.
bool BuildSceneFromAsset(Engine& engine, const std::string& name);

}  // namespace engine
