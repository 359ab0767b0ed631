/*
 * Draws short texts into an offscreen frame with a white background and judges the pixels read
 * back, by counting or locating them instead of comparing glyph shapes. The drawables do their
 * work when the engine runs a frame, so a test sets the text or colour first, then calls the
 * fixture's Draw, and only then looks at the picture or the measured size.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Drawable.h"

namespace engine::test {
namespace {

class TextProbe : public Drawable {
public:
    DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
    void Draw(Painter& p) override {
        // Measured during drawing because that is when a Painter is at hand, and at the same 30 as
        // the text below; the value stays readable after the frame.
        size = p.MeasureText(text, 30.0f);
        p.DrawText(text, {75.0f, 160.0f}, 30.0f, Color::Black(), TextAlign::Center);
    }
    std::string text;
    glm::vec2 size{0.0f};
};

int DarkPixels(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.GetHeight(); ++y)
        for (int x = 0; x < t.GetWidth(); ++x) {
            const Color c = t.GetPixel(x, y);
            // The sum runs from 0 for black to 3 for white, so 1.5 is the halfway mark: an edge
            // pixel of grey 0.4 (sum 1.2) counts, one of 0.6 (sum 1.8) doesn't.
            if (c.r + c.g + c.b < 1.5f) ++n;
        }
    return n;
}

using Text = RenderFixture;

TEST_F(Text, LatinAndChineseTextBothDraw) {
    auto& probe = engine.CreateGameObject("Label").AddComponent<TextProbe>();
    for (const char* s : {"Gold 120", "关卡 金币"}) {
        probe.text = s;
        const auto frame = Draw();
        EXPECT_GT(DarkPixels(*frame), 40) << s;
        EXPECT_GT(probe.size.x, 40.0f) << s;
        EXPECT_GT(probe.size.y, 20.0f) << s;
    }
}

TEST_F(Text, AlignmentPlacesTheTextAroundTheAnchor) {
    auto& probe = engine.CreateGameObject("Label").AddComponent<TextProbe>();
    probe.text = "IIII";
    const auto frame = Draw();
    // Start values that cross over, so a frame without dark pixels fails the ASSERT_GE below.
    // Without that check the middle would be (150 - 1) / 2 = 74.5, and the test would pass with
    // nothing drawn.
    int left = kWidth, right = -1;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            const Color c = frame->GetPixel(x, y);
            if (c.r + c.g + c.b < 1.5f) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GE(right, left);
    // The tolerance leaves room for the blank margins of the outer letters, which the dark pixels
    // don't show.
    EXPECT_NEAR((left + right) / 2.0f, 75.0f, 4.0f);
}

// One text, its colour changed from frame to frame (and back): each frame shows the colour asked.
TEST_F(Text, ATextShowsTheColourOfEachFrame) {
    struct Tinted : Drawable {
        DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
        void Draw(Painter& p) override {
            p.DrawText("MMMM", {75.0f, 160.0f}, 40.0f, color, TextAlign::Center);
        }
        Color color = Color::Black();
    };
    auto& probe = engine.CreateGameObject("Label").AddComponent<Tinted>();
    auto count = [](const Texture& t, auto&& pred) {
        int n = 0;
        for (int y = 0; y < t.GetHeight(); ++y)
            for (int x = 0; x < t.GetWidth(); ++x) n += pred(t.GetPixel(x, y)) ? 1 : 0;
        return n;
    };
    auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    auto black = [](Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; };
    // Black comes a second time to catch a text that keeps the red of the frame before.
    for (const Color color : {Color::Black(), Color::FromBytes(255, 0, 0), Color::Black()}) {
        probe.color = color;
        const auto frame = Draw();
        const bool isRed = color.r > 0.5f;
        EXPECT_GT(count(*frame, isRed ? red : black), 100);
        // Blended edges don't upset the zero: over white, half-covered red is about (1, 0.5, 0.5)
        // and half-covered black a mid grey, and neither passes the strict limits of the two
        // predicates.
        EXPECT_EQ(count(*frame, isRed ? black : red), 0);
    }
}

TEST_F(Text, EmptyTextDrawsNothing) {
    auto& probe = engine.CreateGameObject("Label").AddComponent<TextProbe>();
    probe.text = "";
    EXPECT_EQ(DarkPixels(*Draw()), 0);
    EXPECT_EQ(probe.size, glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine::test
