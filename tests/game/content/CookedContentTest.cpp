// Every bundled JSON resource has a cooked copy in the build that is current for its text and
// gives the same values as the text: the same tree for templates and scenes, the same rows for
// the tables.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/RecordKind.h"
#include "config/TableReader.h"
#include "engine/platform/CookedCopy.h"
#include "engine/platform/FileRead.h"
#include "support/SameTableRows.h"

namespace {

namespace fs = std::filesystem;
using game::TableReader;
using game::TableReadMode;
using game::test::ExpectSameRows;

const fs::path kAssets = INKGUARD_ASSETS_DIR;
// Mirrors the tree under kAssets with ".cbor" added to the full name:
// Resources/ConfigJson/Role.json is looked up here as Resources/ConfigJson/Role.json.cbor.
const fs::path kCooked = INKGUARD_COOKED_DIR;

std::vector<fs::path> BundledJson() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Resources"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes failures come out in the same order on
    // every machine.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened gives an empty string, not an error, so the caller has to judge the
// bytes.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CookedContent, EveryResourceGivesTheSameValuesCookedAndAsText) {
    const std::vector<fs::path> files = BundledJson();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const engine::FileRead text = engine::ReadRegularFile(file);
        ASSERT_TRUE(text.Ok());
        const std::string cookedFile =
            ReadBytes(kCooked / (file.lexically_relative(kAssets).string() + ".cbor"));
        // The source text is passed along because a copy counts only if it is current for exactly
        // that text.
        const auto cbor = engine::CookedCopy::Payload(cookedFile, text.text);
        ASSERT_TRUE(cbor) << "no current cooked copy";
        // The library's equality takes 1 and 1.0 as equal, so this compares values, not kinds of
        // number.
        EXPECT_EQ(nlohmann::json::from_cbor(*cbor), nlohmann::json::parse(text.text));

        if (file.parent_path().filename() != "ConfigJson") continue;
        // The file name picks the record kind: Role.json looks for "RoleConfig". A table without a
        // matching kind fails here.
        const game::RecordKind* kind = game::FindRecordKind(file.stem().string() + "Config");
        ASSERT_TRUE(kind);
        const auto fromText = TableReader::Read(text.text, *kind, TableReadMode::CollectFaults);
        // Without these two checks, a pair of equally faulty or empty reads would pass as the
        // same.
        EXPECT_TRUE(fromText.faults.empty());
        EXPECT_FALSE(fromText.rows.empty());
        ExpectSameRows(fromText, TableReader::ReadCooked(*cbor, *kind, TableReadMode::CollectFaults));
    }
}

}  // namespace
