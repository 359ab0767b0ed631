#pragma once
// The device screen as the full-screen ads see it: at most one interstitial or rewarded ad is on
// it at a time. It keeps what a drawing overlay needs (which ad is up, how long it has run, the
// rewarded countdown) and takes the overlay's two actions (close, watch-complete). Without an
// overlay the scripted player of the ad's behaviour ends it by itself after `watchSeconds`.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/SdkSettings.h"

namespace sdk {

class SdkScheduler;

enum class AdFormat { Banner, Interstitial, Rewarded };

// How a shown ad ended, from the player's side.
enum class AdEnding { Completed, Skipped, ClosedEarly };

struct ShowingAd {
    uint64_t id = 0;
    std::string network;  // "primary" or "secondary"
    AdFormat format = AdFormat::Interstitial;
    std::string unit;        // unit or placement identifier
    double shownAt = 0.0;    // scheduler seconds
    double duration = 0.0;   // seconds until it counts as watched
    double elapsed = 0.0;    // seconds on screen so far
    double remaining = 0.0;  // countdown to the end (the reward, for rewarded ads)
};

class AdScreen {
public:
    using EndFn = std::function<void(AdEnding)>;

    explicit AdScreen(SdkScheduler& scheduler);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    // Puts an ad on screen; false when another one is already up. `end` runs once, when the
    // player (scripted or through the overlay) ends it.
    bool Present(std::string network, AdFormat format, std::string unit, const AdBehaviour& behaviour,
                 EndFn end);

    bool IsShowing() const { return m_current.has_value(); }
    std::optional<ShowingAd> Showing() const;

    // Overlay actions; false when no ad is up. Close counts as completed once the countdown has
    // run out, else as closed early (a rewarded ad then pays nothing).
    bool Close();
    bool WatchComplete();
    bool Skip();

private:
    struct Current {
        ShowingAd info;
        EndFn end;
    };
    void End(uint64_t id, AdEnding ending);

    SdkScheduler& m_scheduler;
    std::optional<Current> m_current;
    uint64_t m_nextId = 1;
    std::shared_ptr<AdScreen*> m_self;  // weak handle for scheduled endings
};

}  // namespace sdk
