/*
 * Feeds pointer events into the input system with Inject, runs engine frames and checks what game
 * code would read in each. Injected events wait in order until a frame takes them, and a frame
 * stops early rather than show a press and its release together. The remaining tests cover the
 * mapping between screen and world through the main camera, the text the recorder writes, and
 * vibration requests.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {
using namespace engine;

struct Flags {
    bool down, held, up;
    bool operator==(const Flags&) const = default;
};

class InputTest : public ::testing::Test {
protected:
    InputTest() : input(engine.EmplaceSystem<Input>()) { engine.EmplaceSystem<Screen>(750, 1664); }
    Flags Frame() {
        engine.Frame(1.0f / 60.0f);
        return {input.GetPointerDown(), input.GetPointer(), input.GetPointerUp()};
    }
    // Declared before input, because the constructor obtains input from this engine, which owns
    // the system.
    Engine engine;
    Input& input;
};

TEST_F(InputTest, EdgeFlagsLastOneFrame) {
    EXPECT_EQ(Frame(), (Flags{false, false, false}));
    input.Inject({PointerEventType::Down, {10, 20}});
    EXPECT_EQ(Frame(), (Flags{true, true, false}));
    EXPECT_EQ(input.GetPointerPosition(), glm::vec2(10, 20));
    EXPECT_EQ(Frame(), (Flags{false, true, false}));
    input.Inject({PointerEventType::Move, {30, 40}});
    EXPECT_EQ(Frame(), (Flags{false, true, false}));
    EXPECT_EQ(input.GetPointerPosition(), glm::vec2(30, 40));
    input.Inject({PointerEventType::Up, {31, 41}});
    EXPECT_EQ(Frame(), (Flags{false, false, true}));
    EXPECT_EQ(Frame(), (Flags{false, false, false}));
    EXPECT_EQ(input.GetPointerPosition(), glm::vec2(31, 41));
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenDownThenUp) {
    input.Inject({PointerEventType::Down, {1, 1}});
    input.Inject({PointerEventType::Move, {2, 2}});
    input.Inject({PointerEventType::Up, {3, 3}});
    input.Inject({PointerEventType::Down, {4, 4}});
    // The first frame takes the press and the move but leaves the release. The second takes only
    // the release, as another press follows it, and the third takes that press.
    EXPECT_EQ(Frame(), (Flags{true, true, false}));
    EXPECT_EQ(input.GetPointerPosition(), glm::vec2(2, 2));
    EXPECT_EQ(Frame(), (Flags{false, false, true}));
    EXPECT_EQ(input.GetPointerPosition(), glm::vec2(3, 3));
    EXPECT_EQ(Frame(), (Flags{true, true, false}));
}

TEST_F(InputTest, StrayEdgesAreIgnored) {
    input.Inject({PointerEventType::Up, {5, 5}});  // up without a press
    EXPECT_EQ(Frame(), (Flags{false, false, false}));
    input.Inject({PointerEventType::Down, {1, 1}});
    Frame();
    // The pointer is already held, so no new down edge appears, but the position is still taken
    // over.
    input.Inject({PointerEventType::Down, {6, 6}});  // a second press is only a move
    EXPECT_EQ(Frame(), (Flags{false, true, false}));
    EXPECT_EQ(input.GetPointerPosition(), glm::vec2(6, 6));
}

TEST_F(InputTest, ScreenAndWorldGoThroughTheMainCamera) {
    GameObject& camObj = engine.CreateGameObject("cam");
    camObj.SetTag("MainCamera");
    camObj.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
    camObj.AddComponent<Camera>().SetOrthographicSize(8.32f);  // 1664 px = 16.64 m: 100 px a metre
    // Pixel (375, 832) is the middle of the 750 by 1664 screen, so it shows the camera's own x of
    // 1.
    EXPECT_NEAR(input.ScreenToWorld({375, 832}).x, 1.0f, 1e-4f);
    // 1032 is 200 px above the middle, which is 2 m at 100 px a metre, added to the camera's y of
    // 2.
    EXPECT_NEAR(input.ScreenToWorld({475, 1032}).y, 4.0f, 1e-4f);
    const glm::vec2 s = input.WorldToScreen({2.0f, 4.0f});
    EXPECT_NEAR(s.x, 475.0f, 1e-2f);
    EXPECT_NEAR(s.y, 1032.0f, 1e-2f);
}

TEST_F(InputTest, RecordsWhatThePointerDidSinceTheLastReset) {
    std::ostringstream out;
    input.SetRecorder(std::make_unique<ReplayRecorder>(out));
    for (int i = 0; i < 6; ++i) Frame();  // 0.1 s
    // Times count from here, so the 0.1 s already run does not show: the press falls in the second
    // frame after it, at 2/60 = 0.0333 s.
    input.ResetClock();
    Frame();
    input.Inject({PointerEventType::Down, {1, 2}});
    input.Inject({PointerEventType::Move, {1, 2}});  // unmoved after the press: nothing new
    Frame();
    input.Inject({PointerEventType::Move, {1.5f, 2}});
    // A repeat of the position just recorded, so it adds no second move line.
    input.Inject({PointerEventType::Move, {1.5f, 2}});
    input.Inject({PointerEventType::Up, {1.5f, 2}});
    Frame();
    EXPECT_EQ(out.str(),
              "# level set up\n# level set up\n"
              "0.0333 down 1.00000 2.00000\n"
              "0.0500 move 1.50000 2.00000\n"
              "0.0500 up 1.50000 2.00000\n");
}

TEST_F(InputTest, VibrationWithoutADeviceDoesNothingHarmful) {
    input.Vibrate(30);
    input.Vibrate(0);
    // Only the request for 30 is counted; a length of 0 is not.
    EXPECT_EQ(input.GetVibrationCount(), 1);
}

}  // namespace
