/*
 * Loads scenes through a builder callback that fills the engine for a given name and returns false
 * for a name it does not know. The tests follow Refs to objects of the old scene to see which
 * survive: LoadScene waits for the end of the frame, while LoadSceneNow acts at once and returns
 * whether it worked.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;

TEST(SceneManager, SingleModeLoadKeepsPersistentRootsOnly) {
    Engine e;
    e.GetSceneManager().SetSceneBuilder([](Engine& eng, const std::string& name) {
        if (name != "SampleScene") return false;
        eng.CreateGameObject("level");
        return true;
    });
    GameObject& entry = e.CreateGameObject("Main");
    GameObject& child = e.CreateGameObject("pool", &entry.GetTransform());
    GameObject& scenery = e.CreateGameObject("scenery");
    // Marking the child keeps its whole tree: both "Main" and "pool" outlive the load, while the
    // unmarked "scenery" goes.
    e.DontDestroyOnLoad(child);  // marks the root
    Ref<GameObject> entryRef(entry), childRef(child), sceneryRef(scenery);

    e.GetSceneManager().LoadScene("SampleScene");
    EXPECT_TRUE(sceneryRef) << "the load happens at the end of the frame";
    e.Frame(0.016f);
    EXPECT_TRUE(entryRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(sceneryRef);
    EXPECT_NE(e.Find("level"), nullptr);
    EXPECT_EQ(e.GetSceneManager().GetActiveSceneName(), "SampleScene");
}

TEST(SceneManager, UnknownSceneIsReportedAndChangesNothingElse) {
    engine::LogCapture log;
    Engine e;
    e.GetSceneManager().SetSceneBuilder([](Engine&, const std::string&) { return false; });
    EXPECT_FALSE(e.GetSceneManager().LoadSceneNow("Nowhere"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Scene 'Nowhere' couldn't be loaded: no such scene"});
}

TEST(SceneManager, KnownMissingSceneLeavesTheCurrentSceneStanding) {
    engine::LogCapture log;
    Engine e;
    e.GetSceneManager().SetSceneBuilder([](Engine&, const std::string&) { return true; });
    // The builder would accept any name, so it is this check that refuses "Typo", and it does so
    // before the old scene is cleared.
    e.GetSceneManager().SetSceneExists([](const std::string& n) { return n == "SampleScene"; });
    Ref<GameObject> keep(e.CreateGameObject("scenery"));
    EXPECT_FALSE(e.GetSceneManager().LoadSceneNow("Typo"));
    EXPECT_TRUE(keep);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
