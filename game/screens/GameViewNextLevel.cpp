// GameView: on to the next level, through the interstitial that is due.

#include "screens/GameView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "screens/WidgetShow.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"

namespace game {

void GameView::successNextBtnListener() {
    if (m_nextAd.IsWaiting()) {
        // The first press is still waiting for its interstitial; a second one would move on twice.
        engine::Log::Info("GameView: next pressed again while its interstitial runs; ignored");
        return;
    }
    EndOffer();
    if (!IsGotoTime) {
        StartNextLevel(0.4f);
        return;
    }
    m_adGoto = true;
    m_adInterstitialTimeIE = StartRoutine(StartAdInterstitialTime());
    SetNextIng();
    Globals::Instance().ShowAdInterstitial(
        m_nextAd.Begin([this](AdFinishStatus status) { showAdInterEnd(status); }, this));
}

void GameView::StartNextLevel(float closeTime) {
    EndOffer();
    m_guangGaodeTor = StartRoutine(WaiteShiPin());
    if (engine::GameObject* win = successWin.Get()) TweenScale(*win, kWindowClosed, closeTime);
}

engine::Routine GameView::StartAdInterstitialTime() {
    co_await engine::WaitForSeconds{kInterstitialFallback};
    if (!m_adGoto) co_return;
    // Nobody waits for the interstitial any more: one that loads later is not shown over the
    // next level, and a callback after this moment does not move on again.
    if (AdFinishDelegate request = m_nextAd.End()) Globals::Instance().WithdrawAdInterstitial(request);
    IsGotoTime = false;
    m_guangGaoTime = 0.0f;
    m_adInterstitialTimeIE = {};
    // The late callback that would have hidden the spinner is ignored, so it goes here.
    HideNextIng();
    StartNextLevel(0.4f);
}

void GameView::SetNextIng() {
    SetShown(m_nextIngFatherObj, true);
    if (m_nextTween) return;
    engine::GameObject* spinner = m_nextIngObj.Get();
    engine::TweenSystem* tweens = Tweens();
    if (!spinner || !tweens) return;
    m_nextTween = tweens->DoLocalRotate(spinner->GetTransform(), {0.0f, 0.0f, -360.0f}, 1.0f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1);
}

void GameView::HideNextIng() {
    if (engine::GameObject* spinner = m_nextIngFatherObj.Get(); spinner && spinner->ActiveSelf())
        spinner->SetActive(false);
}

void GameView::showAdInterEnd(AdFinishStatus /*status*/) {
    IsGotoTime = false;
    m_guangGaoTime = 0.0f;
    if (!m_adInterstitialTimeIE.IsEmpty()) {
        m_adGoto = false;
        StopRoutine(m_adInterstitialTimeIE);
        m_adInterstitialTimeIE = {};
    }
    HideNextIng();
    StartNextLevel(0.3f);
}

engine::Routine GameView::WaiteShiPin() {
    co_await engine::WaitForSeconds{kNextDispatchDelay};
    SetShown(background, false);
    const LevelConfig* level = m_viewdata ? m_viewdata->levelConfig : nullptr;
    MsgMng::Dispatch(MsgTypeEnum::GameNextEvent, MakeMsgArgs(level));
    // Stops a second next routine started while this one waited.
    StopRoutine(m_guangGaodeTor);
    m_guangGaodeTor = {};
}

}  // namespace game
