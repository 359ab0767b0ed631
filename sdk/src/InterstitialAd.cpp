/*
 * Supplies the interstitial's side of the shared full-screen flow: which dice it draws from, how a
 * failed show is reported, and a close event without any reward.
 */
#include "sdk/InterstitialAd.h"

#include "sdk/AdDice.h"
#include "sdk/PrimaryAdNetwork.h"

namespace sdk {

InterstitialAd::InterstitialAd(PrimaryAdNetwork& network, std::string unitId)
    : PrimaryFullScreenAd(network, std::move(unitId), AdFormat::Interstitial) {}

AdDice& InterstitialAd::Dice() {
    return m_network.InterstitialDice();
}

void InterstitialAd::ShowFailed(const std::string& message) {
    // The base type is what Deliver passes on, so the cast is needed to reach this class's own
    // event; it holds because the work is delivered for this same object.
    Deliver([message](PrimaryFullScreenAd& self) {
        static_cast<InterstitialAd&>(self).OnAdFailedToShow(message);
    });
}

void InterstitialAd::Ended(AdEnding ending) {
    (void)ending;  // an interstitial closes the same way however it was watched
    RaiseClosed(Dice().Behaviour().duplicateClosed);
}

}  // namespace sdk
