/*
 * Feeds pointer presses and releases to two buttons and counts the clicks that reach their
 * listeners. The fixture places A left and B right of the canvas centre, each with a listener that
 * raises its own counter, and the tests move the pointer by Down, Hold, Up, Idle or a whole Tap.
 * The first tests cover what makes a click, the next ones what blocks it, then listeners that
 * destroy or throw. The parameterised suite at the end clicks once, changes the hierarchy and
 * clicks again.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;
using engine::test::UiFixture;

class ButtonTest : public UiFixture {
protected:
    // The counters have their zero before this body runs, and the listeners made here keep
    // references to them.
    ButtonTest() {
        a = &MakeButton("A", {-200, 0}, clicksA);
        b = &MakeButton("B", {200, 0}, clicksB);
    }
    // Boxes are centred on their position, so A covers x -300 to -100 and B 100 to 300, both y -50
    // to 50. A point such as (0, 500) misses both.
    Button& MakeButton(const std::string& name, glm::vec2 position, int& counter) {
        Image& img = Box(name, position, {200, 100});
        Button& button = img.GetGameObject().AddComponent<Button>();
        button.onClick += Delegate<void()>::FromCallable([&counter] { ++counter; }, nullptr);
        return button;
    }
    glm::vec2 OnA() const { return At({-200, 0}); }
    glm::vec2 OnB() const { return At({200, 0}); }

    Button* a;
    Button* b;
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(ButtonTest, DownAndUpOverTheSameButtonClicksOnce) {
    Down(OnA());
    // The press alone arms the button; the click comes with the release.
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(ui->GetPressedButton(), a);
    Hold(OnA());
    Up(OnA());
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // One more frame after the release shows that the same release is not counted twice.
    Idle();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(ui->GetPressedButton(), nullptr);
}

TEST_F(ButtonTest, DownAndUpInOneFrameClicks) {
    // Press and release are both set and held is not, as when a quick tap falls between two
    // frames.
    pointer = {true, false, true, OnB()};
    engine.Frame(0.016f);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(ButtonTest, ReleasingElsewhereDoesNotClick) {
    Down(OnA());
    Hold(OnB());
    Up(OnB());
    EXPECT_EQ(clicksA, 0);
    // B gets no click either, since the press began on A.
    EXPECT_EQ(clicksB, 0);

    // Leaving and coming back before the release still clicks.
    Down(OnA());
    Hold(At({0, 500}));
    Hold(OnA());
    Up(OnA());
    EXPECT_EQ(clicksA, 1);

    // A release without a press on the button does nothing.
    Down(At({0, 500}));
    Up(OnA());
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, PressShowsTintAndScaleOnlyWhileOverTheButton) {
    Image& img = *a->GetComponent<Image>();
    RectTransform& rt = *a->GetComponent<RectTransform>();
    Down(OnA());
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(img.GetFeedbackTint(), a->GetPressedTint());
    EXPECT_FLOAT_EQ(rt.GetFeedbackScale(), a->GetPressedScale());
    // The pressed scale reaches the screen rectangle as well, not just the value that is read
    // back.
    EXPECT_NEAR(rt.GetScreenRect().width, 200 * a->GetPressedScale(), 0.01f);
    Hold(At({0, 500}));
    EXPECT_FALSE(a->IsPressed());
    // The look follows the pointer while the press itself goes on: coming back before the release
    // would still click.
    EXPECT_EQ(img.GetFeedbackTint(), Color::White());
    Up(At({0, 500}));
    EXPECT_FLOAT_EQ(rt.GetFeedbackScale(), 1.0f);
}

// Three ways to shut a button off, each undone before the next is tried. The final tap brings the
// count to exactly 1, so none of the blocked taps was merely delayed.
TEST_F(ButtonTest, NonInteractableOrDisabledButtonsIgnoreThePointer) {
    a->SetInteractable(false);
    Tap(OnA());
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(a->GetComponent<Image>()->GetFeedbackTint(), a->GetDisabledTint());

    a->SetInteractable(true);
    a->SetEnabled(false);
    Tap(OnA());
    EXPECT_EQ(clicksA, 0);

    a->SetEnabled(true);
    a->GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap(OnA());
    EXPECT_EQ(clicksA, 0);
    a->GetComponent<CanvasGroup>()->SetInteractable(true);
    Tap(OnA());
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, BecomingNonInteractableWhileHeldCancelsTheClick) {
    Down(OnA());
    a->SetInteractable(false);
    Up(OnA());
    // Being interactable at the press is not enough: the state at the release counts too.
    EXPECT_EQ(clicksA, 0);
}

TEST_F(ButtonTest, CoveringImageBlocksTheButtonButItsOwnLabelDoesNot) {
    GameObject& labelObject =
        Element("label", &a->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The label covers the whole button and takes the hit itself, so the click has to find its way
    // up to the button above it in the hierarchy.
    labelObject.AddComponent<Text>().SetRaycastTarget(true);
    Tap(OnA());
    EXPECT_EQ(clicksA, 1);

    // Created later on the same canvas, so it lies over the centre of A. It has no Button, yet it
    // still takes the hit and the count stays at 1.
    Box("cover", {-200, 0}, {50, 50});
    Tap(OnA());
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, ListenerThatDestroysItsButtonRunsOnceAndLeavesNoPress) {
    int destroyed = 0;
    // Added after the counting listener, which therefore hears the click before the button is
    // destroyed.
    a->onClick += Delegate<void()>::FromCallable(
        [&] {
            ++destroyed;
            engine.Destroy(a->GetGameObject());
        },
        nullptr);
    // The raw pointer a dangles once the object is gone, so its life is followed through this
    // handle.
    Ref<Button> handle(a);
    Tap(OnA());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(handle.IsAlive());
    Tap(OnA());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ui->GetPressedButton(), nullptr);

    // A button destroyed while held is simply let go.
    Down(OnB());
    engine.Destroy(b->GetGameObject());
    Idle();
    Up(OnB());
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(ui->GetPressedButton(), nullptr);
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndTheButtonKeepsWorking) {
    LogCapture log;
    a->onClick += Delegate<void()>::FromCallable([] { throw std::runtime_error("boom"); }, nullptr);
    Tap(OnA());
    EXPECT_EQ(clicksA, 1);
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // A second tap shows that the exception left no press or listener list in a broken state.
    Tap(OnA());
    EXPECT_EQ(clicksA, 2);
}

TEST_F(ButtonTest, AListenerAfterAThrowingOneStillHearsTheClick) {
    LogCapture log;
    a->onClick += Delegate<void()>::FromCallable([] { throw std::runtime_error("boom"); }, nullptr);
    int later = 0;
    a->onClick += Delegate<void()>::FromCallable([&later] { ++later; }, nullptr);
    Tap(OnA());
    // The exception has to be caught around each listener, not around the whole round of calls, or
    // this one would never run.
    EXPECT_EQ(later, 1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// A button remembers the CanvasGroups above it between frames; every change of the hierarchy
// that puts a forbidding group above it, or takes one away, must reach the next click.
struct GroupChange {
    const char* name;
    // Changes the scene after the button has been clicked once; `a` is the button.
    std::function<void(Engine&, GameObject& canvas, Button& a)> change;
    // Whether the second tap must click, which takes the count from 1 to 2.
    bool clickable;
};

// GoogleTest finds this function by argument type and prints the name in failure messages instead
// of raw bytes, so it must stay in the namespace of GroupChange.
void PrintTo(const GroupChange& c, std::ostream* os) {
    *os << c.name;
}

// ButtonTest already derives from ::testing::Test, so the parameter is mixed in through
// WithParamInterface; TestWithParam would add a second Test base.
class ButtonGroupChangeTest : public ButtonTest, public ::testing::WithParamInterface<GroupChange> {};

// Fills the canvas (no RectTransform: the whole parent) and forbids clicks below it.
GameObject& LockedPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.CreateGameObject("Panel", &canvas.GetTransform());
    panel.AddComponent<CanvasGroup>().SetInteractable(false);
    return panel;
}

TEST_P(ButtonGroupChangeTest, TheNextClickSeesTheChange) {
    // Needed as more than a warm-up: it makes the button look up its groups, so that a remembered
    // answer could be out of date after the change.
    Tap(OnA());
    ASSERT_EQ(clicksA, 1);
    GetParam().change(engine, *canvasObject, *a);
    Tap(OnA());
    EXPECT_EQ(clicksA, GetParam().clickable ? 2 : 1);
    EXPECT_EQ(a->CanBeClicked(), GetParam().clickable);
}

// The names become test name suffixes, so they must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Hierarchy, ButtonGroupChangeTest,
    ::testing::Values(GroupChange{"moved_under_a_locked_panel",
                                  [](Engine& e, GameObject& canvas, Button& a) {
                                      // The panel fills the canvas, so the button stays under
                                      // OnA() and the lost click is due to the group, not to a
                                      // miss.
                                      a.GetTransform().SetParent(&LockedPanel(e, canvas).GetTransform(),
                                                                 false);
                                  },
                                  false},
                      GroupChange{"locking_group_added_to_the_canvas",
                                  [](Engine&, GameObject& canvas, Button&) {
                                      canvas.AddComponent<CanvasGroup>().SetInteractable(false);
                                  },
                                  false},
                      GroupChange{"locking_group_on_the_canvas_switched_off",
                                  [](Engine&, GameObject& canvas, Button&) {
                                      auto& group = canvas.AddComponent<CanvasGroup>();
                                      group.SetInteractable(false);
                                      // A disabled group must not forbid anything, although its
                                      // interactable flag is still false.
                                      group.SetEnabled(false);
                                  },
                                  true},
                      GroupChange{"locking_group_destroyed",
                                  [](Engine& e, GameObject&, Button& a) {
                                      auto& group = a.GetGameObject().AddComponent<CanvasGroup>();
                                      group.SetInteractable(false);
                                      // Lets a frame pass with the lock in place, so the button
                                      // may have taken it in before the group goes away.
                                      e.Frame(0.016f);
                                      e.Destroy(group);
                                      e.Frame(0.016f);
                                  },
                                  true},
                      GroupChange{"moved_out_of_a_locked_panel",
                                  [](Engine& e, GameObject& canvas, Button& a) {
                                      GameObject& panel = LockedPanel(e, canvas);
                                      a.GetTransform().SetParent(&panel.GetTransform(), false);
                                      // As above, the button spends a frame under the lock before
                                      // it is moved out again.
                                      e.Frame(0.016f);
                                      a.GetTransform().SetParent(&canvas.GetTransform(), false);
                                  },
                                  true}),
    [](const ::testing::TestParamInfo<GroupChange>& info) { return std::string(info.param.name); });

}  // namespace
