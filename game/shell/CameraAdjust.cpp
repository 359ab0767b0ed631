#include "shell/CameraAdjust.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

void CameraAdjust::Start() {
    const engine::ScreenSize screen = engine::GetScreenSize(GetEngine());
    factWidth = static_cast<float>(screen.width);
    factHeight = static_cast<float>(screen.height);
    if (screen.width <= 0 || screen.height <= 0) {
        engine::Log::ErrorF("CameraAdjust on '{}': screen size {}x{} is empty; camera left as it is",
                            GetName(), screen.width, screen.height);
        return;
    }
    // The two aspect ratios are divided first: on the reference screen that is exactly 1, so the
    // designed size comes back unchanged rather than one rounding step off.
    factOrthoSize = initOrthoSize * ((initWidth / initHeight) / (factWidth / factHeight));
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::ErrorF("CameraAdjust on '{}': no Camera on this object", GetName());
        return;
    }
    camera->SetOrthographicSize(factOrthoSize);
}

}  // namespace game
