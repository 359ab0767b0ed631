/*
 * Shortens the SHA-256 hex text of an identifier to a fixed-length prefix.
 */
#include "ads/DeviceIdDigest.h"

#include "ads/Sha256.h"

namespace game {

std::string DeviceIdDigest(const std::string& id) {
    return Sha256Hex(id).substr(0, kDeviceIdDigestLength);
}

}  // namespace game
