/*
 * Logs the start-up once; later Init calls do nothing.
 */
#include "sdk/Social.h"

#include "sdk/EventLog.h"

namespace sdk {

void Social::Init() {
    if (m_initialized) return;
    m_initialized = true;
    m_log.Write("social", "init");
}

}  // namespace sdk
