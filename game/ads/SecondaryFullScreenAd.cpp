/*
 * Takes one placement of the secondary network through load, show and finish. ShowAd shows a ready
 * ad at once; otherwise the request waits in adDelegate for OnAdsReady. OnAdsFinish ends the show,
 * reloads unless it failed, and answers the request last.
 */
#include "ads/SecondaryFullScreenAd.h"

#include <utility>

#include "sdk/SecondaryAdNetwork.h"

namespace game {

SecondaryFullScreenAd::SecondaryFullScreenAd(sdk::SecondaryAdNetwork& network, std::string placementId)
    : m_network(network), adUnitId(std::move(placementId)) {}

SecondaryFullScreenAd::~SecondaryFullScreenAd() {
    m_network.RemoveListener(this);
}

void SecondaryFullScreenAd::LoadAd() {
    isLoadFailed = false;
    isLoading = true;
    m_network.AddListener(this);
    m_network.Load(adUnitId);
}

void SecondaryFullScreenAd::ShowAd(AdFinishDelegate addelegate) {
    adDelegate.Hold(std::move(addelegate));
    if (m_network.IsReady(adUnitId)) {
        Show();
        return;
    }
    if (isLoadFailed) {
        // The request is taken out first because Clean would forget it. It is answered after
        // LoadAd has reset isLoadFailed, so a callback that asks again waits for the new load
        // instead of failing again.
        AdFinishDelegate request = adDelegate.Take();
        Clean();
        LoadAd();
        if (request) request(AdFinishStatus::Failed);
    }
    // Otherwise the ready notification shows it.
}

void SecondaryFullScreenAd::Clean() {
    adDelegate.Forget();
    m_network.RemoveListener(this);
}

bool SecondaryFullScreenAd::Withdraw(const AdFinishDelegate& addelegate) {
    // False means the ad on screen will still answer this request. True is returned in other
    // cases, even if the request was not held here.
    if (m_showing && adDelegate.IsHeld(addelegate)) return false;
    adDelegate.ForgetIf(addelegate);
    return true;
}

void SecondaryFullScreenAd::Show() {
    // Set before the network call, since OnAdsFinish ignores a finish that arrives while this is
    // false.
    m_showing = true;
    m_network.Show(adUnitId);
}

void SecondaryFullScreenAd::OnAdsReady(const std::string& placementId) {
    if (placementId.empty() || placementId != adUnitId) return;
    isLoading = false;
    // A ready notice during a show must not start a second one.
    if (adDelegate.IsPending() && !m_showing) Show();
}

void SecondaryFullScreenAd::OnAdsError(const std::string& message) {
    (void)message;
}

void SecondaryFullScreenAd::OnAdsStart(const std::string& placementId) {
    (void)placementId;
}

void SecondaryFullScreenAd::OnAdsFinish(const std::string& placementId, sdk::ShowResult result) {
    if (placementId.empty() || placementId != adUnitId) return;
    if (!m_showing) return;  // a late or repeated finish of a show that has been answered
    AdFinishStatus status;
    switch (result) {
        case sdk::ShowResult::Finished:
            status = AdFinishStatus::Finished;
            break;
        case sdk::ShowResult::Skipped:
            status = SkippedStatus();
            break;
        case sdk::ShowResult::Failed:
            status = AdFinishStatus::Failed;
            break;
        default:
            return;
    }
    isLoading = false;
    m_showing = false;
    AdFinishDelegate request = adDelegate.Take();
    Clean();
    // After a failure Clean has stopped the listening and nothing reloads yet; the flag makes the
    // next ShowAd that finds no ready ad start the load.
    if (status == AdFinishStatus::Failed)
        isLoadFailed = true;
    else
        LoadAd();
    if (request) request(status);
}

}  // namespace game
