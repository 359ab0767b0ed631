#pragma once
// The local record the analytics, attribution, app-services and social stand-ins keep of what
// they receive: one JSON object per line, appended to a file in the data folder. Safe from any
// thread. A file that cannot be written is reported once; the events are then only counted.

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class EventLog {
public:
    explicit EventLog(std::filesystem::path file);

    // Adds "sdk", "event" and the local "time" to `fields` and appends the line.
    void Write(const std::string& sdkName, const std::string& event,
               nlohmann::json fields = nlohmann::json::object());

    const std::filesystem::path& File() const { return m_file; }
    size_t Count() const;

private:
    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    size_t m_count = 0;
    bool m_reportedFailure = false;
};

}  // namespace sdk
