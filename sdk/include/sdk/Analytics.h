#pragma once
// Stand-in for the analytics SDK: records progression events in the events file. Events sent
// before Initialize are dropped with an error line, as the real SDK refuses them.

#include <string>

namespace sdk {

class EventLog;

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* ProgressionStatusName(ProgressionStatus status);

class Analytics {
public:
    explicit Analytics(EventLog& log) : m_log(log) {}

    void Initialize();
    bool IsInitialized() const { return m_initialized; }
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03, int score);

private:
    EventLog& m_log;
    bool m_initialized = false;
};

}  // namespace sdk
