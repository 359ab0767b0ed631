// Pooled objects: a destroy takes them out of the scene as it would take any object, at the
// same point and in the same order, but keeps them, inactive and at the root, with their
// components; a scene load or the engine's end frees them. Renew makes a kept object sort with
// the newest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;

// Writes its object's name and whether it is being put away into a shared journal when disabled.
struct DisableJournal : engine::Component {
    // The journal is held by reference, so the vector must outlive every engine whose objects
    // write to it, including the writes made while that engine is torn down.
    explicit DisableJournal(std::vector<std::string>& j) : journal(j) {}
    void OnDisable() override {
        // IsRetiring has to be read here, during the disable: it is true only while a pooled
        // object is being put away, and false again once the frame is over.
        journal.push_back(GetGameObject().GetName() + (GetGameObject().IsRetiring() ? " kept" : " gone"));
    }
    void OnDestroy() override { journal.push_back(GetGameObject().GetName() + " destroyed"); }
    std::vector<std::string>& journal;
};

struct PooledObject : ::testing::Test {
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool pooled = false) {
        GameObject& go = engine.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        go.AddComponent<DisableJournal>(journal);
        go.SetPooled(pooled);
        return go;
    }
    // Declared before engine, so it is destroyed after it: the engine's own teardown still
    // disables and destroys components that write here.
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(PooledObject, ADestroyKeepsItInactiveAtTheEndOfTheFrame) {
    GameObject& shot = Make("shot", nullptr, true);
    const Ref<GameObject> ref(shot);
    // Destroy only marks the object. It stays active until Frame reaches its end, and only there
    // is it switched off.
    engine.Destroy(shot);
    EXPECT_TRUE(shot.IsDestroyPending()) << "reads as going away until the frame ends";
    EXPECT_TRUE(shot.ActiveSelf());
    engine.Frame(0.02f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(shot.IsDestroyPending());
    EXPECT_FALSE(shot.ActiveSelf());
    EXPECT_FALSE(shot.IsRetiring());
    EXPECT_EQ(journal, (std::vector<std::string>{"shot kept"}));
    EXPECT_NE(shot.GetComponent<DisableJournal>(), nullptr);
}

TEST_F(PooledObject, UnderADestroyedParentItLeavesInTheParentsOrderAndSurvivesAsARoot) {
    GameObject& cannon = Make("cannon");
    Make("barrel", &cannon);
    GameObject& shot = Make("shot", &cannon, true);
    // Not pooled itself, so its disable reads "gone" rather than "kept". It gets no "destroyed"
    // entry, because it stays alive below the kept shot.
    Make("under shot", &shot);
    Make("wheel", &cannon);
    const Ref<GameObject> ref(shot);
    engine.Destroy(cannon);
    engine.Frame(0.02f);
    ASSERT_TRUE(ref);
    // Parents come before their children and siblings in the order they were made. Each object
    // that really goes is disabled and destroyed before the next one is touched.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"cannon gone", "cannon destroyed", "barrel gone", "barrel destroyed",
                                        "shot kept", "under shot gone", "wheel gone", "wheel destroyed"}));
    EXPECT_EQ(shot.GetTransform().GetParent(), nullptr);
    ASSERT_EQ(shot.GetTransform().GetChildCount(), 1u) << "what is below it stays with it";
    const auto& roots = engine.GetRootObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), &shot), roots.end());
    EXPECT_EQ(engine.Find("cannon"), nullptr);
}

TEST_F(PooledObject, ASceneLoadOrTheEnginesEndFreesIt) {
    GameObject& shot = Make("shot", nullptr, true);
    const Ref<GameObject> ref(shot);
    engine.GetSceneManager().SetSceneBuilder([](Engine&, const std::string&) { return true; });
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("next"));
    EXPECT_FALSE(ref) << "pooled objects go with their scene";
    std::vector<std::string> lateJournal;
    {
        // The inner scope ends this engine while lateJournal, declared outside it, can still take
        // the entries.
        Engine other;
        GameObject& kept = other.CreateGameObject("kept");
        kept.AddComponent<DisableJournal>(lateJournal);
        kept.SetPooled(true);
    }
    // Being pooled does not help here: the object is really going, so it reads "gone" and is
    // destroyed.
    EXPECT_EQ(lateJournal, (std::vector<std::string>{"kept gone", "kept destroyed"}));
}

TEST_F(PooledObject, RenewedIdsSortAfterEveryObjectMadeBeforeInTheirOwnOrder) {
    GameObject& shot = Make("shot", nullptr, true);
    GameObject& child = Make("child", &shot);
    GameObject& later = Make("later");
    engine.Renew(shot);
    const int a = shot.GetInstanceID(), b = shot.GetComponent<DisableJournal>()->GetInstanceID(),
              c = child.GetInstanceID();
    // The journal component of "later" is the last thing made before Renew, so an id above it is
    // above all the earlier ones.
    EXPECT_GT(a, later.GetComponent<DisableJournal>()->GetInstanceID());
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // Renew takes its ids from the same rising sequence as new objects, so the next one made still
    // sorts last.
    EXPECT_GT(Make("next").GetInstanceID(), c);
}

}  // namespace
