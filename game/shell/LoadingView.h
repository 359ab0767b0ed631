#pragma once
// The first screen: shown at start-up, it waits two seconds of frame time and for the
// configuration tables to finish loading (published or failed), then asks for the game scene
// through its scene-change event. While it waits its progress bar fills and its
// spinner turns (when the scene gives it those parts and the engine runs tweens).

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/Handlers.h"
#include "shell/ViewBase.h"

namespace game {

class MyTimer;

class LoadingView : public ViewBase {
public:
    static constexpr float kWaitSeconds = 2.0f;
    // Told once, as the game starts, when the saved progress did not read cleanly.
    static constexpr std::string_view kSaveDamagedTitle = "Part of your progress could not be read";
    static constexpr std::string_view kSaveDamagedMessage =
        "What could be read is kept; a copy of the file was kept too.";
    static constexpr std::string_view kSaveUnreadableTitle = "Your progress could not be read";
    static constexpr std::string_view kSaveUnreadableMessage =
        "It is left as it is; nothing is saved until the next start.";
    static constexpr std::string_view kSaveLockedTitle = "Another copy of the game is using your progress";
    static constexpr std::string_view kSaveLockedMessage =
        "This copy plays on without saving; close the other one to keep your progress.";

    void Start() override;
    void Update() override;
    void OnDestroy() override {}

    // The timer callback, two seconds after the first frame: changes the scene now, or on the
    // first frame after the tables have finished loading.
    void ChangeScene(MyTimer& timer);

    engine::Event<> ChangeSceneEvent;

    // Optional look: a bar fill scaled from 0 to full width over the wait (its pivot on its
    // left edge), and an object turned without end.
    engine::Ref<engine::GameObject> progressFill;
    engine::Ref<engine::GameObject> spinner;

private:
    void Animate();
    void TellAboutTheSave();
    void TryChangeScene();
    static bool TablesLoading();

    bool m_waitOver = false;
};

}  // namespace game
