#pragma once
// The table kinds. A kind's name is its table's name ("ConfigJson/Level") and, followed by
// "Config", the name of its record kind ("LevelConfig").

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ConfigTypeEnum : int32_t { Level = 0, Role = 1 };

// Every table kind, in value order: the order in which the tables load.
inline constexpr std::array<ConfigTypeEnum, 2> kAllConfigTypes{ConfigTypeEnum::Level, ConfigTypeEnum::Role};

std::string_view ConfigTypeName(ConfigTypeEnum type);
std::optional<ConfigTypeEnum> ConfigTypeFromName(std::string_view name);

}  // namespace game
