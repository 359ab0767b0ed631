#pragma once
// The entry component of the first scene. When created it keeps its own object and the UI root
// across scene loads and hands them to Globals.Init; each frame it raises Globals' update with
// the frame's delta time; when destroyed (the application ends) it calls Globals.Depose.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/ManagerBase.h"

namespace game {

class Main : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Set in the scene before Main wakes.
    engine::Ref<engine::GameObject> UIRoot;
    // The object whose transform is the UI canvas; every view is a direct child of it.
    engine::Ref<engine::GameObject> UICanvas;
    // The configuration manager Globals registers, made by the configuration's layer above the
    // shell (RegisterGameComponents hands it to the template's "Main").
    ManagerMaker MakeConfigManager;

private:
    void init();

    // This Main made Globals' start-up, so it alone drives the frame loop and the shutdown; a
    // stray second entry component must not double the update or dispose the managers.
    bool m_isEntry = false;
};

}  // namespace game
