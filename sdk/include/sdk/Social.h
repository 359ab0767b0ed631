#pragma once
// Stand-in for the social SDK: only initialised; the call is recorded in the events file.

namespace sdk {

class EventLog;

class Social {
public:
    explicit Social(EventLog& log) : m_log(log) {}
    void Init();
    bool IsInitialized() const { return m_initialized; }

private:
    EventLog& m_log;
    bool m_initialized = false;
};

}  // namespace sdk
