#pragma once
// The five outside SDK stand-ins and what they share (the delivery scheduler, the ad screen and
// the events file), as one engine system: the app adds it after the MainThreadQueue, and game
// code reaches it with engine.GetSystem<sdk::SdkSuite>(). It shuts its scheduler down first
// when it goes, so no SDK thread outlives it. With SchedulerMode::GameTime the SDKs' clock
// follows the frames' time instead of the wall clock.

#include <filesystem>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "sdk/AdScreen.h"
#include "sdk/Analytics.h"
#include "sdk/AppServices.h"
#include "sdk/Attribution.h"
#include "sdk/EventLog.h"
#include "sdk/PrimaryAdNetwork.h"
#include "sdk/SdkScheduler.h"
#include "sdk/SdkSettings.h"
#include "sdk/SecondaryAdNetwork.h"
#include "sdk/Social.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

class SdkSuite : public engine::EngineSystem {
public:
    // The events file is `dataDir` / settings.eventsFileName. `queue` must outlive the suite.
    SdkSuite(engine::MainThreadQueue& queue, const SdkSettings& settings,
             const std::filesystem::path& dataDir, SchedulerMode mode = SchedulerMode::RealTime);
    ~SdkSuite() override;

    SdkScheduler& Scheduler() { return m_scheduler; }
    AdScreen& Screen() { return m_screen; }
    const AdScreen& Screen() const { return m_screen; }
    EventLog& Events() { return m_events; }
    PrimaryAdNetwork& Primary() { return m_primary; }
    SecondaryAdNetwork& Secondary() { return m_secondary; }
    Analytics& GetAnalytics() { return m_analytics; }
    Attribution& GetAttribution() { return m_attribution; }
    AppServices& GetAppServices() { return m_appServices; }
    Social& GetSocial() { return m_social; }

    // For the overlay: every banner of both networks (hidden ones included, see `visible`).
    std::vector<BannerState> Banners() const;
    // The same into `out`, reusing its storage: no allocation once it has grown.
    void ReadBanners(std::vector<BannerState>& out) const;

    // In game-time mode the SDKs' clock moves with the frames' real time: a shown ad pauses the
    // game (time scale 0), and its SDK must still be able to end it.
    void OnAttach(engine::Engine& engine) override { m_engine = &engine; }
    void BeginFrame(float dt) override;

private:
    engine::Engine* m_engine = nullptr;
    SdkScheduler m_scheduler;
    AdScreen m_screen;
    EventLog m_events;
    PrimaryAdNetwork m_primary;
    SecondaryAdNetwork m_secondary;
    Analytics m_analytics;
    Attribution m_attribution;
    AppServices m_appServices;
    Social m_social;
};

}  // namespace sdk
