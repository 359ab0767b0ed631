/*
 * Drives keys through the input system and checks the edges that come out, then checks key names
 * and key lines in replay text. A fixture test queues events with Send or Inject, and Frame runs
 * one engine frame before it reads the flags, so an event shows up only after the next Frame call.
 * The last test closes the circle: it records live keys to text, parses that text and plays it
 * into a second engine with the same frame length.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/ReplayReader.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/input/ReplaySource.h"
#include "engine/render/Screen.h"

namespace {
using namespace engine;

// The defaulted equality compares all three flags, so one EXPECT_EQ pins the whole state of a key
// and an unexpected extra edge fails too.
struct KeyFlags {
    bool down, held, up;
    bool operator==(const KeyFlags&) const = default;
};

class KeyInput : public ::testing::Test {
protected:
    KeyInput() : input(engine.EmplaceSystem<Input>()) { engine.EmplaceSystem<Screen>(750, 1664); }
    // Each call uses up a frame, whichever key it asks about. In the first test the call for Space
    // therefore holds Escape down through a third frame before its release is sent.
    KeyFlags Frame(Key key = Key::Escape) {
        engine.Frame(1.0f / 60.0f);
        return {input.GetKeyDown(key), input.GetKey(key), input.GetKeyUp(key)};
    }
    void Send(PointerEventType type, engine::Key key) { input.Inject({type, {}, key}); }
    // Must stay declared before input: members are built in declaration order, and input is bound
    // to a system that engine creates.
    Engine engine;
    Input& input;
};

TEST_F(KeyInput, AKeyIsDownInTheFrameItWentDownOnlyAndHeldUntilItGoesUp) {
    Send(PointerEventType::KeyDown, Key::Escape);
    EXPECT_EQ(Frame(), (KeyFlags{true, true, false}));
    EXPECT_EQ(Frame(), (KeyFlags{false, true, false}));
    EXPECT_EQ(Frame(Key::Space), (KeyFlags{false, false, false})) << "other keys are untouched";
    Send(PointerEventType::KeyUp, Key::Escape);
    EXPECT_EQ(Frame(), (KeyFlags{false, false, true}));
    EXPECT_EQ(Frame(), (KeyFlags{false, false, false}));
}

TEST_F(KeyInput, APressAndReleaseWithinOneFrameIsSeenOverTwoFramesAndTheRestWaits) {
    Send(PointerEventType::KeyDown, Key::A);
    Send(PointerEventType::KeyUp, Key::A);
    input.Inject({PointerEventType::Down, {5, 5}});  // behind the release: waits with it
    EXPECT_EQ(Frame(Key::A), (KeyFlags{true, true, false}));
    // The pointer press was queued after the release, so it must not overtake it. Frame one shows
    // the key press alone; frame two shows the release and the pointer press together.
    EXPECT_FALSE(input.GetPointer());
    EXPECT_EQ(Frame(Key::A), (KeyFlags{false, false, true}));
    EXPECT_TRUE(input.GetPointerDown());
}

TEST_F(KeyInput, RepeatsAndStrayReleasesChangeNothing) {
    // A release of a key that is not held must not raise the up flag.
    Send(PointerEventType::KeyUp, Key::Return);
    EXPECT_EQ(Frame(Key::Return), (KeyFlags{false, false, false}));
    Send(PointerEventType::KeyDown, Key::Return);
    Send(PointerEventType::KeyDown, Key::Return);  // a held key repeating
    EXPECT_EQ(Frame(Key::Return), (KeyFlags{true, true, false}));
    // A repeat in a later frame is the harder case: the key stays held, but the down flag must not
    // come up again.
    Send(PointerEventType::KeyDown, Key::Return);
    EXPECT_EQ(Frame(Key::Return), (KeyFlags{false, true, false}));
}

TEST_F(KeyInput, KeysAndThePointerTakeTheirEdgesInTheSameFrame) {
    // Edges of different inputs may share a frame; contrast the press and release of one key,
    // which are spread over two.
    input.Inject({PointerEventType::Down, {1, 1}});
    Send(PointerEventType::KeyDown, Key::Space);
    EXPECT_EQ(Frame(Key::Space), (KeyFlags{true, true, false}));
    EXPECT_TRUE(input.GetPointerDown());
}

TEST(KeyNames, EveryKeyReadsBackFromItsName) {
    // Casting the index relies on the key values running from 0 to kKeyCount - 1 without gaps. The
    // round trip also proves the names unique: if two keys shared one, at least one of them would
    // read back wrong.
    for (size_t i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<engine::Key>(i);
        ASSERT_FALSE(KeyName(key).empty());
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("Escape"), std::nullopt) << "names are lower case";
    EXPECT_EQ(KeyFromName("f13"), std::nullopt);
}

TEST(ReplayKeys, KeyLinesReadWithTheirTimeEdgeAndName) {
    const auto events = ReplayReader::Parse("0.5 key down escape\n0.7 key up escape\n0.8 down 1 2\n");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEventType::KeyDown);
    EXPECT_EQ(events[0].key, Key::Escape);
    EXPECT_DOUBLE_EQ(events[0].time, 0.5);
    EXPECT_EQ(events[1].type, PointerEventType::KeyUp);
    EXPECT_EQ(events[2].type, PointerEventType::Down);
}

TEST(ReplayKeys, AMalformedKeyLineIsNamedWithItsLine) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    for (const Case& c : {Case{"0.5 key press escape\n", "\"press\""}, Case{"0.5 key down esc\n", "\"esc\""},
                          Case{"0.5 key down\n", "3 fields"}}) {
        try {
            // Reaching the next line means nothing was thrown, which is itself the failure.
            ReplayReader::Parse(c.text, "keys.replay");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReplayError& e) {
            EXPECT_EQ(e.GetLine(), 1) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(KeyInput, ARecordedKeyPlaysBackInTheSameFrames) {
    std::ostringstream out;
    input.SetRecorder(std::make_unique<ReplayRecorder>(out));
    // Sets time zero for the recording. The replay resets its clock at the same point, before its
    // first frame, so the recorded times fall on the same frame numbers.
    input.ResetClock();
    for (int i = 0; i < 12; ++i) {
        if (i == 3) Send(PointerEventType::KeyDown, Key::Escape);
        if (i == 7) Send(PointerEventType::KeyUp, Key::Escape);
        Frame();
    }
    EXPECT_NE(out.str().find(" key down escape\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" key up escape\n"), std::string::npos) << out.str();

    Engine replayEngine;
    Input& replayed = replayEngine.EmplaceSystem<Input>();
    replayEngine.EmplaceSystem<Screen>(750, 1664);
    replayed.AddSource(std::make_unique<ReplaySource>(ReplayReader::Parse(out.str())));
    replayed.ResetClock();
    // -1 stands for never seen. A repeated edge would overwrite the index with a later frame and
    // fail the check as well.
    int downAt = -1, upAt = -1;
    for (int i = 0; i < 12; ++i) {
        replayEngine.Frame(1.0f / 60.0f);
        if (replayed.GetKeyDown(Key::Escape)) downAt = i;
        if (replayed.GetKeyUp(Key::Escape)) upAt = i;
    }
    EXPECT_EQ(downAt, 3);
    EXPECT_EQ(upAt, 7);
}

}  // namespace
