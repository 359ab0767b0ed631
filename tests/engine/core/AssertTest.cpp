/*
 * Pins down what a failed ENGINE_ASSERT does: with the abort switch off it writes an error to the
 * log and execution goes on, and with the switch on it ends the process. A LogCapture declared
 * before the failing check collects the lines, so the order of declarations matters. The Ref test
 * shows the same reporting reached through operator->.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace {

TEST(EngineAssert, AFailedCheckReachesTheLogWithItsFileAndLine) {
    engine::LogCapture log;
    const int value = 3;
    ENGINE_ASSERT(value == 3, "never logged");
    // The assertion has to stay on the very next line, because its own line number is part of the
    // expected text.
    const int line = __LINE__ + 1;
    ENGINE_ASSERT(value == 4, "the value is off");
    const std::vector<engine::LogLine> expected = {
        {engine::LogLevel::Error, std::string(__FILE__) + ":" + std::to_string(line) +
                                      ": assertion failed: value == 4: the value is off"}};
    EXPECT_EQ(log.Lines(), expected);
}

TEST(EngineAssert, ARefReadAfterItsObjectDiedAssertsAndGivesNothing) {
    engine::Engine e;
    engine::GameObject& go = e.CreateGameObject("gone");
    engine::Ref<engine::GameObject> ref(go);
    engine::Ref<engine::GameObject> never;
    e.Destroy(&go);
    // Destroy only marks the object; this frame carries it out, so the capture below starts with
    // the object already gone.
    e.Frame(0);
    engine::LogCapture log;
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "Get is the checked read and never asserts";
    EXPECT_EQ(ref.operator->(), nullptr);
    EXPECT_EQ(never.operator->(), nullptr);
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("engine/core/Ref.h:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("a Ref was dereferenced after its object was destroyed"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("an empty Ref was dereferenced"), std::string::npos) << errors[1];
}

TEST(EngineAssertDeathTest, TheDebugSwitchAborts) {
    // The threadsafe style runs the test again in a fresh child process, so the switch set inside
    // the death statement does not stay on for later tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(engine::AssertAborts()) << "off unless asked for";
    EXPECT_DEATH(
        {
            engine::SetAssertAborts(true);
            ENGINE_ASSERT(1 + 1 == 3, "arithmetic broke");
        },
        "assertion failed: 1 \\+ 1 == 3: arithmetic broke");
}

}  // namespace
