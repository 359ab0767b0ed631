/*
 * Runs the in-level screen's life cycle and the opening and closing steps its windows share. Start
 * wires the buttons, seeds the stored gold and puts the HUD in its starting state, then Update
 * advances three clocks: one reveals the next button, one unlocks the gear and one makes an
 * interstitial due. Window handlers go through showWindow and closeWindow, which change the
 * window's scale, the backdrop and the banner together. The player's choices leave through the
 * callbacks in m_viewdata, which can be null, so handlers test it before each call.
 */
#include "screens/GameView.h"

#include <string>

#include "ads/AdBanner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/WidgetShow.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"
#include "shell/ProgressKeys.h"

namespace game {
namespace {

// May return null, so callers test the result before using the banner.
AdBanner* Banner() {
    return Globals::Instance().mAdBanner.Get();
}

}  // namespace

// ---------------------------------------------------------------- view hooks

void GameView::ShowView(std::shared_ptr<ViewDataBase> data) {
    ViewBase::ShowView(data);
    // A failed cast also drops the data of an earlier showing, so its callbacks cannot be reached
    // from this one.
    m_viewdata = std::dynamic_pointer_cast<GameViewData>(data);
    if (!m_viewdata)
        engine::Log::Error("GameView.ShowView: shown without a GameViewData; the level callbacks stay empty");
}

void GameView::Start() {
    AttachClicks();
    if (auto* prefs = GetEngine().GetSystem<engine::Preferences>()) {
        // Written only while the key is absent; otherwise the total kept from an earlier run would
        // be overwritten here.
        if (!prefs->HasKey(ProgressKeys::Gold)) prefs->SetInt(ProgressKeys::Gold, Globals::Instance().Gold);
    } else {
        engine::Log::Error("GameView: no preferences system; the gold total is not kept");
    }
    SetShown(m_nextIngFatherObj, false);
    IsGotoTime = false;
    RestoreSwitches();
    startGameEvent();
    // The guard keeps a repeated Start from subscribing twice, which would run BeginDrawLine twice
    // for one message.
    if (!m_onBeginDrawLine)
        m_onBeginDrawLine = MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                                                MsgHandler::Connect<&GameView::BeginDrawLine>(this));
    if (AdBanner* banner = Banner()) banner->Show(false);
    const auto* device = GetEngine().GetSystem<engine::Device>();
    const engine::LocalDateTime now = device ? device->LocalNow() : engine::LocalDateTime::Now();
    engine::Log::Info(now.ToString() + "   !!!");
}

void GameView::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    if (isShowNextBtn) {
        isShowNextBtnTime += dt;
        // Counts from the last showWindow and disarms itself, so the button is revealed once for
        // each opening, after more than 1.5 seconds.
        if (isShowNextBtnTime > kNextButtonDelay) {
            SetShown(successNext, true);
            isShowNextBtnTime = 0.0f;
            isShowNextBtn = false;
        }
    }
    // Ends the lock that openSetViewBtnListener sets, 0.6 seconds after the press.
    if (m_btnOnClickIng) {
        m_btnSetTime += dt;
        if (m_btnSetTime >= m_btnOnClickTime) {
            m_btnOnClickIng = false;
            m_btnSetTime = 0.0f;
        }
    }
    // The clock stands still while an interstitial is due. The next and restart flows clear
    // IsGotoTime and zero the clock together, so a new 20 seconds begins once the ad has answered
    // or its fallback has run.
    if (!IsGotoTime) {
        m_guangGaoTime += dt;
        if (m_guangGaoTime >= m_guangGaoDingTime) {
            IsGotoTime = true;
            m_guangGaoTime = 0.0f;
        }
    }
}

void GameView::OnDisable() {
    ViewBase::OnDisable();
    // The comparison is exact: only a window at full scale is closed here. For the success window
    // this also ends its multiplier offer.
    for (engine::GameObject* window : {successWin.Get(), failedWin.Get()})
        if (window && window->GetTransform().GetLocalScale() == kWindowOpen) closeWindow(window);
}

void GameView::OnDestroy() {
    // The handlers are bound to this object, so their subscriptions must not outlive it.
    m_clicks.clear();
    m_onBeginDrawLine.Release();
}

void GameView::AttachClicks() {
    // A second call would otherwise add each handler again, and one press would act twice.
    if (!m_clicks.empty()) return;
    using Click = engine::Delegate<void()>;
    struct Binding {
        engine::Button* button;
        Click handler;
    };
    // pauseBtn and pauseRestart share one handler: pauseBtn restarts the level and does not open
    // pauseWin.
    const Binding bindings[] = {
        {pauseBtn.Get(), Click::Connect<&GameView::restartBtnListener>(this)},
        {pauseClose.Get(), Click::Connect<&GameView::closeBtnListener>(this)},
        {pauseBack.Get(), Click::Connect<&GameView::backBtnBtnListener>(this)},
        {pauseRestart.Get(), Click::Connect<&GameView::restartBtnListener>(this)},
        {successNext.Get(), Click::Connect<&GameView::successNextBtnListener>(this)},
        {successback.Get(), Click::Connect<&GameView::successbackBtnListener>(this)},
        {failedClose.Get(), Click::Connect<&GameView::failedCloseBtnListener>(this)},
        {failedAdd.Get(), Click::Connect<&GameView::failedAddBtnListener>(this)},
        {switchBtn.Get(), Click::Connect<&GameView::openSetViewBtnListener>(this)},
        {startGameBtn.Get(), Click::Connect<&GameView::startGameEvent>(this)},
        {soundBtn.Get(), Click::Connect<&GameView::openSoundEvent>(this)},
        {shockBtn.Get(), Click::Connect<&GameView::openshockEvent>(this)},
        {SkipLevelBtn.Get(), Click::Connect<&GameView::skipTheLevelEvent>(this)},
        {X3obj.Get(), Click::Connect<&GameView::LookX3Event>(this)},
        {X10obj.Get(), Click::Connect<&GameView::LookX10Event>(this)},
    };
    // A button left unassigned on the screen is skipped. Each entry in m_clicks holds one
    // subscription, which ends when the entry is destroyed.
    for (const Binding& b : bindings)
        if (b.button) m_clicks.emplace_back(b.button->onClick.Add(b.handler));
}

// ---------------------------------------------------------------- operations

void GameView::SetShowInfo(int level) {
    SetLabel(timeText, "Level " + std::to_string(level));
}

// The game type is set whether the button is shown or hidden; startGameEvent relies on this when
// it passes false.
void GameView::hitShowStartBtn(bool isshow) {
    SetShown(startGameBtn, isshow);
    Globals::Instance().CurGameType = Globals::GameType::GameReday;
}

void GameView::SetShowTiaoGuoGuanKaBtn(bool isShow) {
    SetShown(bottomObj, isShow);
}

void GameView::CloseWinShow() {
    closeWindow(successWin.Get());
}

void GameView::PlayCaiDai() {
    SetShown(winCaiDaiObj, true);
}

// Shared by the success and failure windows, so the next button's delay and the "win" animation
// start for both. The rest still runs when the window is null.
void GameView::showWindow(engine::GameObject* window) {
    isShowNextBtn = true;
    isShowNextBtnTime = 0.0f;
    SetShown(successNext, false);
    if (window) TweenScale(*window, kWindowOpen, kWindowTweenTime);
    if (engine::Animator* animator = m_winAnimator.Get()) animator->Play("win");
    SetShown(background, true);
    if (AdBanner* banner = Banner()) banner->RefreshAd(true);
}

void GameView::closeWindow(engine::GameObject* window) {
    // Leaving the success window ends its offer, so a multiplier ad that is still loading is
    // withdrawn. The null test comes first because an unassigned successWin would otherwise match
    // a null argument.
    if (window && window == successWin.Get()) EndOffer();
    SetShown(winCaiDaiObj, false);
    if (window) TweenScale(*window, kWindowClosed, kWindowTweenTime);
    SetShown(background, false);
    if (AdBanner* banner = Banner()) banner->RefreshAd(false);
}

// ---------------------------------------------------------------- failure and pause windows

void GameView::ShowFailedWin() {
    Globals::Instance().CurGameType = Globals::GameType::Stop;
    showWindow(failedWin.Get());
}

void GameView::failedCloseBtnListener() {
    closeWindow(failedWin.Get());
    if (m_viewdata && m_viewdata->backAction) m_viewdata->backAction();
}

// Unlike failedCloseBtnListener, this reports nothing to the opener; it only closes the window.
void GameView::failedAddBtnListener() {
    closeWindow(failedWin.Get());
}

void GameView::closeBtnListener() {
    closeWindow(pauseWin.Get());
}

void GameView::backBtnBtnListener() {
    closeWindow(pauseWin.Get());
    if (m_viewdata && m_viewdata->backAction) m_viewdata->backAction();
}

// ---------------------------------------------------------------- tweens

engine::TweenSystem* GameView::Tweens() const {
    return GetEngine().GetSystem<engine::TweenSystem>();
}

// Returns an empty handle when the scale was set directly, so callers cannot count on having a
// tween to control.
engine::TweenHandle GameView::TweenScale(engine::GameObject& target, glm::vec3 to, float duration) {
    if (engine::TweenSystem* tweens = Tweens()) {
        // A window tween still running (opening while it closes) would fight the new one.
        tweens->KillAll(target.GetTransform());
        return tweens->DoScale(target.GetTransform(), to, duration);
    }
    // Without tweens the window simply snaps to its state.
    target.GetTransform().SetLocalScale(to);
    return {};
}

}  // namespace game
