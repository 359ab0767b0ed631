/*
 * Converts a time_t to calendar fields in the local time zone and formats them.
 */
#include "engine/platform/LocalDateTime.h"

#include <fmt/format.h>

namespace engine {

LocalDateTime LocalDateTime::Now() {
    return FromTime(std::time(nullptr));
}

LocalDateTime LocalDateTime::FromTime(std::time_t t) {
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {};
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace engine
