/*
 * Keeps one interstitial loaded ahead and holds at most one request for it. ShowAd shows a loaded
 * ad at once, or leaves the request held for HandleOnAdLoaded to show. The close or failure event
 * answers the request, and after a close or a failed show LoadAd replaces the used ad.
 */
#include "ads/PrimaryInterstitialAd.h"

#include "ads/SdkParameters.h"
#include "engine/core/Log.h"
#include "sdk/InterstitialAd.h"
#include "sdk/PrimaryAdNetwork.h"

namespace game {

PrimaryInterstitialAd::PrimaryInterstitialAd(sdk::PrimaryAdNetwork& network, const SdkParameters& parameters)
    : m_network(network), m_unitId(parameters.InterstitialAndroidUnitId) {}

PrimaryInterstitialAd::~PrimaryInterstitialAd() = default;

void PrimaryInterstitialAd::LoadAd() {
    if (isLoading) return;
    isLoadFailed = false;
    isLoading = true;
    // LoadAd also runs from inside the old ad's own close and failed-to-show events, so the old
    // object must outlive this call; releasing it here would destroy it while its event is still
    // being raised.
    m_previous = std::move(interstitial);
    interstitial = m_network.CreateInterstitial(m_unitId);
    // The raw pointer is only compared, never dereferenced. Capturing the shared pointer instead
    // would make the ad own itself through its handlers.
    const sdk::InterstitialAd* sender = interstitial.get();
    interstitial->OnAdLoaded += engine::Delegate<void()>::FromCallable([this, sender] {
        if (sender == interstitial.get()) HandleOnAdLoaded();
    });
    interstitial->OnAdFailedToLoad +=
        engine::Delegate<void(std::string)>::FromCallable([this, sender](std::string message) {
            if (sender == interstitial.get()) HandleOnAdFailedToLoad(std::move(message));
        });
    interstitial->OnAdClosed += engine::Delegate<void()>::FromCallable([this, sender] {
        if (sender == interstitial.get()) HandleOnAdClosed();
    });
    interstitial->OnAdFailedToShow +=
        engine::Delegate<void(std::string)>::FromCallable([this, sender](std::string message) {
            if (sender == interstitial.get()) HandleOnAdFailedToShow(std::move(message));
        });
    interstitial->LoadAd(sdk::AdRequest{});
}

void PrimaryInterstitialAd::ShowAd(AdFinishDelegate addelegate) {
    adDelegate.Hold(std::move(addelegate));
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    if (interstitial && !isLoadFailed) return;  // the running load answers it
    // Reached when no ad exists or the last load failed. The caller hears Failed at once, so it
    // need not wait, and the new load serves a later request.
    adDelegate.Answer(AdFinishStatus::Failed);
    LoadAd();
}

bool PrimaryInterstitialAd::Withdraw(const AdFinishDelegate& addelegate) {
    if (interstitial && interstitial->IsShowing() && adDelegate.IsHeld(addelegate)) return false;
    adDelegate.ForgetIf(addelegate);
    // Also true when nothing, or another caller's request, is held; ForgetIf leaves that other
    // request in place.
    return true;
}

void PrimaryInterstitialAd::HandleOnAdLoaded() {
    isLoading = false;
    // With no request waiting, or one withdrawn meanwhile, the loaded ad stays ready for the next
    // ShowAd.
    if (adDelegate.IsPending()) interstitial->Show();
}

void PrimaryInterstitialAd::HandleOnAdFailedToLoad(std::string message) {
    // Both flags are settled before the answer, so a callback that calls ShowAd again sees the
    // failure and can start a new load. Nothing retries by itself here.
    isLoadFailed = true;
    isLoading = false;
    engine::Log::InfoF("Load InterstitialAd Is Failed: {}", message);
    adDelegate.Answer(AdFinishStatus::Failed);
}

// The ad object is used up without having been seen: the request goes on to the other network,
// and a new load starts, so the next request does not wait for a load that is not running.
void PrimaryInterstitialAd::HandleOnAdFailedToShow(std::string message) {
    engine::Log::InfoF("Show InterstitialAd Is Failed: {}", message);
    adDelegate.Answer(AdFinishStatus::Failed);
    LoadAd();
}

void PrimaryInterstitialAd::HandleOnAdClosed() {
    adDelegate.Answer(AdFinishStatus::Finished);
    LoadAd();
}

}  // namespace game
