/*
 * Serves banner requests with network views, keeping a separate view, request and pair of load
 * flags for the standard size and the medium rectangle. A request is held, the old view is
 * destroyed, and a new one is created, connected to the handlers here and told to load. The load
 * event then settles the flags, takes the request out and answers Finished or Failed. Showing or
 * hiding an existing view touches no request.
 */
#include "ads/PrimaryBannerAd.h"

#include "ads/Define.h"
#include "ads/SdkParameters.h"
#include "engine/core/Log.h"
#include "sdk/BannerView.h"
#include "sdk/PrimaryAdNetwork.h"

namespace game {

PrimaryBannerAd::PrimaryBannerAd(sdk::PrimaryAdNetwork& network, const SdkParameters& parameters)
    : m_network(network),
      m_unitId(parameters.BannerAndroidUnitId),
      m_unitIdTest(parameters.BannerAndroidUnitId_test) {}

PrimaryBannerAd::~PrimaryBannerAd() {
    DestoryAd();
}

// Read anew for each banner, so a change of Define::GameMode counts from the next request on. Test
// and Local_Test both give the test unit.
std::string PrimaryBannerAd::UnitId() const {
    return Define::GameMode == GameMode::Release ? m_unitId : m_unitIdTest;
}

void PrimaryBannerAd::ShowAd(AdFinishDelegate addelegate) {
    // Must come before Hold, which would replace the request that the running load is going to
    // answer.
    if (isLoading) return;
    adDelegate.Hold(std::move(addelegate));
    if (bannerView) bannerView->Destroy();
    const std::string unit = UnitId();
    isLoadFailed = false;
    isLoading = true;
    bannerView = m_network.CreateBannerView(unit, sdk::kBannerSize, sdk::AdPosition::Bottom);
    // The flags are set and the handlers connected before LoadAd, so an event raised inside that
    // call would find its handler and keep its result.
    bannerView->OnAdLoaded += engine::Delegate<void()>::Connect<&PrimaryBannerAd::HandleOnAdLoaded>(this);
    bannerView->OnAdFailedToLoad +=
        engine::Delegate<void(std::string)>::Connect<&PrimaryBannerAd::HandleOnAdFailedToLoad>(this);
    bannerView->OnAdClosed += engine::Delegate<void()>::Connect<&PrimaryBannerAd::HandleOnAdClosed>(this);
    bannerView->LoadAd(sdk::AdRequest{});
}

// Checks only its own flag, so a standard banner that is still loading does not hold this one
// back. Both sizes use the same ad unit.
void PrimaryBannerAd::ShowAdMax(AdFinishDelegate addelegate) {
    if (isLoading_max) return;
    adDelegate_max.Hold(std::move(addelegate));
    if (bannerView_max) bannerView_max->Destroy();
    const std::string unit = UnitId();
    isLoadFailed_max = false;
    isLoading_max = true;
    bannerView_max = m_network.CreateBannerView(unit, sdk::kMediumRectangleSize, sdk::AdPosition::Bottom);
    bannerView_max->OnAdLoaded +=
        engine::Delegate<void()>::Connect<&PrimaryBannerAd::HandleOnAdLoaded_max>(this);
    bannerView_max->OnAdFailedToLoad +=
        engine::Delegate<void(std::string)>::Connect<&PrimaryBannerAd::HandleOnAdFailedToLoad_max>(this);
    bannerView_max->OnAdClosed +=
        engine::Delegate<void()>::Connect<&PrimaryBannerAd::HandleOnAdClosed_max>(this);
    bannerView_max->LoadAd(sdk::AdRequest{});
}

// Starts no load: it needs a view made by an earlier request of that size.
void PrimaryBannerAd::ShowAd(bool max) {
    sdk::BannerView* view = max ? bannerView_max.get() : bannerView.get();
    if (!view) {
        engine::Log::Error(max ? "bannerView_max is null" : "bannerView is null");
        return;
    }
    view->Show();
}

void PrimaryBannerAd::HideAd(bool max) {
    if (sdk::BannerView* view = max ? bannerView_max.get() : bannerView.get()) view->Hide();
}

void PrimaryBannerAd::DestoryAd() {
    if (bannerView) bannerView->Destroy();
    if (bannerView_max) bannerView_max->Destroy();
}

void PrimaryBannerAd::Clean() {
    adDelegate.Forget();
    adDelegate_max.Forget();
}

// Both requests are taken out before the answer, so the callback may ask for a banner again.
void PrimaryBannerAd::HandleOnAdLoaded() {
    // Cleared before the answer, or a callback asking for a new banner would be turned away by
    // ShowAd.
    isLoading = false;
    AdFinishDelegate request = adDelegate.Take();
    Clean();
    if (request) request(AdFinishStatus::Finished);
}

void PrimaryBannerAd::HandleOnAdFailedToLoad(std::string message) {
    (void)message;
    // Stays set until the next request that starts a load.
    isLoadFailed = true;
    isLoading = false;
    AdFinishDelegate request = adDelegate.Take();
    Clean();
    if (request) request(AdFinishStatus::Failed);
}

// A close brings no status; a request still held is dropped.
void PrimaryBannerAd::HandleOnAdClosed() {
    adDelegate.Forget();
}

void PrimaryBannerAd::HandleOnAdLoaded_max() {
    isLoading_max = false;
    AdFinishDelegate request = adDelegate_max.Take();
    Clean();
    if (request) request(AdFinishStatus::Finished);
}

void PrimaryBannerAd::HandleOnAdFailedToLoad_max(std::string message) {
    (void)message;
    isLoadFailed_max = true;
    isLoading_max = false;
    AdFinishDelegate request = adDelegate_max.Take();
    Clean();
    if (request) request(AdFinishStatus::Failed);
}

void PrimaryBannerAd::HandleOnAdClosed_max() {
    adDelegate_max.Forget();
}

}  // namespace game
