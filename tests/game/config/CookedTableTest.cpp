// A table read from its cooked copy (CBOR) gives the rows, values and faults its text gives.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "support/SameTableRows.h"

namespace {

using game::TableReader;
using game::TableReadMode;

// The text must be valid JSON, since parse throws otherwise. The bytes go through an iterator pair
// because CBOR may hold zero bytes, which would end a C string early.
std::string Cook(const std::string& text) {
    const std::vector<uint8_t> cbor = nlohmann::json::to_cbor(nlohmann::json::parse(text));
    return std::string(cbor.begin(), cbor.end());
}

TEST(CookedTable, ReadsAsItsText) {
    struct Case {
        const char* what;
        const char* value;
    };
    const Case cases[] = {
        {"a whole float", "180.0"},
        {"a negative fraction", "-1.35"},
        {"an exponent", "2.5e3"},
        {"near a float's largest", "3.4e38"},
        {"a float too small, read as zero", "1e-50"},
        {"a float too large: a fault", "1e39"},
        {"an int", "-7"},
        {"an int past 32 bits", "5000000000"},
        {"nested arrays", "[[1.5, 2.0], [3.0, 4.25]]"},
        {"an array of ints", "[1, 2, 3]"},
        {"a mixed array: a fault", "[1, \"a\"]"},
        {"a string", "\"塔\""},
        {"a boolean", "true"},
        {"null", "null"},
        {"an object", "{\"a\": 1}"},
    };
    const game::RecordKind& kind = game::RecordKindOf<game::LevelConfig>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The value sits in row 1 with a null row and a good row after it. For "-7" the text is
        // [{"id": 1, "v": -7}, null, {"id": 2, "v": 0.1}], so a difference in how reading carries
        // on past the value shows as well.
        const std::string text =
            std::string(R"([{"id": 1, "v": )") + c.value + R"(}, null, {"id": 2, "v": 0.1}])";
        for (TableReadMode mode : {TableReadMode::StopAtFirstFault, TableReadMode::CollectFaults})
            game::test::ExpectSameRows(TableReader::Read(text, kind, mode),
                                       TableReader::ReadCooked(Cook(text), kind, mode));
    }
}

TEST(CookedTable, ParseCookedRefusesWhatParseRefuses) {
    const game::RecordKind& kind = game::RecordKindOf<game::LevelConfig>();
    const std::string wrongKind = R"([{"id": 1, "time": "long"}])";
    // The text has to be refused first, or the cooked check below would compare against nothing.
    ASSERT_THROW(game::ConfigMng::Parse(wrongKind, kind, kind.schema()), game::ConfigError);
    EXPECT_THROW(game::ConfigMng::ParseCooked(Cook(wrongKind), kind, kind.schema()), game::ConfigError);
    // 0xff is CBOR's break code and cannot begin an item, so this input fails in decoding, before
    // there is any row to check. That failure too must surface as a ConfigError, not as the JSON
    // library's own exception.
    EXPECT_THROW(game::ConfigMng::ParseCooked("\xff\x00", kind, kind.schema()), game::ConfigError);
}

}  // namespace
