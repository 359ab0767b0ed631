/*
 * Pins down when components are told about their life and when objects really go away.
 * AddComponent and SetActive can wake a component, Frame runs fixed steps, Start and Update, and
 * Destroy only queues work that is carried out at the end of a frame. Most tests let a recorder
 * append each moment to a list, clear it after the setup and compare what one further step adds.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/MomentRecorder.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::test::MomentRecorder;

struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Counts before it throws, so updates shows that the call was made even though it did not finish.
struct Thrower : engine::Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("bad table value");
    }
};

TEST(ObjectLifecycle, MomentsRunInOrderAcrossFrames) {
    std::vector<std::string> j;
    Engine e;
    GameObject& go = e.CreateGameObject("a");
    go.AddComponent<MomentRecorder>(j);
    EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
    // 0.02 is long enough for one fixed step, yet no FixedUpdate is recorded: the fixed steps come
    // first, and the component has not started by then. The next frame of the same length records
    // one.
    e.Frame(0.02f);
    // Start comes after the frame's fixed steps and before its first Update.
    EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
    j.clear();
    e.Frame(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"FixedUpdate", "Update"}));
    j.clear();
    e.Destroy(&go);
    EXPECT_TRUE(j.empty()) << "destroy is deferred to the end of the frame";
    e.Frame(0.0f);
    // It still lives through the frame in which it goes.
    EXPECT_EQ(j, (std::vector<std::string>{"Update", "OnDisable", "OnDestroy"}));
}

TEST(ObjectLifecycle, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    Engine e;
    GameObject& parent = e.CreateGameObject("parent");
    GameObject& child = e.CreateGameObject("child", &parent.GetTransform());
    Counter& c = child.AddComponent<Counter>();
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Counter> counterRef(c);
    e.Frame(0.016f);
    e.Destroy(&parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    // The pending flag is set at once, while the Ref stays readable until the frame ends.
    EXPECT_TRUE(parent.IsDestroyPending());
    e.Frame(0.016f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children die with their parent";
    EXPECT_FALSE(counterRef);
    // An empty Ref alone could mean it was never set; IsDestroyed tells that it once pointed at
    // something.
    EXPECT_TRUE(counterRef.IsDestroyed());
    EXPECT_EQ(e.GetObjectCount(), 0u);
}

TEST(ObjectLifecycle, DestroyingAComponentKeepsItsObject) {
    std::vector<std::string> j;
    Engine e;
    GameObject& go = e.CreateGameObject("a");
    auto& rec = go.AddComponent<MomentRecorder>(j);
    Counter& other = go.AddComponent<Counter>();
    e.Frame(0.016f);
    e.Destroy(&rec);
    e.Frame(0.016f);
    EXPECT_EQ(go.GetComponent<MomentRecorder>(), nullptr);
    EXPECT_EQ(go.GetComponent<Counter>(), &other);
    // One update before and one in the frame that removes the recorder, so losing a neighbor costs
    // the counter nothing.
    EXPECT_EQ(other.updates, 2);
}

TEST(ObjectLifecycle, DestroyInsideOnDestroyIsHonouredInTheSameFlush) {
    // On its own destruction it asks for the next object to be destroyed, which adds to the
    // pending work while that work is being carried out.
    struct Chain : engine::Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next) GetEngine().Destroy(next.Get());
        }
    };
    Engine e;
    GameObject& a = e.CreateGameObject("a");
    GameObject& b = e.CreateGameObject("b");
    a.AddComponent<Chain>().next = Ref<GameObject>(b);
    Ref<GameObject> bRef(b);
    e.Destroy(&a);
    // A single frame must take both objects. If requests made during the flush waited for the next
    // one, bRef would still be set here.
    e.Frame(0.0f);
    EXPECT_FALSE(bRef);
}

TEST(ObjectLifecycle, DelayedDestroyWaitsForFrameTime) {
    Engine e;
    GameObject& go = e.CreateGameObject("fx");
    Ref<GameObject> ref(go);
    e.Destroy(&go, 0.5f);
    // Four frames add up to 0.4, short of the 0.5 delay; the fifth reaches it and the object goes
    // in that same frame.
    for (int i = 0; i < 4; ++i) e.Frame(0.1f);
    EXPECT_TRUE(ref);
    e.Frame(0.1f);
    EXPECT_FALSE(ref);
}

TEST(ObjectLifecycle, InactiveObjectsSleepAndWakeOnActivation) {
    std::vector<std::string> j;
    Engine e;
    GameObject& go = e.CreateGameObject("a");
    // Deactivated before the component is added, so the Awake that AddComponent would otherwise
    // run is held back until activation.
    go.SetActive(false);
    go.AddComponent<MomentRecorder>(j);
    e.Frame(0.02f);
    EXPECT_TRUE(j.empty()) << "no Awake for an inactive object";
    go.SetActive(true);
    e.Frame(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
    j.clear();
    go.SetActive(false);
    e.Frame(0.02f);
    // Going to sleep brings OnDisable alone: no Update follows, and no OnDestroy, because the
    // object still exists.
    EXPECT_EQ(j, (std::vector<std::string>{"OnDisable"}));
}

TEST(ObjectLifecycle, DeactivatingAParentDisablesItsChildren) {
    std::vector<std::string> j;
    Engine e;
    GameObject& parent = e.CreateGameObject("p");
    GameObject& child = e.CreateGameObject("c", &parent.GetTransform());
    child.AddComponent<MomentRecorder>(j, "c");
    e.Frame(0.02f);
    j.clear();
    parent.SetActive(false);
    // The child's own flag is untouched; it is inactive only through its parent, so the two
    // queries must differ.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    e.Frame(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable"}));
}

TEST(ObjectLifecycle, ConstructionBatchWakesOnlyWhenTheTreeIsComplete) {
    struct NeedsSibling : engine::Component {
        bool sawCounter = false;
        // Looks for a component that the test adds after this one, so the answer depends on when
        // Awake runs.
        void Awake() override { sawCounter = GetComponent<Counter>() != nullptr; }
    };
    Engine e;
    NeedsSibling* probe = nullptr;
    {
        // While the batch is open, Awake is held back; it runs when the batch ends at the closing
        // brace. Without it, Awake would run inside AddComponent, before the Counter exists, and
        // sawCounter would stay false.
        Engine::ConstructionBatch batch(e);
        GameObject& go = e.CreateGameObject("t");
        probe = &go.AddComponent<NeedsSibling>();
        go.AddComponent<Counter>();
    }
    EXPECT_TRUE(probe->sawCounter);
}

TEST(ObjectLifecycle, AnExceptionEndsOnlyThatCall) {
    engine::LogCapture log;
    Engine e;
    GameObject& go = e.CreateGameObject("broken");
    Thrower& t = go.AddComponent<Thrower>();
    Counter& c = e.CreateGameObject("fine").AddComponent<Counter>();
    // The thrower is called again in the second frame, so an exception does not disable it; two
    // frames give two logged errors, and the other object's counter also reaches 2.
    e.Frame(0.016f);
    e.Frame(0.016f);
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(c.updates, 2);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("bad table value"), std::string::npos);
    // The message has to name the object and the moment as well as the exception text, so the
    // failing component can be found from the log.
    EXPECT_NE(log.Errors()[0].find("'broken'"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("Update"), std::string::npos);
}

TEST(ObjectLifecycle, DisabledComponentsGetNoUpdateButKeepTheirObject) {
    Engine e;
    Counter& c = e.CreateGameObject("a").AddComponent<Counter>();
    e.Frame(0.016f);
    c.SetEnabled(false);
    e.Frame(0.016f);
    c.SetEnabled(true);
    e.Frame(0.016f);
    // Three frames ran and the middle one was skipped.
    EXPECT_EQ(c.updates, 2);
}

TEST(ObjectLifecycle, FixedStepsFollowTheAccumulator) {
    std::vector<std::string> j;
    Engine e;  // fixed step 0.02
    e.CreateGameObject("a").AddComponent<MomentRecorder>(j);
    e.Frame(0.0f);  // starts it
    j.clear();
    e.Frame(0.05f);  // two steps, 0.01 carried
    e.Frame(0.01f);  // one more
    // Counted over both frames: 0.05 gives two steps and leaves 0.01, and the next 0.01 completes
    // a third. Had the recorder not been started beforehand, it would have missed the steps of its
    // first frame.
    EXPECT_EQ(std::count(j.begin(), j.end(), "FixedUpdate"), 3);
}

TEST(ObjectLifecycle, FindByNameAndPath) {
    Engine e;
    GameObject& root = e.CreateGameObject("UIRoot");
    GameObject& canvas = e.CreateGameObject("UICanvas", &root.GetTransform());
    // A bare name is found at any depth, here one level down, while a name with a slash is
    // followed as a path from the root.
    EXPECT_EQ(e.Find("UICanvas"), &canvas);
    EXPECT_EQ(e.Find("UIRoot/UICanvas"), &canvas);
    EXPECT_EQ(e.Find("UIRoot/Nope"), nullptr);
    canvas.SetActive(false);
    EXPECT_EQ(e.Find("UICanvas"), nullptr) << "only active objects are found";
}

// The child is queued both directly and through its parent. Either order must lead to one
// OnDisable and one OnDestroy, since a second call would make a component clean up twice.
TEST(ObjectLifecycle, AChildDestroyedWithItsParentInOneFrameIsToldOnce) {
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        std::vector<std::string> j;
        Engine e;
        GameObject& parent = e.CreateGameObject("p");
        GameObject& child = e.CreateGameObject("c", &parent.GetTransform());
        child.AddComponent<MomentRecorder>(j, "c");
        e.Frame(0.016f);
        j.clear();
        if (childFirst) e.Destroy(&child);
        e.Destroy(&parent);
        if (!childFirst) e.Destroy(&child);
        e.Frame(0.016f);
        EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1);
        EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDisable"), 1);
        EXPECT_EQ(e.GetObjectCount(), 0u);
    }
}

}  // namespace
