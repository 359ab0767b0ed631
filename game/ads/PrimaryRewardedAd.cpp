/*
 * Keeps one rewarded ad loaded ahead and gives each held request a single status. An earned reward
 * answers Finished, a close with no reward before it answers Skipped, and a failed load or show
 * answers Failed. Every one of these except the failed load goes straight on to load a
 * replacement.
 */
#include "ads/PrimaryRewardedAd.h"

#include "ads/SdkParameters.h"
#include "engine/core/Log.h"
#include "sdk/PrimaryAdNetwork.h"
#include "sdk/RewardedAd.h"

namespace game {

PrimaryRewardedAd::PrimaryRewardedAd(sdk::PrimaryAdNetwork& network, const SdkParameters& parameters)
    : m_network(network), m_unitId(parameters.ReeardedAndroidUnitId) {}

PrimaryRewardedAd::~PrimaryRewardedAd() = default;

void PrimaryRewardedAd::LoadAd() {
    if (isLoading) return;
    isLoadFailed = false;
    isLoading = true;
    // A reward arrives while the old ad may still be on screen, and LoadAd then runs from inside
    // that ad's event. Holding the object here keeps it alive through the event and until the next
    // replacement.
    m_previous = std::move(rewardedAd);
    rewardedAd = m_network.CreateRewardedAd(m_unitId);
    const sdk::RewardedAd* sender = rewardedAd.get();
    // Tells whether an event comes from the ad now in use. The handlers copy this check, and it
    // compares addresses without touching the ad behind the captured pointer.
    auto current = [this, sender] { return sender == rewardedAd.get(); };
    rewardedAd->OnAdLoaded += engine::Delegate<void()>::FromCallable([this, current] {
        if (current()) HandleRewardedAdLoaded();
    });
    rewardedAd->OnAdFailedToLoad +=
        engine::Delegate<void(std::string)>::FromCallable([this, current](std::string message) {
            if (current()) HandleRewardedAdFailedToLoad(std::move(message));
        });
    rewardedAd->OnAdFailedToShow +=
        engine::Delegate<void(std::string)>::FromCallable([this, current](std::string message) {
            if (current()) HandleRewardedAdFailedToShow(std::move(message));
        });
    rewardedAd->OnAdClosed += engine::Delegate<void()>::FromCallable([this, current] {
        // After a reward the ad has already been replaced, so its close fails this check and is
        // only logged; the caller keeps its Finished and gets no Skipped.
        if (current())
            HandleRewardedAdClosed();
        else
            engine::Log::Error(" AdFinishStatus.Skipped :");
    });
    rewardedAd->OnUserEarnedReward +=
        engine::Delegate<void(sdk::Reward)>::FromCallable([this, current](sdk::Reward reward) {
            if (current()) HandleUserEarnedReward(std::move(reward));
        });
    rewardedAd->LoadAd(sdk::AdRequest{});
}

void PrimaryRewardedAd::ShowAd(AdFinishDelegate addelegate) {
    adDelegate.Hold(std::move(addelegate));
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    // An ad that is neither loaded nor failed leaves the request held, and HandleRewardedAdLoaded
    // shows the ad when it arrives.
    if (rewardedAd && !isLoadFailed) return;  // the running load answers it
    adDelegate.Answer(AdFinishStatus::Failed);
    LoadAd();
}

bool PrimaryRewardedAd::Withdraw(const AdFinishDelegate& addelegate) {
    // Refuses only when the ad on screen belongs to this very request, since its status is still
    // to come.
    if (rewardedAd && rewardedAd->IsShowing() && adDelegate.IsHeld(addelegate)) return false;
    adDelegate.ForgetIf(addelegate);
    return true;
}

void PrimaryRewardedAd::HandleRewardedAdLoaded() {
    isLoading = false;
    if (adDelegate.IsPending()) rewardedAd->Show();
}

void PrimaryRewardedAd::HandleRewardedAdFailedToLoad(std::string message) {
    isLoadFailed = true;
    isLoading = false;
    engine::Log::InfoF("Load RewardedAd Is Failed: {}", message);
    adDelegate.Answer(AdFinishStatus::Failed);
}

void PrimaryRewardedAd::HandleRewardedAdFailedToShow(std::string message) {
    (void)message;
    // The answer goes out before the reload, and Answer empties the slot first. A new request made
    // inside the callback is therefore held separately and not wiped.
    adDelegate.Answer(AdFinishStatus::Failed);
    LoadAd();
}

void PrimaryRewardedAd::HandleUserEarnedReward(sdk::Reward reward) {
    (void)reward;
    engine::Log::Error(" AdFinishStatus.Finished :");
    adDelegate.Answer(AdFinishStatus::Finished);
    // Replacing the ad here, and not at its close, is what turns the later close event into a late
    // one.
    LoadAd();
}

void PrimaryRewardedAd::HandleRewardedAdClosed() {
    engine::Log::Error(" AdFinishStatus.Skipped :");
    // Reached only while this ad is still the current one, which means no reward event has
    // replaced it.
    adDelegate.Answer(AdFinishStatus::Skipped);
    LoadAd();
}

}  // namespace game
