/*
 * Creates the UI root, canvas, loading view, camera and entry object in one construction batch,
 * then points Main at the root and canvas before returning it.
 */
#include "shell/StartScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "shell/CameraAdjust.h"
#include "shell/LoadingView.h"
#include "shell/Main.h"

namespace game {

Main& BuildStartScene(engine::Engine& engine) {
    // Stays open until the function returns, after Main's two fields are set, so Main does not
    // wake with them still null.
    engine::Engine::ConstructionBatch batch(engine);

    engine::GameObject& uiRoot = engine.CreateGameObject("UIRoot");
    engine::GameObject& canvas = engine.CreateGameObject("UICanvas", &uiRoot.GetTransform());
    engine.CreateGameObject("LoadingView", &canvas.GetTransform()).AddComponent<LoadingView>();

    engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<CameraAdjust>();

    engine::GameObject& entry = engine.CreateGameObject("Main");
    Main& main = entry.AddComponent<Main>();
    main.UIRoot = &uiRoot;
    main.UICanvas = &canvas;
    return main;
}

}  // namespace game
