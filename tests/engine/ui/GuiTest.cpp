/*
 * Checks the immediate-mode GUI, where controls exist just while a component's OnGUI calls them.
 * The probe component draws a small panel and counts the buttons that return true. Frame sets the
 * pointer, steps the engine and then runs a GUI pass into a cleared recorder, so each test can
 * look at both clicks and painted calls. GUI rectangles have y growing downwards from the top,
 * while pointer and painter have y growing upwards, hence the conversions from 1664.
 */
#include "UiTestSupport.h"

namespace {

using namespace engine;
using engine::test::PaintCall;
using engine::test::RecordingPainter;
using engine::test::UiFixture;

// A panel like the developer ones: a free button and a vertical column.
class PanelProbe : public Component {
public:
    // LayoutButton and LayoutRect each take the next 120 high slot of the column. The middle
    // button is placed by hand in a reserved slot, whose rectangle is kept for the tests. The
    // order of calls fixes the order of the recorded fills and texts.
    void OnGUI() override {
        Gui& gui = GetEngine().GetSystem<UiSystem>()->GetGui();
        gui.SetFontSize(30);
        if (gui.Button({20, 20, 70, 40}, "Idle")) ++idleClicks;
        gui.BeginVertical({100, 200, 300, 1000});
        if (gui.LayoutButton(labels[0], 120)) ++columnClicks[0];
        middle = gui.LayoutRect(120);
        if (gui.Button(middle, labels[1])) ++columnClicks[1];
        if (gui.LayoutButton(labels[2], 120)) ++columnClicks[2];
        gui.EndVertical();
        gui.Label({20, 100, 300, 40}, "status");
    }
    int idleClicks = 0;
    int columnClicks[3] = {0, 0, 0};
    GuiRect middle;
    const char* labels[3] = {" Banner ", " Interstitial ", " Rewarded "};
};

class GuiTest : public UiFixture {
protected:
    GuiTest() { probe = &engine.CreateGameObject("panel").AddComponent<PanelProbe>(); }
    // GUI point (top-left origin) as a screen point (bottom-left origin).
    static glm::vec2 GuiPoint(glm::vec2 p) { return {p.x, 1664.0f - p.y}; }
    // The engine has to step first, so that the pass sees this pointer state.
    void Frame(PointerState s) {
        pointer = s;
        engine.Frame(0.016f);
        painter.calls.clear();
        ui->DrawImmediateGui(painter);
    }
    PanelProbe* probe;
    RecordingPainter painter;
};

TEST_F(GuiTest, ButtonIsTrueExactlyOnceOnRelease) {
    const glm::vec2 on = GuiPoint({50, 40});
    // The flags are pressed, held and released, in that order.
    Frame({true, true, false, on});
    EXPECT_EQ(probe->idleClicks, 0);
    Frame({false, true, false, on});
    EXPECT_EQ(probe->idleClicks, 0);
    Frame({false, false, true, on});
    EXPECT_EQ(probe->idleClicks, 1);
    Frame({false, false, false, on});
    EXPECT_EQ(probe->idleClicks, 1);
    // A second pass in the same frame does not see the release again.
    Frame({true, false, true, on});
    ui->DrawImmediateGui(painter);
    // One click from the slow press and one from the tap inside Frame; the extra pass adds none.
    EXPECT_EQ(probe->idleClicks, 2);
}

TEST_F(GuiTest, PressOutsideOrReleaseOutsideDoesNotClick) {
    // The idle button spans x 20 to 90, so x 300 is beside it, and y 40 is above the column. The
    // first pair presses outside, the second releases outside.
    Frame({true, true, false, GuiPoint({300, 40})});
    Frame({false, false, true, GuiPoint({50, 40})});
    Frame({true, true, false, GuiPoint({50, 40})});
    Frame({false, false, true, GuiPoint({300, 40})});
    EXPECT_EQ(probe->idleClicks, 0);
}

TEST_F(GuiTest, VerticalLayoutStacksControlsWithSpacing) {
    Frame({});
    const float top1 = 200 + 120 + Gui::kDefaultSpacing;
    EXPECT_EQ(probe->middle, (GuiRect{100, top1, 300, 120}));
    // The fills of the column buttons, in painter space (y up).
    const auto fills = painter.Of(PaintCall::Fill);
    // The idle button comes first, then the column, so index 3 is the last column button. The
    // label adds a text but no fill, which makes five texts below.
    ASSERT_EQ(fills.size(), 4u);
    const float top2 = top1 + 120 + Gui::kDefaultSpacing;
    for (const glm::vec2& p : fills[3].points) {
        EXPECT_TRUE(p.x == 100.0f || p.x == 400.0f);
        // A GUI y of t is painted at 1664 - t, so the lower edge has the smaller value.
        EXPECT_TRUE(p.y == 1664.0f - top2 || p.y == 1664.0f - (top2 + 120));
    }
    // Labels are drawn at the font size set in OnGUI, centred on the button.
    const auto texts = painter.Of(PaintCall::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[2].text, " Interstitial ");
    EXPECT_FLOAT_EQ(texts[2].size, 30.0f);
    EXPECT_EQ(texts[2].points[0], glm::vec2(250.0f, 1664.0f - (top1 + 60)));
    EXPECT_EQ(painter.space, DrawSpace::World);  // the pass restores the painter's space

    // Only the button under the pointer reports the click.
    const glm::vec2 second = GuiPoint({250, top1 + 60});
    Frame({true, true, false, second});
    Frame({false, false, true, second});
    EXPECT_EQ(probe->columnClicks[0], 0);
    EXPECT_EQ(probe->columnClicks[1], 1);
    EXPECT_EQ(probe->columnClicks[2], 0);
}

TEST_F(GuiTest, GuiControlsCountAsUiAndTakeThePressFromButtonsBelow) {
    // Larger than the screen, so the button lies beneath every GUI control.
    Image& img = Box("under", {0, 0}, {2000, 4000});
    int clicks = 0;
    img.GetGameObject().AddComponent<Button>().onClick +=
        Delegate<void()>::FromCallable([&] { ++clicks; }, nullptr);
    // Runs a pass without input first, so that the GUI's controls are known before the pointer is
    // tested against them.
    Frame({});
    EXPECT_TRUE(ui->IsPointerOverUI(GuiPoint({50, 40})));
    Frame({true, true, false, GuiPoint({50, 40})});
    Frame({false, false, true, GuiPoint({50, 40})});
    EXPECT_EQ(probe->idleClicks, 1);
    EXPECT_EQ(clicks, 0);
    probe->SetEnabled(false);
    // A pass without the probe has to clear its controls. The image is switched off as well,
    // because it would count as UI at that point.
    Frame({});
    img.SetEnabled(false);
    EXPECT_FALSE(ui->IsPointerOverUI(GuiPoint({50, 40})));
}

TEST_F(GuiTest, OutsideAPassEverythingIsInert) {
    Gui& gui = ui->GetGui();
    EXPECT_FALSE(gui.IsInPass());
    // Without a pass there is no input to answer and no painter to draw on, so controls return
    // false and leave no calls.
    EXPECT_FALSE(gui.Button({0, 0, 100, 100}, "x"));
    gui.Label({0, 0, 100, 100}, "x");
    EXPECT_TRUE(painter.calls.empty());
}

}  // namespace
