#pragma once
// What the primary network's interstitial and rewarded ad objects share: one load at a time
// (a new load supersedes the running one), loaded until shown once, closed when the player
// ends it. Events are raised on the main thread, from the main-thread queue.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdScreen.h"
#include "sdk/PrimaryAdTypes.h"

namespace sdk {

class AdDice;
class PrimaryAdNetwork;

class PrimaryFullScreenAd : public std::enable_shared_from_this<PrimaryFullScreenAd> {
public:
    virtual ~PrimaryFullScreenAd() = default;

    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;
    engine::Event<> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return m_loaded && !m_destroyed; }
    void Show();
    void Destroy();
    bool IsShowing() const { return m_showing; }
    const std::string& UnitId() const { return m_unitId; }

protected:
    PrimaryFullScreenAd(PrimaryAdNetwork& network, std::string unitId, AdFormat format);

    virtual AdDice& Dice() = 0;
    // The show could not start (not loaded, scripted failure, screen busy).
    virtual void ShowFailed(const std::string& message) = 0;
    // Raises the ending's events, already on the main thread.
    virtual void Ended(AdEnding ending) = 0;

    // Runs fn on the main thread in the next drain, if this object still exists then.
    template <class F>
    void Deliver(F fn) {
        std::weak_ptr<PrimaryFullScreenAd> weak = weak_from_this();
        PostToMain([weak, fn = std::move(fn)] {
            if (auto self = weak.lock(); self && !self->m_destroyed) fn(*self);
        });
    }
    void PostToMain(std::function<void()> work);
    void RaiseClosed(bool twice);

    PrimaryAdNetwork& m_network;

private:
    std::string m_unitId;
    AdFormat m_format;
    bool m_loaded = false;
    bool m_showing = false;
    bool m_destroyed = false;
    unsigned m_loadGeneration = 0;
};

}  // namespace sdk
