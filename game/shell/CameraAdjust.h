#pragma once
// Fits the game camera to the screen: keeps the visible width of the reference screen
// (750 x 1664 px at orthographic size 5) on every screen and lets the height follow the aspect.
// Runs once, on its first frame.

#include "engine/core/Component.h"

namespace game {

class CameraAdjust : public engine::Component {
public:
    void Start() override;

    float initOrthoSize = 5.0f;
    float initWidth = 750.0f;
    float initHeight = 1664.0f;
    float factOrthoSize = 0.0f;
    float factWidth = 0.0f;
    float factHeight = 0.0f;
};

}  // namespace game
