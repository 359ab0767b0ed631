/*
 * Writes analytics calls straight to the shared event log under the name "analytics", with no
 * delay and no scheduler. Initialize has to come first, because progression events sent earlier
 * are dropped and not replayed later.
 */
#include "sdk/Analytics.h"

#include "engine/core/Log.h"
#include "sdk/EventLog.h"

namespace sdk {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Undefined";
}

void Analytics::Initialize() {
    // Repeated calls return here, so the log gets one initialize record per object.
    if (m_initialized) return;
    m_initialized = true;
    m_log.Write("analytics", "initialize");
}

void Analytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03,
                                    int score) {
    if (!m_initialized) {
        engine::Log::Error("Analytics: progression event sent before the SDK was initialised; dropped");
        return;
    }
    // The status goes out both as a name and as its enumerator's number, so a reader can match on
    // either.
    m_log.Write("analytics", "progression",
                {{"status", ProgressionStatusName(status)},
                 {"statusValue", static_cast<int>(status)},
                 {"progression01", progression01},
                 {"progression02", progression02},
                 {"progression03", progression03},
                 {"score", score}});
}

}  // namespace sdk
