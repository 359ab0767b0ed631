/*
 * Runs one ad network on the scheduler: a placement is loaded, shown once and must then be loaded
 * again, while a single banner has its own load and visibility. Loads asked for before
 * initialization wait in a list; showing an ad that early reports a failure. Dice built from the
 * settings decide which loads fill and which shows fail. Results reach the listeners through
 * callbacks given to the scheduler, and these hold only a weak pointer, so they do nothing once
 * the network is gone.
 */
#include "sdk/SecondaryAdNetwork.h"

#include <algorithm>
#include <utility>

#include "sdk/AdScreen.h"
#include "sdk/SdkScheduler.h"

namespace sdk {

// Each format gets its own seed, 75, 76 and 77 for a seed of 2, so banner loads don't disturb the
// draws for the other formats. m_self holds the address of this object; when the network is
// destroyed it goes too, and every weak pointer taken from it expires.
SecondaryAdNetwork::SecondaryAdNetwork(SdkScheduler& scheduler, AdScreen& screen, const SdkSettings& settings)
    : m_scheduler(scheduler),
      m_screen(screen),
      m_initLatency(settings.secondaryInitLatency),
      m_rewardedPlacements(settings.secondaryRewardedPlacements),
      m_bannerDice(settings.secondaryBanner, settings.seed * 37 + 1),
      m_interstitialDice(settings.secondaryInterstitial, settings.seed * 37 + 2),
      m_rewardedDice(settings.secondaryRewarded, settings.seed * 37 + 3),
      m_self(std::make_shared<SecondaryAdNetwork*>(this)) {}

SecondaryAdNetwork::~SecondaryAdNetwork() = default;

// fn receives the live network as its argument. Callbacks should use that instead of capturing
// "this", which could dangle by the time they run.
template <class F>
void SecondaryAdNetwork::Deliver(F fn) {
    std::weak_ptr<SecondaryAdNetwork*> weak = m_self;
    m_scheduler.PostNow([weak, fn = std::move(fn)]() mutable {
        if (auto self = weak.lock()) fn(**self);
    });
}

template <class F>
void SecondaryAdNetwork::DeliverAfter(double seconds, F fn) {
    std::weak_ptr<SecondaryAdNetwork*> weak = m_self;
    m_scheduler.After(seconds, [weak, fn = std::move(fn)]() mutable {
        if (auto self = weak.lock()) fn(**self);
    });
}

// Calls every listener registered now that is still registered when its turn comes.
template <class F>
void SecondaryAdNetwork::Notify(F fn) {
    // Listeners may add or remove listeners while being called, which would invalidate a loop over
    // m_listeners itself. If A removes B, B is skipped; one added meanwhile waits for the next
    // event.
    const std::vector<SecondaryListener*> snapshot = m_listeners;
    for (SecondaryListener* l : snapshot)
        if (HasListener(l)) fn(*l);
}

void SecondaryAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    // A second call is ignored, even with another gameId or testMode.
    if (m_initialized || m_initializing) return;
    m_initializing = true;
    m_gameId = gameId;
    m_testMode = testMode;
    DeliverAfter(m_initLatency, [](SecondaryAdNetwork& self) {
        self.m_initializing = false;
        self.m_initialized = true;
        // Waiting loads start in the order they were first asked for, and their latency counts
        // from here: with 1 s to initialize and 2 s to load, the answer comes after 3 s.
        auto waiting = std::move(self.m_loadsBeforeInit);
        self.m_loadsBeforeInit.clear();
        for (const auto& placement : waiting) self.StartLoad(placement);
    });
}

void SecondaryAdNetwork::AddListener(SecondaryListener* listener) {
    // Refusing duplicates means a listener hears each notification once, however often it was
    // added.
    if (listener && !HasListener(listener)) m_listeners.push_back(listener);
}

void SecondaryAdNetwork::RemoveListener(SecondaryListener* listener) {
    std::erase(m_listeners, listener);
}

bool SecondaryAdNetwork::HasListener(const SecondaryListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

// A placement that isn't listed as rewarded counts as an interstitial; there is no error for an
// unknown name.
AdFormat SecondaryAdNetwork::FormatOf(const std::string& placementId) const {
    const bool rewarded = std::find(m_rewardedPlacements.begin(), m_rewardedPlacements.end(), placementId) !=
                          m_rewardedPlacements.end();
    return rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
}

// Placements of one format share one set of dice, so loading two interstitials draws twice from
// the same sequence.
AdDice& SecondaryAdNetwork::DiceFor(const std::string& placementId) {
    return FormatOf(placementId) == AdFormat::Rewarded ? m_rewardedDice : m_interstitialDice;
}

void SecondaryAdNetwork::Load(const std::string& placementId) {
    if (placementId.empty()) return;
    if (!m_initialized) {
        if (std::find(m_loadsBeforeInit.begin(), m_loadsBeforeInit.end(), placementId) ==
            m_loadsBeforeInit.end())
            m_loadsBeforeInit.push_back(placementId);
        return;
    }
    StartLoad(placementId);
}

void SecondaryAdNetwork::StartLoad(const std::string& placementId) {
    Placement& p = m_placements[placementId];
    if (p.ready) {
        // Already filled: the network says so again.
        Deliver([placementId](SecondaryAdNetwork& self) {
            self.Notify([&](SecondaryListener& l) { l.OnAdsReady(placementId); });
        });
        return;
    }
    // A repeated request gets the answer of the load in flight and draws no new result.
    if (p.loading) return;
    p.loading = true;
    const unsigned generation = ++p.generation;
    AdDice& dice = DiceFor(placementId);
    // Drawn when the load starts, not when its latency ends, so the order of requests decides
    // which one gets which result.
    const bool fills = dice.NextLoadFills();
    const std::string message = dice.Behaviour().failMessage;
    DeliverAfter(
        dice.Behaviour().loadLatency, [placementId, generation, fills, message](SecondaryAdNetwork& self) {
            Placement& q = self.m_placements[placementId];
            if (q.generation != generation) return;
            // The state is settled before listeners are called, so one of them can call Show or
            // Load straight from OnAdsReady or OnAdsError.
            q.loading = false;
            q.ready = fills;
            if (fills)
                self.Notify([&](SecondaryListener& l) { l.OnAdsReady(placementId); });
            else
                self.Notify([&](SecondaryListener& l) { l.OnAdsError(placementId + ": " + message); });
        });
}

// Uses find so that asking about an unknown placement doesn't create an entry.
bool SecondaryAdNetwork::IsReady(const std::string& placementId) const {
    auto it = m_placements.find(placementId);
    return m_initialized && it != m_placements.end() && it->second.ready;
}

void SecondaryAdNetwork::Show(const std::string& placementId) {
    auto fail = [this, placementId](const std::string& message) {
        Deliver([placementId, message](SecondaryAdNetwork& self) {
            // All listeners hear the error before any hears the finish, which always carries
            // Failed.
            self.Notify([&](SecondaryListener& l) { l.OnAdsError(message); });
            self.Notify([&](SecondaryListener& l) { l.OnAdsFinish(placementId, ShowResult::Failed); });
        });
    };
    if (!IsReady(placementId)) {
        fail("Placement " + placementId + " is not ready");
        return;
    }
    Placement& p = m_placements[placementId];
    AdDice& dice = DiceFor(placementId);
    // Cleared ahead of the failure checks, so a show that fails or finds the screen busy uses up
    // the fill too.
    p.ready = false;  // a filled placement is shown once, then loaded again
    if (dice.NextShowFails()) {
        fail("Placement " + placementId + " failed to show");
        return;
    }
    const bool duplicate = dice.Behaviour().duplicateClosed;
    std::weak_ptr<SecondaryAdNetwork*> weak = m_self;
    const bool shown = m_screen.Present(
        "secondary", FormatOf(placementId), placementId, dice.Behaviour(),
        [weak, placementId, duplicate](AdEnding ending) {
            // The ad may end after the network is destroyed; then nobody is told.
            auto self = weak.lock();
            if (!self) return;
            const ShowResult result =
                ending == AdEnding::Completed ? ShowResult::Finished : ShowResult::Skipped;
            // With duplicateClosed set, the same result is delivered twice, as two separate
            // callbacks.
            for (int i = 0; i < (duplicate ? 2 : 1); ++i) {
                (*self)->Deliver([placementId, result](SecondaryAdNetwork& net) {
                    net.Notify([&](SecondaryListener& l) { l.OnAdsFinish(placementId, result); });
                });
            }
        });
    if (!shown) {
        fail("Another ad is already on screen");
        return;
    }
    Deliver([placementId](SecondaryAdNetwork& self) {
        self.Notify([&](SecondaryListener& l) { l.OnAdsStart(placementId); });
    });
}

void SecondaryAdNetwork::BannerShow(const std::string& placementId) {
    if (!m_initialized) {
        Deliver([](SecondaryAdNetwork& self) {
            self.Notify([](SecondaryListener& l) { l.OnAdsError("Banner asked for before start-up"); });
        });
        return;
    }
    // Asking again for the current banner only makes it visible; a load in progress goes on and no
    // new one starts.
    if (m_bannerExists && m_bannerPlacement == placementId) {
        m_bannerVisible = true;
        return;
    }
    m_bannerExists = true;
    m_bannerLoaded = false;
    m_bannerVisible = true;
    m_bannerPlacement = placementId;
    // Marks older loads as stale. Showing A takes number 1 and then B number 2, so A's late result
    // no longer matches and is dropped.
    const unsigned generation = ++m_bannerGeneration;
    const bool fills = m_bannerDice.NextLoadFills();
    const std::string message = m_bannerDice.Behaviour().failMessage;
    DeliverAfter(m_bannerDice.Behaviour().loadLatency,
                 [generation, fills, message](SecondaryAdNetwork& self) {
                     if (generation != self.m_bannerGeneration || !self.m_bannerExists) return;
                     if (fills) {
                         self.m_bannerLoaded = true;
                         return;
                     }
                     self.m_bannerExists = false;
                     self.m_bannerVisible = false;
                     self.Notify([&](SecondaryListener& l) {
                         l.OnAdsError("Banner " + self.m_bannerPlacement + ": " + message);
                     });
                 });
}

// Does nothing once the banner has failed to load or been destroyed.
void SecondaryAdNetwork::BannerShow() {
    if (m_bannerExists) m_bannerVisible = true;
}

void SecondaryAdNetwork::BannerHide(bool destroy) {
    m_bannerVisible = false;
    // A plain hide lets a running load finish unseen, ready for BannerShow(). Destroying also
    // raises the generation, so that the load's result is ignored.
    if (!destroy) return;
    m_bannerExists = false;
    m_bannerLoaded = false;
    ++m_bannerGeneration;
}

BannerState SecondaryAdNetwork::Banner() const {
    BannerState s;
    ReadBanner(s);
    return s;
}

// The unit keeps the last placement asked for, even after a failure or a destroy; SdkSuite then
// still lists the banner, as neither loaded nor visible.
void SecondaryAdNetwork::ReadBanner(BannerState& s) const {
    s.network = "secondary";
    s.unit = m_bannerPlacement;
    s.width = 320;
    s.height = 50;
    s.bottom = m_bannerPosition == BannerPosition::BottomCenter;
    s.loaded = m_bannerExists && m_bannerLoaded;
    s.visible = s.loaded && m_bannerVisible;
}

}  // namespace sdk
