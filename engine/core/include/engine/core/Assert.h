#pragma once
// ENGINE_ASSERT(cond, message): for what must never happen. A failed check writes one error line
// to the engine log, "<file>:<line>: assertion failed: <cond>: <message>", so tests that capture
// the log see it; the caller then fails safe on its own path. The process aborts only when the
// debug switch asks for it (SetAssertAborts, or the INKGUARD_ASSERT_ABORT build option), which
// stops a debugger at the fault.

#include <string_view>

namespace engine {

// Logs the failure, and aborts when the switch is on.
void AssertFailed(std::string_view file, int line, std::string_view condition, std::string_view message);

void SetAssertAborts(bool aborts);
bool AssertAborts();

}  // namespace engine

#define ENGINE_ASSERT(cond, message)                                               \
    do {                                                                           \
        if (!(cond)) ::engine::AssertFailed(__FILE__, __LINE__, #cond, (message)); \
    } while (false)
