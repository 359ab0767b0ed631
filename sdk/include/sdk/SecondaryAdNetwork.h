#pragma once
// Stand-in for the secondary ad network SDK: start-up with a game id and test mode, one banner
// with its placement and position, and full-screen placements that are loaded, asked whether
// they are ready and shown, reported to every registered listener. Loads asked for before
// start-up has finished wait for it. Which placements are rewarded comes from the settings
// (the network's dashboard); the rest behave as interstitials.
// Everything it reports arrives through the main-thread queue. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/AdDice.h"
#include "sdk/AdScreen.h"
#include "sdk/PrimaryAdTypes.h"
#include "sdk/SecondaryListener.h"

namespace sdk {

class AdScreen;
class SdkScheduler;

enum class BannerPosition { BottomCenter, TopCenter };

class SecondaryAdNetwork {
public:
    SecondaryAdNetwork(SdkScheduler& scheduler, AdScreen& screen, const SdkSettings& settings);
    ~SecondaryAdNetwork();

    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return m_initialized; }
    const std::string& GameId() const { return m_gameId; }
    bool IsTestMode() const { return m_testMode; }

    // A listener stays registered once however often it is added; it must remove itself
    // before it dies.
    void AddListener(SecondaryListener* listener);
    void RemoveListener(SecondaryListener* listener);
    bool HasListener(const SecondaryListener* listener) const;

    void Load(const std::string& placementId);
    bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId);

    void BannerSetPosition(BannerPosition position) { m_bannerPosition = position; }
    // Loads the placement's banner if there is none, then shows it.
    void BannerShow(const std::string& placementId);
    // Shows the existing banner again.
    void BannerShow();
    void BannerHide(bool destroy);
    BannerState Banner() const;
    // The same into `out`, reusing its strings' storage.
    void ReadBanner(BannerState& out) const;

private:
    struct Placement {
        bool ready = false;
        bool loading = false;
        unsigned generation = 0;
    };
    AdDice& DiceFor(const std::string& placementId);
    AdFormat FormatOf(const std::string& placementId) const;
    void StartLoad(const std::string& placementId);
    template <class F>
    void Deliver(F fn);
    template <class F>
    void DeliverAfter(double seconds, F fn);
    template <class F>
    void Notify(F fn);

    SdkScheduler& m_scheduler;
    AdScreen& m_screen;
    double m_initLatency;
    std::vector<std::string> m_rewardedPlacements;
    AdDice m_bannerDice;
    AdDice m_interstitialDice;
    AdDice m_rewardedDice;
    bool m_initialized = false;
    bool m_initializing = false;
    std::string m_gameId;
    bool m_testMode = false;
    std::vector<SecondaryListener*> m_listeners;
    std::map<std::string, Placement> m_placements;
    std::vector<std::string> m_loadsBeforeInit;
    // The one banner
    std::string m_bannerPlacement;
    BannerPosition m_bannerPosition = BannerPosition::BottomCenter;
    bool m_bannerExists = false;
    bool m_bannerLoaded = false;
    bool m_bannerVisible = false;
    unsigned m_bannerGeneration = 0;
    std::shared_ptr<SecondaryAdNetwork*> m_self;
};

}  // namespace sdk
