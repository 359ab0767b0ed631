/*
 * Builds the SDK services around one scheduler, ad screen and event log, advances that scheduler
 * with the frames in game-time mode, and gathers both networks' banners.
 */
#include "sdk/SdkSuite.h"

#include "engine/core/Engine.h"

namespace sdk {

SdkSuite::SdkSuite(engine::MainThreadQueue& queue, const SdkSettings& settings,
                   const std::filesystem::path& dataDir, SchedulerMode mode)
    : m_scheduler(queue, mode),
      m_screen(m_scheduler),
      m_events(dataDir / settings.eventsFileName),
      m_primary(m_scheduler, m_screen, settings),
      m_secondary(m_scheduler, m_screen, settings),
      m_analytics(m_events),
      m_attribution(m_scheduler, m_events, settings),
      m_appServices(m_scheduler, m_events, settings),
      m_social(m_events) {}

SdkSuite::~SdkSuite() {
    m_scheduler.Shutdown();
}

void SdkSuite::BeginFrame(float dt) {
    if (m_scheduler.Mode() != SchedulerMode::GameTime) return;
    // An attached engine's unscaled time takes precedence over dt.
    m_scheduler.Advance(m_engine ? m_engine->GetTime().unscaledDeltaTime : dt);
}

std::vector<BannerState> SdkSuite::Banners() const {
    std::vector<BannerState> out;
    ReadBanners(out);
    return out;
}

void SdkSuite::ReadBanners(std::vector<BannerState>& out) const {
    size_t n = m_primary.ReadBanners(out);
    // Reuses the caller's entries: a slot is added only if the primary filled them all, and the
    // resize drops an unused one.
    if (n == out.size()) out.emplace_back();
    m_secondary.ReadBanner(out[n]);
    if (!out[n].unit.empty()) ++n;
    out.resize(n);
}

}  // namespace sdk
