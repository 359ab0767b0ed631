/*
 * Logs a failed assertion, then aborts the process if the shared atomic flag is set; otherwise
 * AssertFailed returns and the caller runs on.
 */
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

#ifdef INKGUARD_ASSERT_ABORT
constexpr bool kAbortsByDefault = true;
#else
constexpr bool kAbortsByDefault = false;
#endif

std::atomic<bool>& Aborts() {
    // Built on the first call, so an assertion during static initialisation finds it ready.
    static std::atomic<bool> aborts{kAbortsByDefault};
    return aborts;
}

}  // namespace

void AssertFailed(std::string_view file, int line, std::string_view condition, std::string_view message) {
    Log::ErrorF("{}:{}: assertion failed: {}: {}", file, line, condition, message);
    if (AssertAborts()) std::abort();
}

void SetAssertAborts(bool aborts) {
    Aborts().store(aborts);
}

bool AssertAborts() {
    return Aborts().load();
}

}  // namespace engine
