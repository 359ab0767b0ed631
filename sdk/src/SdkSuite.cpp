#include "sdk/SdkSuite.h"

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
    if (m_scheduler.Mode() == SchedulerMode::GameTime) m_scheduler.Advance(dt);
}

std::vector<BannerState> SdkSuite::Banners() const {
    std::vector<BannerState> out = m_primary.Banners();
    const BannerState secondary = m_secondary.Banner();
    if (!secondary.unit.empty()) out.push_back(secondary);
    return out;
}

}  // namespace sdk
