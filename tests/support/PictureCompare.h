#pragma once
// A picture test's last step: the render system's last frame against a committed reference PNG.
// Edge rasterisation may differ a little; a moved, missing or recoloured shape does not. With
// INKGUARD_UPDATE_REFERENCES=1 the frame is written as the new reference instead. Call it last
// in a test: its assertions return from here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine::test {

// At most one pixel in `perPixels` may differ by more than 8 in any channel.
inline void ExpectFrameMatchesReference(engine::RenderSystem& render, const std::filesystem::path& reference,
                                        size_t perPixels = 1000) {
    const auto frame = render.CaptureFrame();
    ASSERT_TRUE(frame) << "nothing was drawn";
    const char* update = std::getenv("INKGUARD_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(render.SaveScreenshot(reference));
        GTEST_SKIP() << "reference written to " << reference;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << reference << " is missing; run once with INKGUARD_UPDATE_REFERENCES=1 and commit it";
    const auto expected = engine::Texture::LoadFile(reference);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->GetWidth(), frame->GetWidth());
    ASSERT_EQ(expected->GetHeight(), frame->GetHeight());
    const auto& a = frame->GetPixels();
    const auto& b = expected->GetPixels();
    size_t off = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        if (worst > 8) ++off;
    }
    const size_t pixels = a.size() / 4;
    EXPECT_LE(off, pixels / perPixels) << off << " of " << pixels << " pixels differ from " << reference;
    if (off > pixels / perPixels)
        render.SaveScreenshot(std::filesystem::temp_directory_path() /
                              ("inkguard-actual-" + reference.filename().string()));
}

}  // namespace engine::test
