/*
 * Logs an exception that escaped from a callback, naming the object's type, its name and the
 * moment it happened. The type name is demangled through the C++ ABI, falling back to the raw name
 * when that fails.
 */
#include "engine/core/SafeInvoke.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

std::string TypeNameOf(const Object& object) {
    const char* raw = typeid(object).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(raw);
}

void ReportCallbackException(const Object& where, std::string_view moment, std::string_view what) {
    Log::ErrorF("{} on '{}' failed in {}: {}", TypeNameOf(where), where.GetName(), moment, what);
}

}  // namespace engine
