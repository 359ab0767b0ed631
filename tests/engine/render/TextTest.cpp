/*
 * Draws short texts into a 150 by 333 offscreen frame and judges them by counting or comparing
 * pixels. Each test puts one small Drawable in the scene, changes its public fields, and calls
 * Draw(), which runs a frame and returns the picture. The same Drawable stays in place from frame
 * to frame, so a copy kept from an earlier text or colour and wrongly reused would show in a later
 * picture.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Drawable.h"

namespace engine::test {
namespace {

// Centres its text on x 75, the middle of the frame. The size is measured while drawing, so a test
// sets text, calls Draw(), and then reads size.
class TextProbe : public Drawable {
public:
    DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
    void Draw(Painter& p) override {
        size = p.MeasureText(text, 30.0f);
        p.DrawText(text, {75.0f, 160.0f}, 30.0f, Color::Black(), TextAlign::Center);
    }
    std::string text;
    glm::vec2 size{0.0f};
};

// White sums to 3 and black to 0. A smoothed edge pixel of grey 0.4 sums to 1.2 and counts as
// dark; grey 0.6, at 1.8, does not.
int DarkPixels(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.GetHeight(); ++y)
        for (int x = 0; x < t.GetWidth(); ++x) {
            const Color c = t.GetPixel(x, y);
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
    // Both ends start on the wrong side of the picture. With no dark pixel they stay at 150 and
    // -1, and the assertion below stops the test before taking their middle.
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
    // Tight limits leave out smoothed edges: red over white gives pixels such as (1, 0.5, 0.5),
    // which neither check takes, so the other colour's count can be held to exactly zero.
    auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    auto black = [](Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; };
    for (const Color color : {Color::Black(), Color::FromBytes(255, 0, 0), Color::Black()}) {
        probe.color = color;
        const auto frame = Draw();
        const bool isRed = color.r > 0.5f;
        EXPECT_GT(count(*frame, isRed ? red : black), 100);
        EXPECT_EQ(count(*frame, isRed ? black : red), 0);
    }
}

// A text with a shadow and an outline: drawn in one composed copy, it shows what its layers drawn
// one by one show, on a background of several colours (the composition's blend must match; the
// renderer rounds down at each of the layered copies, a level or so each).
TEST_F(Text, AStyledTextLooksLikeItsLayersDrawnOneByOne) {
    struct Styled : Drawable {
        DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
        void Draw(Painter& p) override {
            const glm::vec2 stripes[][4] = {{{0, 100}, {150, 100}, {150, 160}, {0, 160}},
                                            {{0, 160}, {150, 160}, {150, 220}, {0, 220}}};
            p.FillPolygon(stripes[0], Color::FromBytes(30, 90, 200));
            p.FillPolygon(stripes[1], Color::FromBytes(240, 200, 40));
            // The qualified name turns off virtual dispatch, so Painter's own version runs even
            // where the object overrides it. The plain call below takes the override.
            if (layered)
                p.Painter::DrawStyledText("Gold 42", {75.3f, 160.6f}, 36.0f, style, TextAlign::Center);
            else
                p.DrawStyledText("Gold 42", {75.3f, 160.6f}, 36.0f, style, TextAlign::Center);
        }
        TextStyle style;
        bool layered = false;
    };
    auto& probe = engine.CreateGameObject("Label").AddComponent<Styled>();
    TextStyle outlined;
    outlined.color = Color::White();
    outlined.outline = {3.0f, 3.0f};
    outlined.outlineColor = Color::FromBytes(20, 20, 40);
    outlined.shadowOffset = {0.0f, -3.0f};
    outlined.shadowColor = {0.0f, 0.0f, 0.0f, 0.25f};
    // With fill and outline half clear, whatever lies beneath shows through, so a layer blended
    // wrongly is visible where full alpha would cover it.
    TextStyle faded = outlined;
    faded.color.a = faded.outlineColor.a = 0.5f;
    TextStyle shadowOnly;
    shadowOnly.color = Color::FromBytes(200, 30, 30);
    shadowOnly.shadowOffset = {2.0f, -2.0f};
    shadowOnly.shadowColor = {0.0f, 0.0f, 0.0f, 0.6f};
    for (const TextStyle& style : {outlined, faded, shadowOnly}) {
        probe.style = style;
        probe.layered = true;
        const auto expected = Draw();
        probe.layered = false;
        const auto composed = Draw();
        int worst = 0, changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color a = expected->GetPixel(x, y), b = composed->GetPixel(x, y);
                const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // The largest gap in any colour channel, in steps of 1/255: 0.02 is 5.1 steps and
                // rounds to 5.
                worst = std::max(worst, static_cast<int>(std::lround(d * 255.0f)));
                // Screen y runs up while image rows run down: of the 333 rows, the stripe from y
                // 160 to 220 fills rows 113 to 172, and the lower stripe rows 173 to 232.
                const Color bg =
                    y < 333 - 160 ? Color::FromBytes(240, 200, 40) : Color::FromBytes(30, 90, 200);
                // Counts the stripe pixels that the text altered in the layered picture. Rows
                // outside the stripes are white and would all differ from bg, so they are skipped.
                // Without this count, two pictures both lacking the text would pass.
                changed += Near(a, bg) || y < 333 - 220 || y >= 333 - 100 ? 0 : 1;
            }
        EXPECT_LE(worst, 6) << "alpha " << style.color.a;
        EXPECT_GT(changed, 300) << "the text should show";
    }
}

// A styled text whose colours change from frame to frame (a label fading, a button pressed) shows
// each frame's colours, and the colours it had before when they come back.
TEST_F(Text, AStyledTextShowsTheColoursOfEachFrame) {
    struct Styled : Drawable {
        DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
        void Draw(Painter& p) override {
            p.DrawStyledText("MMMM", {75.0f, 160.0f}, 40.0f, style, TextAlign::Center);
        }
        TextStyle style;
    };
    auto& probe = engine.CreateGameObject("Label").AddComponent<Styled>();
    probe.style.outline = {2.0f, 2.0f};
    probe.style.shadowOffset = {0.0f, -3.0f};
    probe.style.shadowColor = {0.0f, 0.0f, 0.0f, 0.25f};
    auto count = [](const Texture& t, Color want) {
        int n = 0;
        for (int y = 0; y < t.GetHeight(); ++y)
            for (int x = 0; x < t.GetWidth(); ++x) n += Near(t.GetPixel(x, y), want, 0.05f) ? 1 : 0;
        return n;
    };
    const Color red = Color::FromBytes(255, 0, 0), blue = Color::FromBytes(0, 0, 255);
    const Color green = Color::FromBytes(0, 255, 0), black = Color::Black();
    // The third pair brings back the first after a different one. The fourth changes the outline
    // alone, so a copy matched by its fill colour only would still show black.
    const std::pair<Color, Color> frames[] = {{red, black}, {blue, green}, {red, black}, {red, green}};
    for (const auto& [main, outline] : frames) {
        probe.style.color = main;
        probe.style.outlineColor = outline;
        const auto frame = Draw();
        EXPECT_GT(count(*frame, main), 100);
        EXPECT_GT(count(*frame, outline), 100);
        // The shadow does not count as black here: at alpha 0.25 over white it gives a grey of
        // 0.75.
        for (const Color other : {red, blue, green, black})
            if (!Near(other, main) && !Near(other, outline)) {
                EXPECT_EQ(count(*frame, other), 0);
            }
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
