#pragma once
// A primary-network banner view. Once loaded, the network displays it by itself unless it has
// been hidden. Events are raised on the main thread, from the main-thread queue.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/PrimaryAdTypes.h"

namespace sdk {

class PrimaryAdNetwork;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // Made by PrimaryAdNetwork::CreateBannerView; the network outlives its views.
    BannerView(PrimaryAdNetwork& network, std::string unitId, AdSize size, AdPosition position);

    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;
    engine::Event<> OnAdClosed;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    // Overlay: the player taps the banner, visits its page and comes back (closed follows).
    void ClickAndReturn();

    bool IsLoaded() const { return m_loaded; }
    bool IsVisible() const { return m_loaded && !m_hidden && !m_destroyed; }
    bool IsDestroyed() const { return m_destroyed; }
    const std::string& UnitId() const { return m_unitId; }
    AdSize Size() const { return m_size; }
    AdPosition Position() const { return m_position; }
    BannerState State() const;
    // The same into `out`, reusing its strings' storage (read every frame by the overlay).
    void ReadState(BannerState& out) const;

private:
    PrimaryAdNetwork& m_network;
    std::string m_unitId;
    AdSize m_size;
    AdPosition m_position;
    bool m_loaded = false;
    bool m_hidden = false;
    bool m_destroyed = false;
    unsigned m_loadGeneration = 0;
};

}  // namespace sdk
