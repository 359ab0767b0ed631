#pragma once
// The secondary network's banner: shown at the bottom centre once the network has started,
// waiting for it in a timed routine on the host component.

#include <string>

#include "ads/IAdModel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}
namespace sdk {
class SecondaryAdNetwork;
}

namespace game {

class SdkParameters;

class SecondaryBannerAd : public IAdModel {
public:
    static constexpr float kInitPollSeconds = 0.5f;

    SecondaryBannerAd(sdk::SecondaryAdNetwork& network, const SdkParameters& parameters,
                      engine::Component& host);

    void LoadAd() override {}
    void DestoryAd() override;
    // Answers Finished at once; the banner itself appears once the network is ready.
    void ShowAd(AdFinishDelegate addelegate) override;
    void Show();
    void Hide();

    engine::Routine ShowBannerWhenInitialized();

private:
    sdk::SecondaryAdNetwork& m_network;
    std::string m_placementId;
    engine::Ref<engine::Component> host;
    engine::RoutineHandle m_waiting;
};

}  // namespace game
