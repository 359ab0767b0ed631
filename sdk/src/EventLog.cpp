/*
 * Appends each event to a file as one line of JSON. The line is built before the mutex is taken,
 * so concurrent writers wait only for the count and the file access. The file is reopened for
 * every event, and no stream stays open between calls.
 */
#include "sdk/EventLog.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/LocalDateTime.h"

namespace sdk {

EventLog::EventLog(std::filesystem::path file) : m_file(std::move(file)) {}

void EventLog::Write(const std::string& sdkName, const std::string& event, nlohmann::json fields) {
    // The keys added below need an object, so a bare value such as 5 becomes {"value": 5}.
    if (!fields.is_object()) fields = nlohmann::json{{"value", std::move(fields)}};
    // These three keys replace any fields of the same name passed by the caller.
    fields["sdk"] = sdkName;
    fields["event"] = event;
    fields["time"] = engine::LocalDateTime::Now().ToString();
    // Replace rather than throw on text that is not UTF-8: an event is never lost to encoding.
    const std::string line = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::lock_guard lock(m_mutex);
    // Counts attempts, including events that could not be written.
    ++m_count;
    std::error_code ec;
    if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), ec);
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // Reported once per log object, so an unwritable path does not repeat the error for every
    // event.
    if (!out && !m_reportedFailure) {
        m_reportedFailure = true;
        engine::Log::ErrorF("SDK events file {} cannot be written; events are not recorded", m_file.string());
    }
}

size_t EventLog::Count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

}  // namespace sdk
