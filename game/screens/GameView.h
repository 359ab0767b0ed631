#pragma once
// The in-level screen: the HUD over the play field (level label, restart, gear with the sound
// and vibration toggles, skip-level area), the success, failure and pause windows with their
// rewards, the banner size that follows the windows, and the clock that makes an interstitial
// due every 20 seconds. It reports the player's choices through GameViewData and GameNextEvent;
// the level controller drives it through the public operations.
//
// Windows are objects that count as open at scale 1 and closed at scale 0.
// Its definitions are split by job: GameView.cpp (hooks, operations, the failure and pause
// windows), GameViewHud.cpp, GameViewSuccess.cpp, GameViewNextLevel.cpp, GameViewRestart.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "ads/AdFinishStatus.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenSystem.h"
#include "screens/AdWait.h"
#include "screens/GameViewData.h"
#include "shell/Msg.h"
#include "shell/ViewBase.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelConfig;

class GameView : public ViewBase {
public:
    static constexpr float kNextButtonDelay = 1.5f;
    static constexpr glm::vec3 kWindowOpen{1.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 kWindowClosed{0.0f, 0.0f, 0.0f};
    static constexpr float kWindowTweenTime = 0.1f;
    static constexpr float kNextDispatchDelay = 0.46f;
    static constexpr float kInterstitialFallback = 10.0f;
    static constexpr float kSkipDelay = 0.5f;
    static constexpr float kRestartDelay = 0.2f;
    static constexpr float kGlobX = -40.0f;
    static constexpr float kGlobXBesideButton = -243.0f;
    static constexpr float kGlobY = 99.0f;

    // ---- view hooks
    void ShowView(std::shared_ptr<ViewDataBase> data) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- driven by the level controller
    void SetShowInfo(int level);
    void hitShowStartBtn(bool isshow);
    void SetShowTiaoGuoGuanKaBtn(bool isShow);
    void CloseWinShow();
    void PlayCaiDai();
    void ShowSuccessWin(const LevelConfig* cfg);
    void ShowFailedWin();
    void showWindow(engine::GameObject* window);
    void closeWindow(engine::GameObject* window);
    GameViewData* GetViewData() const { return m_viewdata.get(); }

    // ---- outside events
    void LogLevelFinish(int level);
    void LogLevelStart(int level);

    // ---- button handlers (attached on the first frame)
    void openSetViewBtnListener();
    void startGameEvent();
    void openSoundEvent();
    void openshockEvent();
    void restartBtnListener();
    void closeBtnListener();
    void backBtnBtnListener();
    void successNextBtnListener();
    void successbackBtnListener();
    void failedCloseBtnListener();
    void failedAddBtnListener();
    void skipTheLevelEvent();
    void LookX3Event();
    void LookX10Event();

    // ---- message handler: the player starts a line
    void BeginDrawLine(Msg& msg);

    // ---- what the screen's state says, for the level controller's tools and tests
    bool IsInterstitialDue() const { return IsGotoTime; }
    float InterstitialClock() const { return m_guangGaoTime; }
    bool IsGearLocked() const { return m_btnOnClickIng; }
    bool IsWaitingForNextAd() const { return m_nextAd.IsWaiting(); }
    bool IsWaitingForRestartAd() const { return m_restartAd.IsWaiting() || !m_restartEnd.IsEmpty(); }
    int ShownLevel() const { return m_level; }

    // ---- widgets, set when the screen is authored
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::GameObject> pauseWin;
    engine::Ref<engine::Button> pauseClose;
    engine::Ref<engine::Button> pauseBack;
    engine::Ref<engine::Button> pauseRestart;
    engine::Ref<engine::GameObject> failedWin;
    engine::Ref<engine::Button> failedClose;
    engine::Ref<engine::Button> failedAdd;
    engine::Ref<engine::Button> startGameBtn;
    engine::Ref<engine::GameObject> successWin;
    engine::Ref<engine::Button> successback;
    engine::Ref<engine::Button> successNext;
    engine::Ref<engine::Text> succesLevel;
    engine::Ref<engine::Text> LevelInfoGlob;
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::GameObject> soundOpen;
    engine::Ref<engine::GameObject> soundClose;
    engine::Ref<engine::Button> shockBtn;
    engine::Ref<engine::GameObject> shockOpen;
    engine::Ref<engine::GameObject> shockClose;
    engine::Ref<engine::Button> switchBtn;
    engine::Ref<engine::GameObject> switchChiLun;
    engine::Ref<engine::RectTransform> switchBgRect;
    engine::Ref<engine::GameObject> bottomObj;
    engine::Ref<engine::Button> SkipLevelBtn;
    engine::Ref<engine::GameObject> winCaiDaiObj;
    engine::Ref<engine::RectTransform> GlobObj;
    engine::Ref<engine::Button> X3obj;
    engine::Ref<engine::Button> X10obj;
    engine::Ref<engine::Text> AllGlobs;
    engine::Ref<engine::Animator> m_winAnimator;
    engine::Ref<engine::GameObject> m_nextIngObj;
    engine::Ref<engine::GameObject> m_nextIngFatherObj;

private:
    enum class Multiplier { X3 = 3, X10 = 10 };

    // What a multiplier request pays when its ad completes: the reward of the window that
    // offered it, whichever window is on screen by then.
    struct MultiplierOffer {
        uint64_t window;
        int32_t reward;
        int32_t level;
        Multiplier multiplier;
    };

    // Ad callbacks; each gets the first status of the request its flow still waits for.
    void AskMultiplier(Multiplier multiplier);
    void showAdMultiplierEnd(AdFinishStatus status, const MultiplierOffer& offer);
    void skipEnd(AdFinishStatus status, uint64_t window);
    void showAdInterEnd(AdFinishStatus status);
    void restartEnd(AdFinishStatus status);

    engine::Routine WaiteShiPin();
    engine::Routine WaiteReStart(uint64_t window);
    engine::Routine StartAdInterstitialTime();
    engine::Routine StartAdRestartTime();
    engine::Routine restartGameEvent();
    void SetNextIng();
    void HideNextIng();
    void StartNextLevel(float closeTime);
    void RestartNow();
    // The player leaves the success window: its multiplier request, if one waits, is withdrawn.
    void EndOffer();

    void AttachClicks();
    void RestoreSwitches();
    void CloseSettingsPanelAtOnce();
    int32_t RewardOnScreen() const;
    void ShowMultiplierOffer(int32_t additional);
    void SendLevelFiveEvent();
    void SaveGold();
    engine::TweenSystem* Tweens() const;
    engine::TweenHandle TweenScale(engine::GameObject& target, glm::vec3 to, float duration);

    std::shared_ptr<GameViewData> m_viewdata;
    int32_t m_level = 1;
    float m_guangGaoTime = 0.0f;
    float m_guangGaoDingTime = 20.0f;
    bool IsGotoTime = false;
    float m_btnSetTime = 0.0f;
    float m_btnOnClickTime = 0.6f;
    bool m_btnOnClickIng = false;
    bool isShowNextBtn = false;
    float isShowNextBtnTime = 0.0f;
    engine::TweenHandle m_doOpenSetTween;
    engine::TweenHandle m_doCloseSetTween;
    engine::TweenHandle m_doOpenRotateSetTween;
    engine::TweenHandle m_doCloseRotateSetTween;
    engine::RoutineHandle m_guangGaodeTor;
    engine::TweenHandle m_nextTween;
    engine::RoutineHandle m_adInterstitialTimeIE;
    bool m_adGoto = true;
    engine::RoutineHandle m_restartEnd;

    // The interstitial a press on next waits for; the fallback that moves on without it stops
    // the wait, so a callback arriving later is stale.
    AdWait m_nextAd;
    // The interstitial a restart waits for, and the fallback that restarts without it.
    AdWait m_restartAd;
    engine::RoutineHandle m_adRestartTimeIE;
    AdWait m_multiplierAd;
    AdWait m_skipAd;
    // Each success window is one offer: its serial, and the last one whose multiplier paid.
    uint64_t m_windowSeq = 0;
    uint64_t m_offerWindow = 0;  // the window on screen that offers a multiplier (0: none)
    uint64_t m_paidWindow = 0;
    // The buttons' click subscriptions, made on the first frame.
    std::vector<engine::ScopedConnection> m_clicks;
    engine::ScopedConnection m_onBeginDrawLine;
};

}  // namespace game
