/*
 * Runs a table of color texts through ParseHexColor; accepted forms give four channels from 0 to
 * 1, with alpha 1 when the text has none, as hex 80 gives 128/255.
 */
#include <gtest/gtest.h>

#include "engine/core/HexColor.h"

namespace {

TEST(HexColor, ShortLongAndAlphaFormsAndRejects) {
    struct Case {
        const char* text;
        bool ok;
        glm::vec4 expected;
    };
    const Case cases[] = {
        {"#fff", true, {1, 1, 1, 1}},
        {"#ff0000", true, {1, 0, 0, 1}},
        {"#00FF0080", true, {0, 1, 0, 128 / 255.0f}},
        {"ff0000", false, {}},
        {"#ff00", false, {}},
        {"#gg0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = engine::ParseHexColor(c.text);
        // Stops the test on a mismatch, so the optional is not dereferenced when empty.
        ASSERT_EQ(got.has_value(), c.ok);
        if (c.ok) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR((*got)[i], c.expected[i], 1e-6f);
        }
    }
}

}  // namespace
