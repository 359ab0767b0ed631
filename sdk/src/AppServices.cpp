/*
 * Answers a dependency check with a status fixed at construction from the settings. The configured
 * name is turned into an enumerator once; each check then waits the configured latency, logs that
 * status and hands it to the caller's continuation. Nothing is probed or repaired, so repeated
 * checks on one object give the same answer.
 */
#include "sdk/AppServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "sdk/EventLog.h"
#include "sdk/SdkScheduler.h"
#include "sdk/SdkSettings.h"

namespace sdk {

namespace {
// Name lookup searches only this list, so a new enumerator must be added here as well as to the
// switch below, or its name in the settings is treated as unknown.
constexpr DependencyStatus kAll[] = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableOther,
};
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

// The match is exact and case-sensitive: "Available" is found, while "available" or an empty name
// gives nullopt.
std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name) {
    for (DependencyStatus s : kAll)
        if (name == DependencyStatusName(s)) return s;
    return std::nullopt;
}

AppServices::AppServices(SdkScheduler& scheduler, EventLog& log, const SdkSettings& settings)
    : m_scheduler(scheduler),
      m_log(log),
      m_latency(settings.dependencyLatency),
      m_status(
          DependencyStatusFromName(settings.dependencyStatus).value_or(DependencyStatus::UnavailableOther)),
      m_self(std::make_shared<AppServices*>(this)) {
    // Looked up a second time because value_or hides whether the name was known. A configured
    // "UnavailableOther" is a valid name and logs no error.
    if (!DependencyStatusFromName(settings.dependencyStatus))
        engine::Log::ErrorF("SDK settings: unknown dependency status \"{}\"; reporting UnavailableOther",
                            settings.dependencyStatus);
}

void AppServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    std::weak_ptr<AppServices*> weak = m_self;
    // Holding only a weak handle means that a check still pending when this object is destroyed
    // neither logs nor calls the continuation.
    m_scheduler.After(m_latency, [weak, continuation = std::move(continuation)] {
        auto self = weak.lock();
        if (!self) return;
        AppServices& a = **self;
        // Logged at delivery and before the continuation, so the record precedes anything the
        // continuation logs, and an empty continuation still leaves a record.
        a.m_log.Write("appServices", "dependencyCheck", {{"status", DependencyStatusName(a.m_status)}});
        if (continuation) continuation(a.m_status);
    });
}

}  // namespace sdk
