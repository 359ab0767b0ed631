// GameView: the success window, its gold and the multipliers a rewarded ad pays.

#include "screens/GameView.h"

#include <string>

#include "ads/DeviceIdDigest.h"
#include "config/LevelConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/WidgetShow.h"
#include "sdk/SdkSuite.h"
#include "shell/Globals.h"
#include "shell/ProgressKeys.h"
#include "shell/Purse.h"

namespace game {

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

    ShowMultiplierOffer(cfg->Additional());

    SetShowInfo(cfg->Id());
    if (m_viewdata) m_viewdata->levelConfig = cfg;
    SetLabel(LevelInfoGlob, "+ " + std::to_string(cfg->Reward()));
    globals.Gold = Purse::Add(globals.Gold, cfg->Reward());
    // Saved at once: a player who quits on this window keeps the reward.
    SaveGold();

    if (m_level == 5) SendLevelFiveEvent();
    SetLabel(AllGlobs, std::to_string(globals.Gold));
}

// The record's "additional": 0 no multiplier, 1 the x3, 2 the x10 (the gold beside its button).
void GameView::ShowMultiplierOffer(int32_t additional) {
    switch (additional) {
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
}

void GameView::SendLevelFiveEvent() {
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
        prefs->SetInt(ProgressKeys::Gold, Globals::Instance().Gold);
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

}  // namespace game
