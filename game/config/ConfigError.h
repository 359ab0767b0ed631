#pragma once
// Errors raised by the configuration subsystem. Everything it throws derives from ConfigError,
// so callers and tools can tell a content fault from a programming fault.

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

// A typed read found a value of another kind under the key. The message is the key followed
// by "字段错误", which is what level designers know from the game's log.
class FieldError : public ConfigError {
public:
    explicit FieldError(std::string_view key) : ConfigError(std::string(key) + "字段错误"), m_key(key) {}
    const std::string& Key() const { return m_key; }

private:
    std::string m_key;
};

}  // namespace game
