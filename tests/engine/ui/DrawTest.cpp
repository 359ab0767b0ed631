/*
 * Records what the UI paints and compares the calls with hand-computed screen values. Order tests
 * run a frame and paint the whole screen, identifying boxes by colour; the others call Draw on one
 * element and inspect its points, size and colour. Some tests set the screen to 1500 by 3328,
 * where the canvas scale is 2 and the centre is (750, 1664). The recorder keeps adding calls, so
 * it is cleared before each new Draw that is checked.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;
using engine::test::PaintCall;
using engine::test::RecordingPainter;
using engine::test::UiFixture;

// Marks a box by its red value, which FillOrder reads back as its identity.
Color Tag(float r) {
    return {r, 0.0f, 0.0f, 1.0f};
}

class DrawTest : public UiFixture {
protected:
    // Returns the red values in painting order, so the first entry lies at the bottom and the last
    // on top. A new recorder each time keeps earlier paints out.
    std::vector<float> FillOrder() {
        engine.Frame(0.016f);
        RecordingPainter p;
        engine::test::DrawScreenSpace(engine, p);
        std::vector<float> out;
        for (const PaintCall& c : p.Of(PaintCall::Fill)) out.push_back(c.color.r);
        return out;
    }
};

TEST_F(DrawTest, HierarchyOrderDecidesWhatIsOnTop) {
    Image& first = Box("first", {0, 0}, {10, 10});
    Image& second = Box("second", {0, 0}, {10, 10});
    Image& child = Box("child", {0, 0}, {10, 10}, &first.GetGameObject());  // created last
    first.SetColor(Tag(0.1f));
    second.SetColor(Tag(0.2f));
    child.SetColor(Tag(0.3f));
    // Parents are painted before their children, and a whole subtree before the next sibling: the
    // child made last still lies beneath second.
    EXPECT_EQ(FillOrder(), (std::vector<float>{0.1f, 0.3f, 0.2f}));

    // Moving a parent takes its child along, so both now come after second.
    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(FillOrder(), (std::vector<float>{0.2f, 0.1f, 0.3f}));

    // A canvas with a higher order draws above, whenever it was made.
    GameObject& lowObject = engine.CreateGameObject("Low");
    lowObject.AddComponent<Canvas>().SetSortingOrder(-5);
    Box("low", {0, 0}, {10, 10}, &lowObject).SetColor(Tag(0.05f));
    EXPECT_EQ(FillOrder(), (std::vector<float>{0.05f, 0.2f, 0.1f, 0.3f}));

    second.GetGameObject().SetActive(false);
    EXPECT_EQ(FillOrder(), (std::vector<float>{0.05f, 0.1f, 0.3f}));
}

TEST_F(DrawTest, ImageDrawsItsLaidOutRectangleWithOutlineAndTint) {
    screen->SetSize(1500, 3328);  // canvas scale 2
    Image& img = Box("img", {0, 0}, {100, 50});
    img.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    img.SetOutlineWidth(3);
    img.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RecordingPainter p;
    // No frame runs between the changes and this call, so Draw has to work from the current layout
    // and group alpha.
    img.Draw(p);
    ASSERT_EQ(p.calls.size(), 2u);
    const PaintCall& fill = p.calls[0];
    ASSERT_EQ(fill.kind, PaintCall::Fill);
    // 100 by 50 at scale 2 is 200 by 100 around (750, 1664): x 650 to 850, y 1614 to 1714.
    EXPECT_EQ(fill.points, (std::vector<glm::vec2>{{650, 1614}, {850, 1614}, {850, 1714}, {650, 1714}}));
    EXPECT_FLOAT_EQ(fill.color.a, 0.5f);
    EXPECT_EQ(p.calls[1].kind, PaintCall::Stroke);
    // The outline width is in canvas units too: 3 * 2 = 6 pixels.
    EXPECT_FLOAT_EQ(p.calls[1].size, 6.0f);

    // Rounded corners stay inside the rectangle and touch its edges.
    img.SetCornerRadius(10);
    p.calls.clear();
    img.Draw(p);
    const auto& pts = p.calls.at(0).points;
    EXPECT_EQ(pts.size(), static_cast<size_t>(Image::kMaxOutlinePoints));
    float minX = 1e9f, maxX = -1e9f;
    for (const glm::vec2& q : pts) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        EXPECT_GE(q.y, 1614.0f - 1e-3f);
        EXPECT_LE(q.y, 1714.0f + 1e-3f);
    }
    EXPECT_NEAR(minX, 650.0f, 1e-3f);
    EXPECT_NEAR(maxX, 850.0f, 1e-3f);

    // A disabled canvas draws nothing.
    canvas->SetEnabled(false);
    p.calls.clear();
    img.Draw(p);
    EXPECT_TRUE(p.calls.empty());
}

TEST_F(DrawTest, TextScalesAlignsAndShrinksToFit) {
    screen->SetSize(1500, 3328);
    GameObject& go = Element("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
    Text& text = go.AddComponent<Text>();
    text.SetText("Level 12");
    text.SetFontSize(20);
    text.SetAlignment(TextAlign::Left);
    RecordingPainter p;
    text.Draw(p);
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].text, "Level 12");
    EXPECT_FLOAT_EQ(p.calls[0].size, 40.0f);
    // Left-aligned text is anchored at the middle of the box's left edge: 750 - 400 / 2 = 550.
    EXPECT_EQ(p.calls[0].points[0], glm::vec2(750 - 200, 1664));
    EXPECT_EQ(p.calls[0].align, TextAlign::Left);

    // 8 characters at 40 px measure 160 px, inside the 400 px box; at 120 px they would not.
    text.SetShrinkToFit(true);
    EXPECT_FLOAT_EQ(text.GetDrawnPixelSize(p), 40.0f);
    text.SetFontSize(60);
    // 60 * 2 = 120 px would measure 8 * 60 = 480 px. The box has 400, so the size drops to 120 *
    // 400 / 480 = 100.
    EXPECT_FLOAT_EQ(text.GetDrawnPixelSize(p), 100.0f);

    // Shadow and outline go beneath the main text.
    text.SetShadowOffset({2, -2});
    text.SetOutlineWidth(1);
    p.calls.clear();
    text.Draw(p);
    ASSERT_EQ(p.calls.size(), 10u);
    // The shadow offset is scaled as well: (2, -2) becomes 4 right and 4 down.
    EXPECT_EQ(p.calls[0].points[0], glm::vec2(750 - 200 + 4, 1664 - 4));
    EXPECT_EQ(p.calls.back().color, Color::White());

    text.SetText("");
    p.calls.clear();
    text.Draw(p);
    EXPECT_TRUE(p.calls.empty());
}

TEST_F(DrawTest, ImagesUseTheResolvedTextureWhenThereIsOne) {
    Image& img = Box("img", {0, 0}, {100, 50});
    img.SetTextureName("ui/panel");
    RecordingPainter p;
    img.Draw(p);
    EXPECT_EQ(p.calls.at(0).kind, PaintCall::Fill);  // nothing resolves it yet

    // Only a non-null address is needed here, so nothing may look inside it; alignas keeps the
    // cast pointer aligned.
    alignas(8) static const char fakeTexture[8] = {};
    std::string asked;
    ui->SetTextureResolver([&](std::string_view name) {
        // Copies the name, since the view need not stay valid after the call.
        asked = name;
        return reinterpret_cast<const Texture*>(fakeTexture);
    });
    p.calls.clear();
    img.Draw(p);
    EXPECT_EQ(asked, "ui/panel");
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].kind, PaintCall::Texture);
    // The screen is 750 by 1664 here, so the corner is (375 - 50, 832 - 25).
    EXPECT_EQ(p.calls[0].points[0], glm::vec2(325, 807));
}

}  // namespace
