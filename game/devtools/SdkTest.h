#pragma once
// The ad test panel: three big buttons over whatever the scene shows, driving the banner,
// interstitial and rewarded facades of its own object. It adds the interstitial and rewarded
// facades itself; the banner facade must already be on the object.

#include "ads/AdFinishStatus.h"
#include "engine/core/Component.h"

namespace game {

class SdkTest : public engine::Component {
public:
    static constexpr float kFontSize = 30.0f;
    static constexpr float kButtonHeight = 120.0f;

    void Awake() override;
    void OnGUI() override;

private:
    void InterstitialFinished(AdFinishStatus status);
    void RewardedFinished(AdFinishStatus status);

    // Made once, reused for every press.
    AdFinishDelegate m_interstitialDone;
    AdFinishDelegate m_rewardedDone;
};

}  // namespace game
