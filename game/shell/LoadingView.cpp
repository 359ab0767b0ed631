/*
 * Holds the first screen until both the timed wait and the table loading are over, then hides the
 * view and raises ChangeSceneEvent. Start registers the timer, starts the animation and reports a
 * save that did not load cleanly. The timer sets m_waitOver, and from then on Update retries
 * TryChangeScene each frame until it gets past the loading check.
 */
#include "shell/LoadingView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/TweenSystem.h"
#include "shell/Globals.h"
#include "shell/NoticeView.h"
#include "shell/TimerManager.h"

namespace game {

void LoadingView::Start() {
    ViewBase::Start();
    engine::Log::Info("Start----------->");
    if (TimerManager* timers = Globals::Instance().timerManager())
        timers->Regist(TimerHandler::Connect<&LoadingView::ChangeScene>(this), kWaitSeconds, 1);
    Animate();
    TellAboutTheSave();
}

void LoadingView::TellAboutTheSave() {
    const auto* prefs = GetEngine().GetSystem<engine::Preferences>();
    if (!prefs) return;
    auto tell = [](std::string_view title, std::string_view message) {
        engine::Log::InfoF("LoadingView: notice \"{}\"", title);
        ShowNotice(std::string(title), std::string(message));
    };
    switch (prefs->GetLoadOutcome()) {
        case engine::Preferences::LoadOutcome::Clean:
            return;
        case engine::Preferences::LoadOutcome::Damaged:
            tell(kSaveDamagedTitle, kSaveDamagedMessage);
            return;
        case engine::Preferences::LoadOutcome::Unreadable:
            tell(kSaveUnreadableTitle, kSaveUnreadableMessage);
            return;
        case engine::Preferences::LoadOutcome::Locked:
            tell(kSaveLockedTitle, kSaveLockedMessage);
            return;
    }
}

void LoadingView::Animate() {
    engine::TweenSystem* tweens = GetEngine().GetSystem<engine::TweenSystem>();
    if (!tweens) return;
    if (engine::GameObject* fill = progressFill.Get()) {
        engine::Transform& t = fill->GetTransform();
        // Starting from 0 lets the bar fill over the same 2 seconds as the timer; if the tables
        // take longer, it stands full while the view waits on.
        t.SetLocalScale({0.0f, 1.0f, 1.0f});
        tweens->DoScaleX(t, 1.0f, kWaitSeconds).SetEase(engine::Ease::InOutSine);
    }
    if (engine::GameObject* turning = spinner.Get()) {
        engine::Transform& t = turning->GetTransform();
        t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // One full turn takes 1 second, and linear easing keeps the speed even where one loop
        // meets the next.
        tweens->DoLocalRotate(t, {0.0f, 0.0f, -360.0f}, 1.0f).SetEase(engine::Ease::Linear).SetLoops(-1);
    }
}

void LoadingView::ChangeScene(MyTimer&) {
    // Set before the attempt, so that an attempt turned away by loading tables is repeated by
    // Update. If the tables finish at 3.5 seconds, the call at 2 seconds returns early and the
    // first Update after 3.5 changes the scene.
    m_waitOver = true;
    TryChangeScene();
}

void LoadingView::Update() {
    if (m_waitOver) TryChangeScene();
}

bool LoadingView::TablesLoading() {
    return Globals::Instance().IsLoading();
}

void LoadingView::TryChangeScene() {
    // However long a frame is, the game scene never sets its level up on tables still loading.
    if (TablesLoading()) return;
    // Cleared before the event is raised, so later updates cannot raise it a second time.
    m_waitOver = false;
    engine::Log::Info("ChangeScene----------->");
    if (ChangeSceneEvent.IsEmpty()) return;
    // The spinner's endless turn goes with the view.
    if (engine::TweenSystem* tweens = GetEngine().GetSystem<engine::TweenSystem>())
        if (engine::GameObject* turning = spinner.Get()) tweens->KillAll(turning->GetTransform());
    // Subscribers already find the view inactive when the event reaches them.
    GetGameObject().SetActive(false);
    ChangeSceneEvent.Invoke();
}

}  // namespace game
