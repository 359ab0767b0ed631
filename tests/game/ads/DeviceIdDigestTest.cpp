/*
 * Checks the SHA-256 helper against known vectors, and the device id digest against that helper:
 * the digest must equal the first 12 characters of the lowercase hex hash.
 */
#include "ads/DeviceIdDigest.h"
#include "ads/Sha256.h"

#include <gtest/gtest.h>

namespace {

TEST(Sha256, KnownVectors) {
    EXPECT_EQ(game::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(game::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes plus the padding byte and the 8-byte length make 65, one more than a 64-byte
    // block holds, so hashing has to continue into a second block.
    EXPECT_EQ(game::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(game::Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(DeviceIdDigest, ShortStableAndHidesTheIdentifier) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    const std::string d = game::DeviceIdDigest(id);
    EXPECT_EQ(d.size(), game::kDeviceIdDigestLength);
    EXPECT_EQ(d, game::DeviceIdDigest(id));
    EXPECT_EQ(d, game::Sha256Hex(id).substr(0, 12));
    EXPECT_EQ(id.find(d), std::string::npos);
    EXPECT_NE(d, game::DeviceIdDigest("0123456789abcdef0123456789abcdee"));
}

}  // namespace
