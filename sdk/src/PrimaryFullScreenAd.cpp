/*
 * Runs the load, show and end cycle shared by interstitial and rewarded ads. LoadAd draws an
 * outcome and delivers it after a delay; Show hands a loaded ad to the ad screen, whose callback
 * leads to Ended in the derived class. The derived class also supplies the dice and the failure
 * report. Objects must be owned by a shared_ptr, because delayed work reaches them through weak
 * references.
 */
#include "sdk/PrimaryFullScreenAd.h"

#include <utility>

#include "sdk/AdDice.h"
#include "sdk/PrimaryAdNetwork.h"
#include "sdk/SdkScheduler.h"

namespace sdk {

PrimaryFullScreenAd::PrimaryFullScreenAd(PrimaryAdNetwork& network, std::string unitId, AdFormat format)
    : m_network(network), m_unitId(std::move(unitId)), m_format(format) {}

void PrimaryFullScreenAd::PostToMain(std::function<void()> work) {
    m_network.Scheduler().PostNow(std::move(work));
}

void PrimaryFullScreenAd::LoadAd(const AdRequest& request) {
    (void)request;
    if (m_destroyed || m_showing) return;
    // Makes any load still pending stale, so two quick requests produce one result, that of the
    // second.
    const unsigned generation = ++m_loadGeneration;
    // An ad that was already loaded is given up at once, so Show fails until the new load has
    // filled.
    m_loaded = false;
    AdDice& dice = Dice();
    const bool fills = dice.NextLoadFills();
    const std::string message = dice.Behaviour().failMessage;
    std::weak_ptr<PrimaryFullScreenAd> weak = weak_from_this();
    m_network.Scheduler().After(dice.Behaviour().loadLatency, [weak, generation, fills, message] {
        auto self = weak.lock();
        if (!self || self->m_destroyed || generation != self->m_loadGeneration) return;
        if (fills) {
            self->m_loaded = true;
            self->OnAdLoaded();
        } else {
            self->OnAdFailedToLoad(message);
        }
    });
}

void PrimaryFullScreenAd::Show() {
    if (m_destroyed || m_showing) return;
    if (!m_loaded) {
        ShowFailed("The ad is not ready to be shown.");
        return;
    }
    // Drawn only for a loaded ad, so calling Show too early does not use up an entry of the
    // show-failure script. A drawn failure does use up the loaded ad.
    if (Dice().NextShowFails()) {
        m_loaded = false;
        ShowFailed("The ad failed to show.");
        return;
    }
    std::weak_ptr<PrimaryFullScreenAd> weak = weak_from_this();
    const bool shown = m_network.Screen().Present("primary", m_format, m_unitId, Dice().Behaviour(),
                                                  [weak](AdEnding ending) {
                                                      auto self = weak.lock();
                                                      if (!self) return;
                                                      // Cleared even for a destroyed ad, but only a live
                                                      // one goes on to raise its closing events.
                                                      self->m_showing = false;
                                                      if (!self->m_destroyed) self->Ended(ending);
                                                  });
    // The ad stays loaded here, so Show can be tried again once the screen is free.
    if (!shown) {
        ShowFailed("Another ad is already on screen.");
        return;
    }
    m_loaded = false;  // an ad object is shown once
    // Setting this after Present is sound because Present only stores the callback; even a
    // zero-length ad ends in a later queue drain.
    m_showing = true;
}

void PrimaryFullScreenAd::Destroy() {
    // An ad already on screen stays there until it ends; this only stops it from reporting that
    // end through Ended.
    m_destroyed = true;
    m_loaded = false;
}

void PrimaryFullScreenAd::RaiseClosed(bool twice) {
    Deliver([](PrimaryFullScreenAd& self) { self.OnAdClosed(); });
    if (twice) Deliver([](PrimaryFullScreenAd& self) { self.OnAdClosed(); });
}

}  // namespace sdk
