/*
 * Follows a replay from text to timed events to pointer state, and back again through the
 * recorder. The parser tests need only strings or paths and look at the error's line and wording.
 * The timing tests hand a parsed replay to the input system and count frames until an edge
 * appears, measured from the last ResetClock. Replay positions are in world units, so those tests
 * also need a screen and a tagged camera to turn them into pixels. A time that goes back at a
 * press starts a new part, which is held until the clock is reset again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayReader.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/input/ReplaySource.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {
using namespace engine;

TEST(ReplayReader, ReadsEventsCommentsAndBlankLines) {
    const auto events = ReplayReader::Parse(
        "# a stroke\n"
        "\n"
        "0.5 down 1 2\r\n"
        "  0.55\tmove -1.25 2e-1   # trailing comment\n"
        "0.6 up 0 0");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (ReplayEvent{0.5, PointerEventType::Down, {1.0f, 2.0f}, 3}));
    EXPECT_EQ(events[1], (ReplayEvent{0.55, PointerEventType::Move, {-1.25f, 0.2f}, 4}));
    EXPECT_EQ(events[2], (ReplayEvent{0.6, PointerEventType::Up, {0.0f, 0.0f}, 5}));
}

TEST(ReplayReader, NamesTheLineOfAMalformedEvent) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"0.5 down 1\n", 1, "3 fields"},
        {"# ok\n0.5 press 1 2\n", 2, "\"press\""},
        {"0.1 up 1 2\n\nx down 1 2\n", 3, "\"x\""},
        {"0.1 up 1 2 3\n", 1, "5 fields"},
        {"-1 down 0 0\n", 1, "negative"},
        {"0.1 move 1 y\n", 1, "\"y\""},
        {"0.1 move 1 nan\n", 1, "\"nan\""},
        {"0.1 move 1e999 0\n", 1, "\"1e999\""},
        {"0.1 DOWN 0 0\n", 1, "\"DOWN\""},
        {"0.1 down 0,5 0\n", 1, "\"0,5\""},
        // Only a press may start the next level's part with an earlier time.
        {"0.5 down 0 0\n0.6 move 1 1\n0.55 move 2 2\n", 3, "time 0.55 is earlier than the 0.6 of line 2"},
        {"0.5 down 0 0\n# c\n0.6 move 1 1\n0.2 up 2 2\n", 4, "times go backwards"},
    };
    for (const Case& c : cases) {
        try {
            ReplayReader::Parse(c.text, "level.replay");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReplayError& e) {
            EXPECT_EQ(e.GetLine(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // starts-with test, for example for "level.replay:3:".
            EXPECT_EQ(std::string(e.what()).rfind("level.replay:" + std::to_string(c.line) + ":", 0), 0u)
                << e.what();
        }
    }
}

TEST(ReplayReader, AMissingFileIsAClearError) {
    try {
        ReplayReader::Load("/nonexistent/dir/x.replay");
        ADD_FAILURE();
    } catch (const ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/dir/x.replay"), std::string::npos);
    }
}

class ReplayTiming : public ::testing::Test {
protected:
    ReplayTiming() : input(engine.EmplaceSystem<Input>()) {
        engine.EmplaceSystem<Screen>(750, 1664);
        GameObject& cam = engine.CreateGameObject("cam");
        cam.SetTag("MainCamera");
        // The view is twice the orthographic size high: 2 * 8.32 = 16.64 units over 1664 pixels
        // gives 100 pixels a unit. The centre lies at x = 750 / 2 = 375.
        cam.AddComponent<Camera>().SetOrthographicSize(8.32f);  // 100 px a metre, origin at the centre
    }
    void Play(const char* text) {
        auto source = std::make_unique<ReplaySource>(ReplayReader::Parse(text));
        // The plain pointer is taken before the move, since the input system owns the source
        // afterwards. It is only borrowed for asking whether the replay has finished.
        replay = source.get();
        input.AddSource(std::move(source));
    }
    // Runs frames of 0.1 s until the pointer goes down; the frame number, or -1.
    int FramesUntilDown(int limit = 50) {
        for (int i = 1; i <= limit; ++i) {
            // The clock runs on between calls, so the result counts from this call and not from
            // the start of the test.
            engine.Frame(0.1f);
            if (input.GetPointerDown()) return i;
        }
        return -1;
    }
    Engine engine;
    Input& input;
    ReplaySource* replay = nullptr;
};

TEST_F(ReplayTiming, EventsArriveAtTheFirstFrameThatReachesTheirTime) {
    Play("0.3 down 1 1\n0.3 move 2 1\n0.45 up 2 1\n");
    // Down and move share the time 0.3, so both land in frame three and the pointer already stands
    // at world x = 2, which is 375 + 2 * 100 = 575 pixels.
    EXPECT_EQ(FramesUntilDown(), 3);  // 0.1, 0.2, 0.3
    // World (1, 1) seen as screen pixels, then the move in the same frame.
    EXPECT_NEAR(input.GetPointerPosition().x, 375.0f + 200.0f, 0.01f);
    EXPECT_NEAR(input.GetPointerWorldPosition().y, 1.0f, 1e-4f);
    engine.Frame(0.1f);  // 0.4
    EXPECT_TRUE(input.GetPointer());
    // The release at 0.45 falls between two frames and waits for the one at 0.5.
    engine.Frame(0.1f);  // 0.5
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_TRUE(replay->IsFinished());
}

TEST_F(ReplayTiming, TheClockStartsWhenTheLevelIsSetUp) {
    Play("0.2 down 0 0\n0.3 up 0 0\n");
    engine.Frame(0.1f);
    input.ResetClock();               // the level is set up at 0.1 s
    EXPECT_EQ(FramesUntilDown(), 2);  // at 0.3 s, not 0.2 s
}

TEST(ReplayReader, ReadsOnlyARegularFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("inkguard-replay-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test runs going on at the same time apart.
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "pipe.replay";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO would wait for a writer for ever; it is refused before that.
    for (const auto& [path, says] : {std::pair{fifo, std::string("it is a FIFO, not a regular file")},
                                     std::pair{dir, std::string("it is a folder")}}) {
        try {
            ReplayReader::Load(path);
            ADD_FAILURE() << "accepted " << path;
        } catch (const ReplayError& e) {
            EXPECT_EQ(std::string(e.what()), path.string() + ":0: cannot read the replay: " + says);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ReplayTiming, ATimeGoingBackWaitsForTheNextLevel) {
    Play("0.1 down 0 0\n0.2 up 0 0\n0.1 down 1 1\n0.2 up 1 1\n");
    input.ResetClock();
    EXPECT_EQ(FramesUntilDown(), 1);
    // The second part does not start in this level, however long it lasts.
    EXPECT_EQ(FramesUntilDown(20), -1);
    // Only this reset lets the second part begin, with its 0.1 s counted from here. World x = 1
    // below proves that the press is the second one and not the first played again.
    input.ResetClock();
    EXPECT_EQ(FramesUntilDown(), 1);
    EXPECT_NEAR(input.GetPointerWorldPosition().x, 1.0f, 1e-4f);
}

TEST_F(ReplayTiming, ARecordingPlaysBackInTheSameFrames) {
    std::ostringstream out;
    input.SetRecorder(std::make_unique<ReplayRecorder>(out));
    input.ResetClock();
    std::vector<std::pair<int, glm::vec2>> seen;
    // Notes the frame number and position at press and release only. The move in frame 9 is not
    // listed by itself; the release in frame 17 has its own position.
    auto frame = [&](int i) {
        engine.Frame(1.0f / 60.0f);
        if (input.GetPointerDown() || input.GetPointerUp()) seen.emplace_back(i, input.GetPointerPosition());
    };
    for (int i = 0; i < 30; ++i) {
        if (i == 4) input.Inject({PointerEventType::Down, {100, 200}});
        if (i == 9) input.Inject({PointerEventType::Move, {150, 250}});
        if (i == 17) input.Inject({PointerEventType::Up, {150, 250}});
        frame(i);
    }
    // A fresh engine plays the recording back.
    Engine again;
    Input& input2 = again.EmplaceSystem<Input>();
    again.EmplaceSystem<Screen>(750, 1664);
    GameObject& cam = again.CreateGameObject("cam");
    cam.SetTag("MainCamera");
    // Has to match the fixture's camera: the recording holds world units, and another size would
    // turn them into other pixels.
    cam.AddComponent<Camera>().SetOrthographicSize(8.32f);
    input2.AddSource(std::make_unique<ReplaySource>(ReplayReader::Parse(out.str())));
    input2.ResetClock();
    std::vector<std::pair<int, glm::vec2>> replayed;
    for (int i = 0; i < 30; ++i) {
        again.Frame(1.0f / 60.0f);
        if (input2.GetPointerDown() || input2.GetPointerUp())
            replayed.emplace_back(i, input2.GetPointerPosition());
    }
    // Stops the test on a mismatch, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(replayed.size(), seen.size());
    for (size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(replayed[k].first, seen[k].first);
        // Positions went from pixels to world units, through text and back, so they are compared
        // with a small tolerance while the frame numbers must agree exactly.
        EXPECT_NEAR(replayed[k].second.x, seen[k].second.x, 0.01f);
        EXPECT_NEAR(replayed[k].second.y, seen[k].second.y, 0.01f);
    }
}

TEST(ReplayRecorder, AnUnwritableFileIsAClearError) {
    // The constructor itself must throw, so a bad path shows up before any input is recorded.
    EXPECT_THROW(ReplayRecorder("/nonexistent/dir/out.replay"), std::runtime_error);
}

}  // namespace
