#pragma once
// The engine functions this module calls, lent by the program that opened it: the module links
// no engine code, so each call goes through the table handed to inkguard_sdl_open.

#include <fmt/format.h>

#include <utility>

#include "engine/render/SdlBackends.h"

namespace engine {

const SdlHost& Host();
// Kept for the life of the module; set once, before any back end is made.
void SetHost(const SdlHost& host);

// The engine's log, through the host.
struct HostLog {
    template <class... A>
    static void ErrorF(fmt::format_string<A...> f, A&&... args) {
        Host().log(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }
};

}  // namespace engine
