/*
 * Scenes are written as JSON files into the fixture's folder, loaded through the engine's scene
 * manager or directly with BuildSceneFromAsset, and then checked by looking at root objects,
 * probes and the captured log. The good scene mixes plain objects, an instance of a template and
 * references between them. The faulty ones must leave nothing behind and log an exact reason.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

using engine::GameObject;
using engine::test::Probe;

namespace {

class SceneLoaderTest : public engine::test::SceneFixture {
protected:
    void SetUp() override {
        engine::InstallSceneLoader(m_engine);
        // The path "Legs" is written from the template's own root, so in the Field scene below it
        // has to lead to Hero/Foe/Legs.
        Put("Prefabs/NPC/walker.json",
            R"({"tag": "enemy", "components": [{"type": "Probe", "target": "Legs"}],
                                          "children": [{"name": "Legs"}]})");
        Put("Scenes/Start.json", R"([{"name": "Title"}])");
        // Watcher's path reaches into a child that exists only once the walker template has been
        // built under Foe, whereas Hero's names another root of the scene.
        Put("Scenes/Field.json", R"([
          {"name": "Ground", "layer": 13, "position": [0, -1]},
          {"name": "Hero", "components": [{"type": "Probe", "target": "Ground"}],
           "children": [{"name": "Foe", "template": "Prefabs/NPC/walker", "position": [2, 0]}]},
          {"name": "Watcher", "components": [{"type": "Probe", "target": "Hero/Foe/Legs"}]}
        ])");
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (GameObject* g : m_engine.GetRootObjects()) names.push_back(g->GetName());
        return names;
    }
};

TEST_F(SceneLoaderTest, LoadSceneBuildsTheAssetInSingleModeKeepingPersistentObjects) {
    // Start supplies the Title object, which the second load must clear away while Keeper stays.
    ASSERT_TRUE(m_engine.GetSceneManager().LoadSceneNow("Start"));
    GameObject& keeper = m_engine.CreateGameObject("Keeper");
    m_engine.DontDestroyOnLoad(keeper);
    std::vector<std::string> loaded;
    // Subscribed after Start has loaded, so the list is expected to hold Field alone.
    m_engine.GetSceneManager().sceneLoaded.Add(engine::Event<const std::string&>::Handler::FromCallable(
        [&](const std::string& n) { loaded.push_back(n); }, nullptr));

    m_engine.GetSceneManager().LoadScene("Field");
    m_engine.Frame(0.016f);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Keeper", "Ground", "Hero", "Watcher"}));
    EXPECT_EQ(loaded, std::vector<std::string>{"Field"});
    EXPECT_EQ(m_engine.GetSceneManager().GetActiveSceneName(), "Field");

    GameObject* hero = m_engine.Find("Hero");
    GameObject* foe = m_engine.Find("Hero/Foe");
    ASSERT_TRUE(hero && foe);
    EXPECT_EQ(m_engine.Find("Ground")->GetLayer(), 13);
    EXPECT_EQ(foe->GetTag(), "enemy");
    // The file gives two numbers, [2, 0]; the missing z is read as 0.
    EXPECT_EQ(foe->GetTransform().GetLocalPosition(), glm::vec3(2, 0, 0));
    // These two compare what the probes saw inside Awake, so a reference filled in only afterwards
    // would fail here even if it were right by now.
    EXPECT_EQ(hero->GetComponent<Probe>()->targetAtAwake, m_engine.Find("Ground"));
    EXPECT_EQ(m_engine.Find("Watcher")->GetComponent<Probe>()->targetAtAwake, m_engine.Find("Hero/Foe/Legs"));
    EXPECT_EQ(foe->GetComponent<Probe>()->target.Get(), m_engine.Find("Hero/Foe/Legs"));
    EXPECT_TRUE(m_log.Errors().empty()) << ::testing::PrintToString(m_log.Errors());
}

TEST_F(SceneLoaderTest, AFaultySceneBuildsNothingAndSaysWhere) {
    // The fault sits in the second root's child, after the sound object Fine, to show that Fine
    // isn't kept or woken either.
    Put("Scenes/Broken.json", R"([
      {"name": "Fine", "components": [{"type": "Probe"}]},
      {"name": "Hero", "children": [{"name": "Arm", "components": [{"type": "Probe", "target": "Nobody"}]}]}
    ])");
    EXPECT_FALSE(m_engine.GetSceneManager().LoadSceneNow("Broken"));
    // A frame passes before the checks, so that anything put off until the next frame would show
    // up as well.
    m_engine.Frame(0.016f);
    EXPECT_TRUE(RootNames().empty());
    EXPECT_TRUE(m_awakeOrder.empty());
    const auto errors = m_log.Errors();
    ASSERT_GE(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "Scene \"Broken\" couldn't be built: Scenes/Broken.json: object \"Hero/Arm\", component \"Probe\", "
        "field \"target\": no object at path \"Nobody\"");
}

TEST_F(SceneLoaderTest, SceneFilesThatAreNotAListOfObjects) {
    Put("Scenes/Object.json", R"({"name": "x"})");
    Put("Scenes/Text.json", "[{]");
    // The number is well-formed JSON but beyond a double's range, so it fails while the text is
    // being read, before any scale is applied.
    Put("Scenes/Huge.json", R"([{"scale": -1e999}])");
    EXPECT_FALSE(engine::BuildSceneFromAsset(m_engine, "Object"));
    EXPECT_FALSE(engine::BuildSceneFromAsset(m_engine, "Text"));
    EXPECT_FALSE(engine::BuildSceneFromAsset(m_engine, "Missing"));
    EXPECT_FALSE(engine::BuildSceneFromAsset(m_engine, "Huge"));
    const auto errors = m_log.Errors();
    // Four builds fail but three errors are logged: the absent scene returns false without one,
    // which makes errors[2] the one for Huge.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(
        errors[0],
        "Scene \"Object\" couldn't be built: Scenes/Object.json: the top level must be an array of objects");
    // Finding the text at position 0 means the message starts with it; the parser's own wording
    // after the colon is left open.
    EXPECT_EQ(errors[1].rfind("Scene \"Text\" couldn't be built: Scenes/Text.json: not valid JSON: ", 0), 0u)
        << errors[1];
    EXPECT_EQ(errors[2].rfind("Scene \"Huge\" couldn't be built: Scenes/Huge.json: not valid JSON: ", 0), 0u)
        << errors[2];
}

}  // namespace
