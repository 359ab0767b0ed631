// The frame's Update walk passes only components that may do something: quiet types (no Update of
// their own) drop out, even those never called, yet every other component is called in the order
// it was attached, through additions during the walk, activation, destruction and quiet
// neighbours on either side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;

struct Quiet : engine::Component {};

struct Named : engine::Component {
    Named(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Update() override {
        log.push_back(name);
        if (spawnOn) {
            spawnOn->AddComponent<Named>(log, name + "+");
            spawnOn = nullptr;
        }
    }
    void FixedUpdate() override { log.push_back("fixed " + name); }
    std::vector<std::string>& log;
    std::string name;
    GameObject* spawnOn = nullptr;
};

std::vector<std::string> Step(Engine& e, std::vector<std::string>& log, float dt = 0.0f) {
    log.clear();
    e.Frame(dt);
    return log;
}

TEST(UpdateWalk, CallsEveryComponentWithAnUpdateInAttachOrderAndSkipsQuietOnes) {
    std::vector<std::string> log;
    Engine e;
    GameObject& a = e.CreateGameObject("a");
    a.AddComponent<Quiet>();
    Named& first = a.AddComponent<Named>(log, "A");
    a.AddComponent<Quiet>();
    GameObject& hidden = e.CreateGameObject("hidden");
    hidden.AddComponent<Quiet>();  // never called while inactive: dropped once its type is known
    hidden.AddComponent<Named>(log, "C");
    hidden.SetActive(false);
    GameObject& b = e.CreateGameObject("b");
    b.AddComponent<Named>(log, "E");
    b.AddComponent<Quiet>();
    EXPECT_EQ(Step(e, log), (std::vector<std::string>{"A", "E"}));

    // A component attached during the walk is started and walked from the next frame on.
    first.spawnOn = &b;
    EXPECT_EQ(Step(e, log), (std::vector<std::string>{"A", "E"}));
    EXPECT_EQ(Step(e, log), (std::vector<std::string>{"A", "E", "A+"}));

    // A late quiet instance of a known type, and an inactive updater activated, keep the order.
    b.AddComponent<Quiet>();
    hidden.SetActive(true);
    EXPECT_EQ(Step(e, log), (std::vector<std::string>{"A", "C", "E", "A+"}));

    e.Destroy(&a);
    Step(e, log);
    EXPECT_EQ(Step(e, log), (std::vector<std::string>{"C", "E", "A+"}));
    hidden.GetComponent<Named>()->SetEnabled(false);
    EXPECT_EQ(Step(e, log), (std::vector<std::string>{"E", "A+"}));
}

TEST(UpdateWalk, FixedStepsWalkTheirOwnListInTheSameOrder) {
    std::vector<std::string> log;
    Engine e;
    GameObject& go = e.CreateGameObject("go");
    go.AddComponent<Quiet>();
    go.AddComponent<Named>(log, "A");
    go.AddComponent<Quiet>();
    go.AddComponent<Named>(log, "B");
    Step(e, log);
    const float fixedDt = e.GetTime().fixedDeltaTime;
    EXPECT_EQ(Step(e, log, fixedDt * 1.01f), (std::vector<std::string>{"fixed A", "fixed B", "A", "B"}));
}

}  // namespace
