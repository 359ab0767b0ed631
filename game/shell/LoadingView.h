#pragma once
// The first screen: shown at start-up, it waits two seconds of frame time and then asks for the
// game scene through its scene-change event.

#include "shell/Handlers.h"
#include "shell/ViewBase.h"
#include "engine/core/Event.h"

namespace game {

class MyTimer;

class LoadingView : public ViewBase {
public:
    void Start() override;
    void OnDestroy() override {}

    // The timer callback, two seconds after the first frame.
    void ChangeScene(MyTimer& timer);

    engine::Event<> ChangeSceneEvent;
};

}  // namespace game
