/*
 * Plays back a deep-link session scripted in the settings and logs attribution events. InitSession
 * logs at once, then delivers the stored content, link and error after the session latency.
 * SendEvent goes directly to the log and does not depend on the session's state.
 */
#include "sdk/Attribution.h"

#include <utility>

#include "sdk/EventLog.h"
#include "sdk/SdkScheduler.h"
#include "sdk/SdkSettings.h"

namespace sdk {

const char* StandardEventName(StandardEvent type) {
    switch (type) {
        case StandardEvent::Login:
            return "LOGIN";
        case StandardEvent::CompleteRegistration:
            return "COMPLETE_REGISTRATION";
        case StandardEvent::AchieveLevel:
            return "ACHIEVE_LEVEL";
        case StandardEvent::Purchase:
            return "PURCHASE";
    }
    // Fallback for values outside the enumerators.
    return "LOGIN";
}

nlohmann::json LinkProperties::ToJson() const {
    // The parameters are nested under one key, so an empty map still gives an object with an empty
    // "control_params" inside.
    return nlohmann::json{{"control_params", controlParams}};
}

Attribution::Attribution(SdkScheduler& scheduler, EventLog& log, const SdkSettings& settings)
    : m_scheduler(scheduler),
      m_log(log),
      m_latency(settings.sessionLatency),
      m_error(settings.deepLinkError),
      m_content(settings.deepLinkContent),
      m_self(std::make_shared<Attribution*>(this)) {
    m_link.controlParams = settings.deepLinkControlParams;
}

void Attribution::InitSession(SessionCallback callback) {
    m_log.Write("attribution", "initSession");
    std::weak_ptr<Attribution*> weak = m_self;
    // If this object is destroyed before the latency has passed, the callback is never called.
    m_scheduler.After(m_latency, [weak, callback = std::move(callback)] {
        auto self = weak.lock();
        if (!self) return;
        Attribution& a = **self;
        // Set before the callback so that code called from it sees the new state. An empty error
        // text means success; the callback gets the content and link in either case.
        a.m_sessionOpen = a.m_error.empty();
        if (callback) callback(a.m_content, a.m_link, a.m_error);
    });
}

void Attribution::SendEvent(StandardEvent type, const std::map<std::string, std::string>& customData) {
    m_log.Write("attribution", StandardEventName(type), {{"customData", customData}});
}

}  // namespace sdk
