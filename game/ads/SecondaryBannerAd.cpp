/*
 * Shows the secondary network's banner through a polling routine on a host component. ShowAd hides
 * the current banner, starts the routine and answers the caller without waiting for it. The
 * m_waiting handle ties the two together, letting a new request replace a routine that is still
 * polling.
 */
#include "ads/SecondaryBannerAd.h"

#include "ads/SdkParameters.h"
#include "engine/core/Component.h"
#include "sdk/SecondaryAdNetwork.h"

namespace game {

SecondaryBannerAd::SecondaryBannerAd(sdk::SecondaryAdNetwork& network, const SdkParameters& parameters,
                                     engine::Component& hostComponent)
    : m_network(network), m_placementId(parameters.SecondaryAndroidBannerId), host(hostComponent) {}

void SecondaryBannerAd::ShowAd(AdFinishDelegate addelegate) {
    m_network.BannerHide(true);
    // With the host gone no routine starts, but the caller is still answered below.
    if (engine::Component* h = host.Get()) {
        // One waiting routine is enough however often the banner is asked for.
        if (m_waiting) h->StopRoutine(m_waiting);
        m_waiting = h->StartRoutine(ShowBannerWhenInitialized());
    }
    if (addelegate) addelegate(AdFinishStatus::Finished);
}

engine::Routine SecondaryBannerAd::ShowBannerWhenInitialized() {
    while (!m_network.IsInitialized()) co_await engine::WaitForSeconds{kInitPollSeconds};
    m_network.BannerSetPosition(sdk::BannerPosition::BottomCenter);
    m_network.BannerShow(m_placementId);
    // Clears the handle so that a later ShowAd does not try to stop a finished routine.
    m_waiting = {};
}

void SecondaryBannerAd::Show() {
    m_network.BannerShow();
}

void SecondaryBannerAd::Hide() {
    m_network.BannerHide(false);
}

void SecondaryBannerAd::DestoryAd() {
    m_network.BannerHide(true);
}

}  // namespace game
