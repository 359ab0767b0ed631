#pragma once
// A primary-network interstitial: loaded, shown once, closed.

#include "sdk/PrimaryFullScreenAd.h"

namespace sdk {

class InterstitialAd : public PrimaryFullScreenAd {
public:
    // Made by PrimaryAdNetwork::CreateInterstitial; the network outlives its ad objects.
    InterstitialAd(PrimaryAdNetwork& network, std::string unitId);

    // Raised when a show cannot start.
    engine::Event<std::string> OnAdFailedToShow;

protected:
    AdDice& Dice() override;
    void ShowFailed(const std::string& message) override;
    void Ended(AdEnding ending) override;
};

}  // namespace sdk
