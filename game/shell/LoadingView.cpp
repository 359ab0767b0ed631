#include "shell/LoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/Globals.h"
#include "shell/TimerManager.h"

namespace game {

void LoadingView::Start() {
    engine::Log::Info("Start----------->");
    if (TimerManager* timers = Globals::Instance().timerManager())
        timers->Regist(TimerHandler::Connect<&LoadingView::ChangeScene>(this), 2.0f, 1);
}

void LoadingView::ChangeScene(MyTimer&) {
    engine::Log::Info("ChangeScene----------->");
    if (ChangeSceneEvent.IsEmpty()) return;
    GetGameObject().SetActive(false);
    ChangeSceneEvent.Invoke();
}

}  // namespace game
