#pragma once
// A moment in the device's local time zone, to the second.

#include <ctime>
#include <string>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalDateTime Now();
    static LocalDateTime FromTime(std::time_t t);

    // "2024-05-01 13:04:05"
    std::string ToString() const;

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace engine
