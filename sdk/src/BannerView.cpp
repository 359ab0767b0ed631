/*
 * Simulates one banner of the primary network: a load outcome is drawn at once and delivered later
 * through the scheduler, while show, hide and destroy just change flags. Delayed work holds a weak
 * reference, so the view must be owned by a shared_ptr for its events to arrive. Destroy is final,
 * since the other state-changing methods check for it.
 */
#include "sdk/BannerView.h"

#include <utility>

#include "sdk/PrimaryAdNetwork.h"
#include "sdk/SdkScheduler.h"

namespace sdk {

BannerView::BannerView(PrimaryAdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : m_network(network), m_unitId(std::move(unitId)), m_size(size), m_position(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    (void)request;
    if (m_destroyed) return;
    // Only the newest load may report. If a second LoadAd raises the counter to 2 while the first
    // is pending, the first result still carries 1 and is discarded.
    const unsigned generation = ++m_loadGeneration;
    AdDice& dice = m_network.BannerDice();
    // Drawn at request time, so scripted outcomes are used up in the order of the requests, even
    // by a load that is later superseded.
    const bool fills = dice.NextLoadFills();
    const std::string message = dice.Behaviour().failMessage;
    std::weak_ptr<BannerView> weak = weak_from_this();
    m_network.Scheduler().After(dice.Behaviour().loadLatency, [weak, generation, fills, message] {
        auto self = weak.lock();
        if (!self || self->m_destroyed || generation != self->m_loadGeneration) return;
        if (fills) {
            self->m_loaded = true;
            self->OnAdLoaded();
        } else {
            // A failed reload also takes away the banner loaded earlier, which had stayed loaded
            // while the request was pending.
            self->m_loaded = false;
            self->OnAdFailedToLoad(message);
        }
    });
}

void BannerView::Show() {
    if (!m_destroyed) m_hidden = false;
}

void BannerView::Hide() {
    if (!m_destroyed) m_hidden = true;
}

void BannerView::Destroy() {
    m_destroyed = true;
    m_loaded = false;
}

void BannerView::ClickAndReturn() {
    if (!IsVisible()) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    m_network.Scheduler().PostNow([weak] {
        // Visibility was checked at the click; destruction is checked again here because the view
        // may be destroyed before the queue is drained.
        if (auto self = weak.lock(); self && !self->m_destroyed) self->OnAdClosed();
    });
}

BannerState BannerView::State() const {
    BannerState s;
    ReadState(s);
    return s;
}

void BannerView::ReadState(BannerState& s) const {
    s.network = "primary";
    s.unit = m_unitId;
    s.width = m_size.width;
    s.height = m_size.height;
    s.bottom = m_position == AdPosition::Bottom;
    s.loaded = m_loaded;
    s.visible = IsVisible();
}

}  // namespace sdk
