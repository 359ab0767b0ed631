#pragma once
// The device's unique identifier is personal data: log lines carry this short, non-reversible
// digest of it instead (the first 12 hex digits of its SHA-256), which still tells devices apart.

#include <string>

namespace game {

inline constexpr size_t kDeviceIdDigestLength = 12;

std::string DeviceIdDigest(const std::string& id);

}  // namespace game
