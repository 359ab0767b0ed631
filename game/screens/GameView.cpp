#include "screens/GameView.h"

#include <string>
#include <utility>

#include "ads/AdBanner.h"
#include "ads/DeviceIdDigest.h"
#include "config/LevelConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/PlayerSwitches.h"
#include "screens/SoundToggle.h"
#include "sdk/SdkSuite.h"
#include "shell/AudioManager.h"
#include "shell/Globals.h"
#include "shell/Math.h"
#include "shell/MsgMng.h"
#include "shell/Purse.h"

namespace game {
namespace {

constexpr std::string_view kGoldKey = "SV_Gold";
constexpr glm::vec3 kOpen{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kClosed{0.0f, 0.0f, 0.0f};
constexpr float kGearClosedAngle = 180.0f;
constexpr float kGearOpenAngle = 90.0f;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(shown);
}
void SetLabel(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}
AdBanner* Banner() {
    return Globals::Instance().mAdBanner.Get();
}

}  // namespace

// ---------------------------------------------------------------- view hooks

void GameView::ShowView(std::shared_ptr<ViewDataBase> data) {
    ViewBase::ShowView(data);
    m_viewdata = std::dynamic_pointer_cast<GameViewData>(data);
    if (!m_viewdata)
        engine::Log::Error("GameView.ShowView: shown without a GameViewData; the level callbacks stay empty");
}

void GameView::Start() {
    AttachClicks();
    if (auto* prefs = GetEngine().GetSystem<engine::Preferences>()) {
        if (!prefs->HasKey(kGoldKey)) prefs->SetInt(kGoldKey, Globals::Instance().Gold);
    } else {
        engine::Log::Error("GameView: no preferences system; the gold total is not kept");
    }
    SetShown(m_nextIngFatherObj, false);
    IsGotoTime = false;
    RestoreSwitches();
    startGameEvent();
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
        if (isShowNextBtnTime > kNextButtonDelay) {
            SetShown(successNext, true);
            isShowNextBtnTime = 0.0f;
            isShowNextBtn = false;
        }
    }
    if (m_btnOnClickIng) {
        m_btnSetTime += dt;
        if (m_btnSetTime >= m_btnOnClickTime) {
            m_btnOnClickIng = false;
            m_btnSetTime = 0.0f;
        }
    }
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
    for (engine::GameObject* window : {successWin.Get(), failedWin.Get()})
        if (window && window->GetTransform().GetLocalScale() == kOpen) closeWindow(window);
}

void GameView::OnDestroy() {
    m_clicks.clear();
    m_onBeginDrawLine.Release();
}

void GameView::AttachClicks() {
    if (!m_clicks.empty()) return;
    using Click = engine::Delegate<void()>;
    struct Binding {
        engine::Button* button;
        Click handler;
    };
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
    for (const Binding& b : bindings)
        if (b.button) m_clicks.emplace_back(b.button->onClick.Add(b.handler));
}

// ---------------------------------------------------------------- operations

void GameView::SetShowInfo(int level) {
    SetLabel(timeText, "Level " + std::to_string(level));
}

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

void GameView::showWindow(engine::GameObject* window) {
    isShowNextBtn = true;
    isShowNextBtnTime = 0.0f;
    SetShown(successNext, false);
    if (window) TweenScale(*window, kOpen, kWindowTweenTime);
    if (engine::Animator* animator = m_winAnimator.Get()) animator->Play("win");
    SetShown(background, true);
    if (AdBanner* banner = Banner()) banner->RefreshAd(true);
}

void GameView::closeWindow(engine::GameObject* window) {
    if (window && window == successWin.Get()) EndOffer();
    SetShown(winCaiDaiObj, false);
    if (window) TweenScale(*window, kClosed, kWindowTweenTime);
    SetShown(background, false);
    if (AdBanner* banner = Banner()) banner->RefreshAd(false);
}

// ---------------------------------------------------------------- HUD

void GameView::openSetViewBtnListener() {
    if (m_btnOnClickIng) return;
    m_btnOnClickIng = true;
    engine::RectTransform* panel = switchBgRect.Get();
    engine::GameObject* gear = switchChiLun.Get();
    engine::TweenSystem* tweens = Tweens();
    const float duration = m_btnOnClickTime - 0.1f;
    const bool open = panel && panel->GetTransform().GetLocalScale().y == 1.0f;
    const float panelTo = open ? 0.0f : 1.0f;
    const glm::vec3 gearTo{0.0f, 0.0f, open ? kGearClosedAngle : kGearOpenAngle};
    if (!tweens) {
        if (panel) {
            glm::vec3 s = panel->GetTransform().GetLocalScale();
            panel->GetTransform().SetLocalScale({s.x, panelTo, s.z});
        }
        if (gear) gear->GetTransform().SetLocalEulerAngles(gearTo);
        return;
    }
    engine::TweenHandle& panelTween = open ? m_doCloseSetTween : m_doOpenSetTween;
    engine::TweenHandle& gearTween = open ? m_doCloseRotateSetTween : m_doOpenRotateSetTween;
    if (panel) panelTween = tweens->DoScaleY(panel->GetTransform(), panelTo, duration).SetAutoKill(true);
    if (gear) gearTween = tweens->DoLocalRotate(gear->GetTransform(), gearTo, duration).SetAutoKill(true);
}

void GameView::CloseSettingsPanelAtOnce() {
    if (engine::RectTransform* panel = switchBgRect.Get())
        panel->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
    m_btnOnClickIng = false;
    m_btnSetTime = 0.0f;
}

void GameView::BeginDrawLine(Msg& /*msg*/) {
    if (engine::GameObject* bottom = bottomObj.Get(); bottom && bottom->ActiveSelf())
        bottom->SetActive(false);
    CloseSettingsPanelAtOnce();
    if (engine::GameObject* gear = switchChiLun.Get())
        gear->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, kGearClosedAngle});
}

void GameView::openSoundEvent() {
    AudioManager* audio = Globals::Instance().audioManager();
    if (!audio) {
        engine::Log::Error("GameView: no audio manager; the sound switch does nothing");
        return;
    }
    float music = audio->bgVolume();
    float effects = audio->efVolume();
    const bool muted = ToggleSound(music, effects);
    audio->bgVolume(music);
    audio->efVolume(effects);
    SetShown(soundClose, muted);
    PlayerSwitches::KeepSound(GetEngine().GetSystem<engine::Preferences>(), !muted);
}

void GameView::openshockEvent() {
    if (Math::IsShock) {
        SetShown(shockClose, true);
        engine::Log::Info("关闭震动");
    } else {
        SetShown(shockClose, false);
        engine::Log::Info("打开震动");
    }
    Math::IsShock = !Math::IsShock;
    PlayerSwitches::KeepShock(GetEngine().GetSystem<engine::Preferences>(), Math::IsShock);
}

// The switches as the player left them in an earlier run; a switch left on changes nothing.
void GameView::RestoreSwitches() {
    const auto* prefs = GetEngine().GetSystem<engine::Preferences>();
    if (!PlayerSwitches::SoundOn(prefs)) {
        if (AudioManager* audio = Globals::Instance().audioManager()) {
            audio->bgVolume(0.0f);
            audio->efVolume(0.0f);
        }
        SetShown(soundClose, true);
    }
    if (!PlayerSwitches::ShockOn(prefs)) {
        Math::IsShock = false;
        SetShown(shockClose, true);
    }
}

void GameView::startGameEvent() {
    if (engine::GameObject* bottom = bottomObj.Get(); bottom && bottom->ActiveSelf())
        bottom->SetActive(false);
    hitShowStartBtn(false);
}

// ---------------------------------------------------------------- success window and gold

void GameView::ShowSuccessWin(const LevelConfig* cfg) {
    if (!cfg) {
        engine::Log::Error("GameView.ShowSuccessWin: no level configuration; the window stays closed");
        return;
    }
    Globals& globals = Globals::Instance();
    // A new window, a new offer; the level is won, so a skip still on its way has nobody to serve.
    EndOffer();
    if (AdFinishDelegate skip = m_skipAd.End()) globals.WithdrawAdRewarded(skip);
    m_offerWindow = ++m_windowSeq;
    showWindow(successWin.Get());
    globals.CurGameType = Globals::GameType::Stop;
    const LevelConfig* shown = (m_viewdata && m_viewdata->levelConfig) ? m_viewdata->levelConfig : cfg;
    m_level = shown->Id();
    SetLabel(succesLevel, "Level" + std::to_string(m_level));
    LogLevelFinish(m_level);

    switch (cfg->Additional()) {
        case 0:
            SetShown(X3obj, false);
            SetShown(X10obj, false);
            if (auto* glob = GlobObj.Get()) glob->SetAnchoredPosition({kGlobX, kGlobY});
            break;
        case 1:
            SetShown(X3obj, true);
            SetShown(X10obj, false);
            if (auto* glob = GlobObj.Get()) glob->SetAnchoredPosition({kGlobXBesideButton, kGlobY});
            break;
        case 2:
            SetShown(X3obj, false);
            SetShown(X10obj, true);
            if (auto* glob = GlobObj.Get()) glob->SetAnchoredPosition({kGlobXBesideButton, kGlobY});
            break;
        default:
            break;  // the offer of the previous window stays
    }

    SetShowInfo(cfg->Id());
    if (m_viewdata) m_viewdata->levelConfig = cfg;
    SetLabel(LevelInfoGlob, "+ " + std::to_string(cfg->Reward()));
    globals.Gold = Purse::Add(globals.Gold, cfg->Reward());
    // Saved at once: a player who quits on this window keeps the reward.
    SaveGold();

    if (m_level == 5) {
        const auto* device = GetEngine().GetSystem<engine::Device>();
        auto* sdks = GetEngine().GetSystem<sdk::SdkSuite>();
        if (device && sdks) {
            const std::string& id = device->UniqueIdentifier();
            // The identifier is personal data: the log carries its digest only.
            engine::Log::Info("第5关完成, 设备 " + DeviceIdDigest(id));
            sdks->GetAttribution().SendEvent(sdk::StandardEvent::Login,
                                             {{"ID", id}, {"TIME", device->LocalNow().ToString()}});
        } else {
            engine::Log::Error("GameView: no device or outside SDKs; the level-5 event is not sent");
        }
    }
    SetLabel(AllGlobs, std::to_string(globals.Gold));
}

int32_t GameView::RewardOnScreen() const {
    return (m_viewdata && m_viewdata->levelConfig) ? m_viewdata->levelConfig->Reward() : 0;
}

void GameView::LookX3Event() {
    AskMultiplier(Multiplier::X3);
}

void GameView::LookX10Event() {
    AskMultiplier(Multiplier::X10);
}

void GameView::AskMultiplier(Multiplier multiplier) {
    if (m_multiplierAd.IsWaiting()) {
        engine::Log::Info("GameView: multiplier pressed again while its ad is on its way; ignored");
        return;
    }
    if (m_offerWindow == 0 || m_paidWindow == m_offerWindow) {
        engine::Log::Info("GameView: no multiplier on offer; the press is ignored");
        return;
    }
    const LevelConfig* level = m_viewdata ? m_viewdata->levelConfig : nullptr;
    const MultiplierOffer offer{m_offerWindow, RewardOnScreen(), level ? level->Id() : 0, multiplier};
    Globals::Instance().ShowAdRewarded(m_multiplierAd.Begin(
        [this, offer](AdFinishStatus status) { showAdMultiplierEnd(status, offer); }, this));
}

void GameView::showAdMultiplierEnd(AdFinishStatus status, const MultiplierOffer& offer) {
    if (status != AdFinishStatus::Finished || m_paidWindow == offer.window) return;
    m_paidWindow = offer.window;
    Globals& globals = Globals::Instance();
    globals.Gold =
        Purse::Add(globals.Gold, static_cast<int64_t>(offer.multiplier) * static_cast<int64_t>(offer.reward));
    SaveGold();
    if (offer.window != m_offerWindow) {
        // The ad was on screen when the player moved on: it pays for the level that offered it.
        engine::Log::InfoF("GameView: x{} paid for level {} after the player moved on",
                           static_cast<int32_t>(offer.multiplier), offer.level);
        return;
    }
    SetLabel(AllGlobs, std::to_string(globals.Gold));
    SetShown(offer.multiplier == Multiplier::X3 ? X3obj : X10obj, false);
    if (auto* glob = GlobObj.Get()) glob->SetAnchoredPosition({kGlobX, kGlobY});
}

void GameView::EndOffer() {
    m_offerWindow = 0;
    // An ad still loading is withdrawn; one already on screen plays on and, completed, pays for
    // the level that offered it.
    if (AdFinishDelegate request = m_multiplierAd.Request())
        if (Globals::Instance().WithdrawAdRewarded(request)) m_multiplierAd.End();
}

void GameView::SaveGold() {
    if (auto* prefs = GetEngine().GetSystem<engine::Preferences>())
        prefs->SetInt(kGoldKey, Globals::Instance().Gold);
    else
        engine::Log::Error("GameView: no preferences system; the gold total is not saved");
}

void GameView::LogLevelFinish(int level) {
    if (auto* sdks = GetEngine().GetSystem<sdk::SdkSuite>())
        sdks->GetAnalytics().NewProgressionEvent(sdk::ProgressionStatus::Complete, "1", "2",
                                                 std::to_string(level), level);
}

void GameView::LogLevelStart(int level) {
    if (auto* sdks = GetEngine().GetSystem<sdk::SdkSuite>())
        sdks->GetAnalytics().NewProgressionEvent(sdk::ProgressionStatus::Start, "1", "2",
                                                 std::to_string(level), level);
}

// ---------------------------------------------------------------- next level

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
    if (engine::GameObject* win = successWin.Get()) TweenScale(*win, kClosed, closeTime);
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

// ---------------------------------------------------------------- back, skip, restart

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

// ---------------------------------------------------------------- failure and pause windows

void GameView::ShowFailedWin() {
    Globals::Instance().CurGameType = Globals::GameType::Stop;
    showWindow(failedWin.Get());
}

void GameView::failedCloseBtnListener() {
    closeWindow(failedWin.Get());
    if (m_viewdata && m_viewdata->backAction) m_viewdata->backAction();
}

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
