/*
 * Holds the one full-screen ad that can be on screen and makes sure its presenter hears a single
 * ending. Present stores the ad with its callback and, unless the player choice is Wait, schedules
 * a scripted ending. Close, WatchComplete, Skip and that scheduled work all go through End, which
 * acts only when the id matches the current ad.
 */
#include "sdk/AdScreen.h"

#include <algorithm>
#include <utility>

#include "sdk/SdkScheduler.h"

namespace sdk {

AdScreen::AdScreen(SdkScheduler& scheduler)
    : m_scheduler(scheduler), m_self(std::make_shared<AdScreen*>(this)) {}

AdScreen::~AdScreen() = default;

bool AdScreen::Present(std::string network, AdFormat format, std::string unit, const AdBehaviour& behaviour,
                       EndFn end) {
    // A refusal leaves the current ad alone and drops `end` uncalled, so the presenter has to
    // report the failure itself.
    if (m_current) return false;
    Current c;
    c.info.id = m_nextId++;
    c.info.network = std::move(network);
    c.info.format = format;
    c.info.unit = std::move(unit);
    c.info.shownAt = m_scheduler.Now();
    c.info.duration = behaviour.watchSeconds;
    c.end = std::move(end);
    const uint64_t id = c.info.id;
    m_current = std::move(c);

    if (behaviour.player == PlayerChoice::Wait) return true;
    AdEnding ending = AdEnding::Completed;
    if (behaviour.player == PlayerChoice::Skip) ending = AdEnding::Skipped;
    if (behaviour.player == PlayerChoice::CloseEarly) ending = AdEnding::ClosedEarly;
    // The scheduled work can run after this screen is gone; the weak handle then fails to lock and
    // nothing is touched.
    std::weak_ptr<AdScreen*> weak = m_self;
    m_scheduler.After(behaviour.watchSeconds, [weak, id, ending] {
        if (auto self = weak.lock()) (*self)->End(id, ending);
    });
    return true;
}

std::optional<ShowingAd> AdScreen::Showing() const {
    if (!m_current) return std::nullopt;
    ShowingAd info = m_current->info;
    info.elapsed = std::max(0.0, m_scheduler.Now() - info.shownAt);
    info.remaining = std::max(0.0, info.duration - info.elapsed);
    return info;
}

bool AdScreen::Close() {
    if (!m_current) return false;
    const auto info = Showing();
    // With a duration of 3 s, closing at 1.2 s leaves 1.8 s and counts as ClosedEarly; closing at
    // 3.5 s leaves 0 and counts as Completed.
    End(info->id, info->remaining <= 0.0 ? AdEnding::Completed : AdEnding::ClosedEarly);
    return true;
}

bool AdScreen::WatchComplete() {
    if (!m_current) return false;
    End(m_current->info.id, AdEnding::Completed);
    return true;
}

bool AdScreen::Skip() {
    if (!m_current) return false;
    End(m_current->info.id, AdEnding::Skipped);
    return true;
}

void AdScreen::End(uint64_t id, AdEnding ending) {
    // A scripted ending that arrives after the overlay already ended this ad does nothing.
    if (!m_current || m_current->info.id != id) return;
    // The slot is emptied before the callback runs, so the callback can present another ad;
    // otherwise Present would still find this one and refuse.
    EndFn end = std::move(m_current->end);
    m_current.reset();
    if (end) end(ending);
}

}  // namespace sdk
