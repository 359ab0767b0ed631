#include "ads/AdBanner.h"

#include "ads/AdServices.h"
#include "engine/core/Log.h"
#include "sdk/SdkSuite.h"

namespace game {

void AdBanner::Awake() {
    const AdServices s = AdServices::Find(GetEngine(), "AdBanner");
    if (!s.IsComplete()) return;
    primaryAd = std::make_unique<PrimaryBannerAd>(s.sdks->Primary(), *s.parameters);
    secondaryAd = std::make_unique<SecondaryBannerAd>(s.sdks->Secondary(), *s.parameters, *this);
}

void AdBanner::Start() {
    RefreshAd(false);
}

AdFinishDelegate AdBanner::FallbackToSecondary() {
    return AdFinishDelegate::FromCallable(
        [this](AdFinishStatus status) {
            if (status == AdFinishStatus::Failed) secondaryAd->ShowAd(AdFinishDelegate{});
        },
        this);
}

void AdBanner::RefreshAd(bool showMax) {
    if (!primaryAd) return;
    secondaryAd->DestoryAd();
    if (showMax) {
        const bool largeLoading = primaryAd->IsLoadingMax();
        primaryAd->HideAd(false);
        if (largeLoading) {
            Show(true);
            return;
        }
        primaryAd->ShowAdMax(FallbackToSecondary());
        return;
    }
    primaryAd->HideAd(true);
    // A standard banner still on its way was hidden when the window opened, and a new request
    // is dropped while it loads: show that one, so it appears when it lands.
    if (primaryAd->IsLoading()) primaryAd->ShowAd(false);
    primaryAd->ShowAd(FallbackToSecondary());
    if (primaryAd->IsLoadingMax()) Hide(true);
}

void AdBanner::Show(bool isMax) {
    engine::Log::Info("显示Banner");
    if (!primaryAd) return;
    primaryAd->ShowAd(isMax);
    secondaryAd->Show();
}

void AdBanner::Hide(bool isMax) {
    engine::Log::Info("隐藏Banner");
    if (!primaryAd) return;
    primaryAd->HideAd(isMax);
    secondaryAd->Hide();
}

}  // namespace game
