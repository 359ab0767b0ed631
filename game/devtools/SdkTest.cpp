/*
 * Draws three ad test buttons and logs how interstitial and rewarded ads end. Awake adds those two
 * facades and binds one finish delegate for each, which OnGUI hands over with every press.
 */
#include "devtools/SdkTest.h"

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace game {

void SdkTest::Awake() {
    GetGameObject().AddComponent<AdInterstitial>();
    GetGameObject().AddComponent<AdRewarded>();
    // Both delegates are bound to this component, so it has to be alive when an ad reports its
    // end.
    m_interstitialDone = AdFinishDelegate::Connect<&SdkTest::InterstitialFinished>(this);
    m_rewardedDone = AdFinishDelegate::Connect<&SdkTest::RewardedFinished>(this);
}

void SdkTest::OnGUI() {
    engine::UiSystem* ui = GetEngine().GetSystem<engine::UiSystem>();
    if (!ui) return;
    engine::Gui& gui = ui->GetGui();
    gui.SetFontSize(kFontSize);

    // The call both draws the button and reports a press, so each button's action sits directly
    // under its drawing.
    if (gui.LayoutButton(" Banner ", kButtonHeight)) {
        if (AdBanner* banner = GetComponent<AdBanner>())
            banner->RefreshAd(false);
        else
            engine::Log::ErrorF("SdkTest on '{}': the object has no AdBanner", GetName());
    }
    if (gui.LayoutButton(" Interstitial ", kButtonHeight)) {
        // Looked up at each press, so the button does nothing if the facade has gone.
        if (AdInterstitial* ad = GetComponent<AdInterstitial>()) ad->ShowAd(m_interstitialDone);
    }
    if (gui.LayoutButton(" Rewarded ", kButtonHeight)) {
        if (AdRewarded* ad = GetComponent<AdRewarded>()) ad->ShowAd(m_rewardedDone);
    }
}

void SdkTest::InterstitialFinished(AdFinishStatus status) {
    engine::Log::InfoF("Interstitial Ad Status: {}", AdFinishStatusName(status));
}

void SdkTest::RewardedFinished(AdFinishStatus status) {
    engine::Log::InfoF("Rewarded Ad Status: {}", AdFinishStatusName(status));
}

}  // namespace game
