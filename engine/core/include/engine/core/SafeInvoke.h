#pragma once
// Runs one engine callback and contains what it throws: the exception is logged at error level
// and ends only that call, never the frame.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// "game::Player" rather than a mangled name.
std::string TypeNameOf(const Object& object);

void ReportCallbackException(const Object& where, std::string_view moment, std::string_view what);

template <class F>
bool SafeInvoke(const Object& where, std::string_view moment, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        ReportCallbackException(where, moment, e.what());
    } catch (...) {
        ReportCallbackException(where, moment, "unknown exception");
    }
    return false;
}

}  // namespace engine
