#pragma once
// Stand-in for the attribution SDK: a deep-link session whose callback reports the scripted
// link (or error) on the main thread, and custom events of the SDK's standard types, both
// recorded in the events file.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class EventLog;
class SdkScheduler;
struct SdkSettings;

enum class StandardEvent { Login, CompleteRegistration, AchieveLevel, Purchase };
const char* StandardEventName(StandardEvent type);

struct LinkProperties {
    std::map<std::string, std::string> controlParams;
    nlohmann::json ToJson() const;
};

class Attribution {
public:
    // content (the link's data as JSON), link properties, error text (empty: none)
    using SessionCallback = std::function<void(const nlohmann::json& content, const LinkProperties& link,
                                               const std::string& error)>;

    Attribution(SdkScheduler& scheduler, EventLog& log, const SdkSettings& settings);

    void InitSession(SessionCallback callback);
    void SendEvent(StandardEvent type, const std::map<std::string, std::string>& customData);
    bool HasSession() const { return m_sessionOpen; }

private:
    SdkScheduler& m_scheduler;
    EventLog& m_log;
    double m_latency;
    std::string m_error;
    nlohmann::json m_content;
    LinkProperties m_link;
    bool m_sessionOpen = false;
    std::shared_ptr<Attribution*> m_self;
};

}  // namespace sdk
