// GameView: back to the map, skipping the level for an ad, and the restart through its
// interstitial.

#include "screens/GameView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "screens/WidgetShow.h"
#include "shell/Globals.h"

namespace game {

void GameView::successbackBtnListener() {
    closeWindow(successWin.Get());
    if (m_viewdata && m_viewdata->backAction) m_viewdata->backAction();
}

void GameView::skipTheLevelEvent() {
    SetShown(bottomObj, false);
    engine::Log::Info("发送跳过本关卡    恭喜过关");
    engine::Log::Info("进入了启动跳转2方法");
    if (m_skipAd.IsWaiting()) {
        engine::Log::Info("GameView: skip pressed again while its ad is on its way; ignored");
        return;
    }
    // The skip serves the level on screen until it is won (a success window opens).
    const uint64_t window = m_windowSeq;
    Globals::Instance().ShowAdRewarded(
        m_skipAd.Begin([this, window](AdFinishStatus status) { skipEnd(status, window); }, this));
}

void GameView::skipEnd(AdFinishStatus status, uint64_t window) {
    engine::Log::Info(std::string("看完广告返回 ") + AdFinishStatusName(status));
    if (status == AdFinishStatus::Finished) m_guangGaodeTor = StartRoutine(WaiteReStart(window));
}

engine::Routine GameView::WaiteReStart(uint64_t window) {
    co_await engine::WaitForSeconds{kSkipDelay};
    if (window != m_windowSeq) {
        engine::Log::Info("GameView: the level was won while its skip ad ran; nothing more to skip");
    } else if (m_viewdata && m_viewdata->skipTheLevelAction) {
        m_viewdata->skipTheLevelAction();
    }
    StopRoutine(m_guangGaodeTor);
    m_guangGaodeTor = {};
}

void GameView::restartBtnListener() {
    CloseSettingsPanelAtOnce();
    if (IsWaitingForRestartAd()) {
        engine::Log::Info("GameView: restart pressed again while its interstitial runs; ignored");
        return;
    }
    if (IsGotoTime) {
        // Started first: a facade that answers at once stops it inside the request.
        m_adRestartTimeIE = StartRoutine(StartAdRestartTime());
        SetNextIng();
        Globals::Instance().ShowAdInterstitial(
            m_restartAd.Begin([this](AdFinishStatus status) { restartEnd(status); }, this));
        return;
    }
    RestartNow();
}

void GameView::RestartNow() {
    closeWindow(pauseWin.Get());
    if (m_viewdata && m_viewdata->restartAction) m_viewdata->restartAction(m_viewdata->levelConfig);
}

void GameView::restartEnd(AdFinishStatus /*status*/) {
    if (!m_adRestartTimeIE.IsEmpty()) StopRoutine(std::exchange(m_adRestartTimeIE, {}));
    HideNextIng();
    if (!m_restartEnd.IsEmpty()) StopRoutine(m_restartEnd);
    m_restartEnd = StartRoutine(restartGameEvent());
}

engine::Routine GameView::StartAdRestartTime() {
    co_await engine::WaitForSeconds{kInterstitialFallback};
    m_adRestartTimeIE = {};
    // No network could fill in time (a phone offline): the restart goes on without the ad, as
    // next does, and the ad is not shown over the fresh round if it loads later.
    if (AdFinishDelegate request = m_restartAd.End()) Globals::Instance().WithdrawAdInterstitial(request);
    engine::Log::Info("GameView: no interstitial in time; restarting without it");
    HideNextIng();
    IsGotoTime = false;
    m_guangGaoTime = 0.0f;
    RestartNow();
}

engine::Routine GameView::restartGameEvent() {
    co_await engine::WaitForSeconds{kRestartDelay};
    IsGotoTime = false;
    m_guangGaoTime = 0.0f;
    m_restartEnd = {};
    RestartNow();
}

}  // namespace game
