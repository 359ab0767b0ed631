#pragma once
// Stand-in for the app-services SDK: an asynchronous check of its dependencies whose status
// (scripted in the settings) is reported on the main thread and recorded in the events file.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

class EventLog;
class SdkScheduler;
struct SdkSettings;

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name);

class AppServices {
public:
    // A status name in the settings that is not known is reported as UnavailableOther.
    AppServices(SdkScheduler& scheduler, EventLog& log, const SdkSettings& settings);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

private:
    SdkScheduler& m_scheduler;
    EventLog& m_log;
    double m_latency;
    DependencyStatus m_status;
    std::shared_ptr<AppServices*> m_self;
};

}  // namespace sdk
