/*
 * Maps table kinds to names and back, both directions sharing the one switch.
 */
#include "config/ConfigTypeEnum.h"

namespace game {

std::string_view ConfigTypeName(ConfigTypeEnum type) {
    switch (type) {
        case ConfigTypeEnum::Level:
            return "Level";
        case ConfigTypeEnum::Role:
            return "Role";
    }
    // Reached only by a value outside the enumerators; yields an empty view.
    return {};
}

std::optional<ConfigTypeEnum> ConfigTypeFromName(std::string_view name) {
    for (ConfigTypeEnum type : kAllConfigTypes)
        if (ConfigTypeName(type) == name) return type;
    return std::nullopt;
}

}  // namespace game
