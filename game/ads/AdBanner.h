#pragma once
// The banner facade, a component of the entry object: the standard banner, or the large one
// while a window is open, from the primary network, with the secondary network's banner when
// the primary fails to load.

#include <memory>

#include "ads/PrimaryBannerAd.h"
#include "ads/SecondaryBannerAd.h"
#include "engine/core/Component.h"

namespace game {

class AdBanner : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void RefreshAd(bool showMax);
    void Show(bool isMax);
    void Hide(bool isMax);

    PrimaryBannerAd* Primary() const { return primaryAd.get(); }
    SecondaryBannerAd* Secondary() const { return secondaryAd.get(); }

private:
    AdFinishDelegate FallbackToSecondary();

    std::unique_ptr<PrimaryBannerAd> primaryAd;
    std::unique_ptr<SecondaryBannerAd> secondaryAd;
};

}  // namespace game
