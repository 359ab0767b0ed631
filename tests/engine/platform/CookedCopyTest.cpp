/*
 * Checks the file form that ties a cooked payload to the text it was made from. Wrap joins the two
 * into one string, and Payload gives the payload back only when it is handed the same text again,
 * so an edited text or a damaged file yields nothing. Read applies the same rule on disk, looking
 * for the copy in a cooked folder beside the assets folder.
 */
#include "engine/platform/CookedCopy.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

using engine::CookedCopy;
using engine::test::TempDir;
using engine::test::WriteFile;

namespace {

const std::string kText = R"({"name": "crate", "mass": 2.5})";
const std::string kCbor = "\xa1\x61x\x01";  // stands for any payload

TEST(CookedCopy, PayloadOfACurrentCopy) {
    const std::string file = CookedCopy::Wrap(kText, kCbor);
    const auto payload = CookedCopy::Payload(file, kText);
    ASSERT_TRUE(payload);
    EXPECT_EQ(*payload, kCbor);
}

TEST(CookedCopy, RefusesACopyOfAnotherText) {
    const std::string file = CookedCopy::Wrap(kText, kCbor);
    struct Case {
        const char* what;
        std::string text;
    };
    std::string oneByte = kText;
    // The mass goes from 2.5 to 3.5, so comparing lengths alone would let this one through.
    oneByte[kText.find("2.5")] = '3';  // same length, one digit edited
    const Case cases[] = {
        {"one digit edited", oneByte},
        {"a key added", R"({"name": "crate", "mass": 2.5, "x": 1})"},
        {"emptied", ""},
        {"a space at the end", kText + " "},
    };
    for (const Case& c : cases) EXPECT_FALSE(CookedCopy::Payload(file, c.text)) << c.what;
}

TEST(CookedCopy, RefusesDamagedFiles) {
    const std::string file = CookedCopy::Wrap(kText, kCbor);
    EXPECT_FALSE(CookedCopy::Payload("", kText));
    EXPECT_FALSE(CookedCopy::Payload(file.substr(0, 12), kText));  // cut inside the header
    // The text matches here, so it is the empty payload itself that gets the file refused.
    EXPECT_FALSE(CookedCopy::Payload(CookedCopy::Wrap(kText, ""), kText));
    std::string otherMagic = file;
    otherMagic[0] = 'X';
    EXPECT_FALSE(CookedCopy::Payload(otherMagic, kText));
}

TEST(CookedCopy, StampSeesEveryByte) {
    // Every position of a text longer than a word, the tail included.
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
    const uint64_t stamp = CookedCopy::Stamp(text);
    for (size_t i = 0; i < text.size(); ++i) {
        std::string edited = text;
        // Flipping the lowest bit always gives a different byte, so each edited text differs from
        // the original in exactly one place.
        edited[i] ^= 1;
        EXPECT_NE(CookedCopy::Stamp(edited), stamp) << "byte " << i;
    }
    // The explicit length keeps the zero byte; without it both strings would be empty and their
    // stamps equal.
    EXPECT_NE(CookedCopy::Stamp(std::string("\0", 1)), CookedCopy::Stamp(""));
}

TEST(CookedCopy, FolderBesideTheAssets) {
    EXPECT_EQ(CookedCopy::FolderFor("/opt/game/assets"), "/opt/game/cooked");
    EXPECT_EQ(CookedCopy::FolderFor("/opt/game/assets/"), "/opt/game/cooked");
    EXPECT_EQ(CookedCopy::FolderFor("build/./assets"), "build/cooked");
}

TEST(CookedCopy, ReadsTheCopyOnlyWhileTheTextMatches) {
    TempDir dir;
    const auto assets = dir / "assets";
    const auto text = assets / "Resources/Prefabs/crate.json";
    WriteFile(text, kText);
    // The copy repeats the text's path below the assets folder and adds .cbor after .json.
    WriteFile(dir / "cooked/Resources/Prefabs/crate.json.cbor", CookedCopy::Wrap(kText, kCbor));

    const auto current = CookedCopy::Read(assets, text, kText);
    ASSERT_TRUE(current);
    EXPECT_EQ(*current, kCbor);
    EXPECT_FALSE(CookedCopy::Read(assets, text, kText + "\n")) << "a stale copy is ignored";
    EXPECT_FALSE(CookedCopy::Read(assets, assets / "Resources/Prefabs/other.json", kText)) << "no copy";
    EXPECT_FALSE(CookedCopy::Read(assets, dir / "ConfigJson/Level.json", kText)) << "outside the assets";
}

}  // namespace
