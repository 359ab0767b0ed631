#include "Host.h"

namespace engine {
namespace {
// The one host of the module's life (the program that opened it).
const SdlHost* g_host = nullptr;
}  // namespace

const SdlHost& Host() {
    return *g_host;
}

void SetHost(const SdlHost& host) {
    g_host = &host;
}

}  // namespace engine
