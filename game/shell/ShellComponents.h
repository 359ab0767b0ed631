#pragma once
// Template types of the application shell, as scenes and templates write them:
//   "Main":         UIRoot, UICanvas (paths of objects in the same file)
//   "CameraAdjust": initOrthoSize (5), initWidth (750), initHeight (1664)
//   "LoadingView":  progressFill, spinner (paths of objects in the same file; optional)
//   "NoticeView":   title, message (Text), okBtn (Button); paths in the same file, optional

#include "shell/ManagerBase.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Every "Main" made from a template hands `makeConfigManager` to Globals.Init.
void RegisterShellComponents(engine::ComponentRegistry& registry, ManagerMaker makeConfigManager = {});

}  // namespace game
