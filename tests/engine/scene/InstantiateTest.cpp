/*
 * Builds object trees from JSON templates and checks their names, poses, component fields,
 * references and order of waking, then checks that a faulty template leaves one exact error and no
 * objects. Most templates are handed over directly with Add; the loading tests write files with
 * Put, register the template loader and go through m_resources. The tests read results from the
 * tree itself, from m_log for errors and from m_awakeOrder for what woke and when.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

using engine::GameObject;
using engine::Instantiate;
using engine::test::Probe;

namespace {

class InstantiateTest : public engine::test::SceneFixture {};

// Shared by several tests, so a change here moves their expected values too. It covers the short
// forms: a single number for "rotation" turns about z, a single "scale" applies to all axes, and a
// pair leaves z at its default. A "target" is a path that starts at the root of this file, not at
// the object that holds the component.
const char* kHero = R"({
  "name": "ignored for copies", "layer": 3, "tag": "Player", "position": [1, 2], "rotation": 90, "scale": 2,
  "components": [{"type": "Probe", "speed": 2.5, "count": 7, "flag": true, "label": "hi",
                  "offset": [1, 2, 3], "tint": "#FF800080", "points": [[0, 0], [1, 0.5]], "target": "Body/Head"}],
  "children": [
    {"name": "Body", "position": [0, 0.5, 0], "rotation": [0, 180, 0], "scale": [1, 3],
     "children": [{"name": "Head", "layer": 11, "components": [{"type": "Probe", "target": ""}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}
  ]
})";

TEST_F(InstantiateTest, BuildsTheTreeNamedAfterTheTemplate) {
    auto tmpl = Add("Prefabs/NPC/hero", kHero);
    GameObject* root = Instantiate(m_engine, *tmpl);
    ASSERT_NE(root, nullptr);
    // The name comes from the last part of the template's path plus "(Clone)"; the "name" in the
    // file's root has no say.
    EXPECT_EQ(root->GetName(), "hero(Clone)");
    EXPECT_EQ(root->GetLayer(), 3);
    EXPECT_EQ(root->GetTag(), "Player");
    EXPECT_EQ(root->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_NEAR(root->GetTransform().GetLocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(root->GetTransform().GetLocalScale(), glm::vec3(2));

    GameObject& body = root->GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(body.GetName(), "Body");
    // The z that the pair [1, 3] leaves out becomes 1, where a position's missing z becomes 0.
    EXPECT_EQ(body.GetTransform().GetLocalScale(), glm::vec3(1, 3, 1));
    EXPECT_NEAR(body.GetTransform().GetLocalEulerAngles().y, 180, 1e-3);
    GameObject& head = body.GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(head.GetName(), "Head");
    EXPECT_EQ(head.GetLayer(), 11);
    GameObject& hidden = root->GetTransform().GetChild(1).GetGameObject();
    EXPECT_FALSE(hidden.ActiveSelf());
    // The component on an inactive object is built like the others but doesn't wake.
    EXPECT_FALSE(hidden.GetComponent<Probe>()->awake);

    const Probe& p = *root->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.count, 7);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "hi");
    EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
    // "#FF800080" reads as red FF, green 80, blue 00, alpha 80, so green and alpha are both 128 /
    // 255.
    EXPECT_NEAR(p.tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6);
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.points[1], glm::vec2(1, 0.5f));
    // References are compared by address: the target must be the very Head of this copy, not just
    // an object of that name.
    EXPECT_EQ(p.target.Get(), &head);
    EXPECT_EQ(head.GetComponent<Probe>()->target.Get(), root);
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(InstantiateTest, FieldsAndReferencesAreInPlaceBeforeAnyAwake) {
    auto tmpl = Add("Prefabs/NPC/hero", kHero);
    GameObject* root = Instantiate(m_engine, *tmpl);
    ASSERT_NE(root, nullptr);
    const Probe& p = *root->GetComponent<Probe>();
    EXPECT_TRUE(p.awake);
    // Compares what the Probe recorded when it woke. The fields as they stand after Instantiate
    // wouldn't show whether they were set in time.
    EXPECT_FLOAT_EQ(p.speedAtAwake, 2.5f);
    EXPECT_EQ(p.targetAtAwake, root->GetTransform().Find("Body/Head")
                                   ? &root->GetTransform().Find("Body/Head")->GetGameObject()
                                   : nullptr);
    // Tree order; the inactive one wakes only when activated.
    EXPECT_EQ(m_awakeOrder, (std::vector<std::string>{"hero(Clone)", "Head"}));
}

TEST_F(InstantiateTest, EveryCopyIsItsOwnTreeAndAParentMakesThePoseLocal) {
    auto tmpl = Add("Prefabs/NPC/hero", kHero);
    GameObject& holder = m_engine.CreateGameObject("Holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject* a = Instantiate(m_engine, *tmpl, &holder.GetTransform());
    GameObject* b = Instantiate(m_engine, *tmpl);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetTransform().GetParent(), &holder.GetTransform());
    // The file's position is taken as local to the parent: it stays (1, 2, 0), and the world x
    // becomes 10 + 1 = 11.
    EXPECT_EQ(a->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_NEAR(a->GetTransform().GetPosition().x, 11, 1e-5);
    // Each copy has to point at its own Head. A target shared through the template would make one
    // of these two checks fail.
    EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), &a->GetTransform().Find("Body/Head")->GetGameObject());
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), &b->GetTransform().Find("Body/Head")->GetGameObject());
}

TEST_F(InstantiateTest, NestedTemplatesTakeTheOuterFilesOverridesAndReferences) {
    Add("Prefabs/NPC/hero", kHero);
    // Nests the same template three times: with overrides and additions, with only a name, and
    // bare. The paths in "target" here start at the root of the stage, so "Actors/Star/Body/Head"
    // reaches into a nested copy.
    auto level = Add("Prefabs/Level/stage", R"({
      "components": [{"type": "Probe", "target": "Actors/Star/Body/Head"}],
      "children": [{"name": "Actors", "children": [
        {"template": "Prefabs/NPC/hero", "name": "Star", "position": [5, 0], "layer": 4,
         "components": [{"type": "Probe", "label": "extra", "target": "Actors/Plain"}],
         "children": [{"name": "Hat"}]},
        {"template": "Prefabs/NPC/hero", "name": "Plain"},
        {"template": "Prefabs/NPC/hero"}
      ]}]
    })");
    GameObject* root = Instantiate(m_engine, *level);
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(m_log.Errors());
    EXPECT_EQ(root->GetName(), "stage(Clone)");
    GameObject& star = root->GetTransform().Find("Actors/Star")->GetGameObject();
    // The outer file's [5, 0] replaces the nested root's own [1, 2]; it isn't added to it.
    EXPECT_EQ(star.GetTransform().GetLocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(star.GetLayer(), 4);
    EXPECT_EQ(star.GetTag(), "Player");  // kept from the nested template
    std::vector<Probe*> probes;
    star.GetComponents(probes);
    // Components listed beside "template" are added to those of the nested file and come after
    // them, so index 0 is the hero's own Probe and index 1 the outer one.
    ASSERT_EQ(probes.size(), 2u);
    // The nested file's own reference resolves inside the copy; the outer one in the outer file.
    EXPECT_EQ(probes[0]->target.Get(), &star.GetTransform().Find("Body/Head")->GetGameObject());
    EXPECT_EQ(probes[1]->label, "extra");
    EXPECT_EQ(probes[1]->target.Get(), &root->GetTransform().Find("Actors/Plain")->GetGameObject());
    EXPECT_NE(star.GetTransform().Find("Hat"), nullptr);
    EXPECT_NE(root->GetTransform().Find("Actors/hero"), nullptr);  // unnamed: the template's name
    // Works only if the outer file's references are resolved after the nested trees exist, since
    // this path ends inside one.
    EXPECT_EQ(root->GetComponent<Probe>()->target.Get(),
              &star.GetTransform().Find("Body/Head")->GetGameObject());
}

TEST_F(InstantiateTest, LoadsTemplatesThroughResources) {
    // Put takes the file name with its extension, while Load and "template" name the same file
    // without it.
    Put("Prefabs/Props/crate.json", R"({"components": [{"type": "Probe", "speed": 1}]})");
    Put("Prefabs/Props/shelf.json", R"({"children": [{"template": "Prefabs/Props/crate"}]})");
    // Comes before the first Load, which needs a loader for the Template type; the crate nested in
    // the shelf is found through the resources as well.
    engine::RegisterTemplateLoader(m_resources);
    auto shelf = m_resources.Load<engine::Template>("Prefabs/Props/shelf");
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->GetName(), "shelf");
    EXPECT_EQ(shelf->GetFile(), "Prefabs/Props/shelf.json");
    GameObject* root = Instantiate(m_engine, *shelf);
    ASSERT_NE(root, nullptr);
    // Only the root of an instantiation gets "(Clone)". A nested copy without a name takes the
    // bare name of its template.
    EXPECT_EQ(root->GetTransform().GetChild(0).GetGameObject().GetName(), "crate");
    EXPECT_FLOAT_EQ(root->GetTransform().GetChild(0).GetGameObject().GetComponent<Probe>()->speed, 1.0f);
}

// Covers three ways for a file to fail at load: broken syntax, valid JSON of the wrong top-level
// kind, and a number out of range. Each gives no template and adds one error, in the order of
// loading, so the errors can be checked by index.
TEST_F(InstantiateTest, AFileThatIsNotJsonLoadsAsEmptyWithItsFault) {
    Put("Prefabs/broken.json", "{\"name\": ");
    Put("Prefabs/list.json", "[]");
    // 1e400 is well-formed JSON, but the largest double is about 1.8e308.
    Put("Prefabs/huge.json", R"({"position": [1e400, 0]})");
    engine::RegisterTemplateLoader(m_resources);
    EXPECT_FALSE(m_resources.Load<engine::Template>("Prefabs/broken"));
    EXPECT_FALSE(m_resources.Load<engine::Template>("Prefabs/list"));
    EXPECT_FALSE(m_resources.Load<engine::Template>("Prefabs/huge"));
    const auto errors = m_log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test; the
    // parser's own words after the prefix are left open.
    EXPECT_EQ(errors[0].rfind("Prefabs/broken.json: not valid JSON: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("line 1"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "Prefabs/list.json: the top level must be an object");
    // A number past a double's range is a fault of the file too, not of the whole run.
    EXPECT_EQ(errors[2].rfind("Prefabs/huge.json: not valid JSON: ", 0), 0u) << errors[2];
    EXPECT_NE(errors[2].find("1e400"), std::string::npos) << errors[2];
}

struct BadCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores, as gtest demands.
    const char* title;
    const char* json;
    // The message after the fixed opening that LogsTheFaultAndBuildsNothing puts in front. It is
    // compared in full, so a change of wording in the engine has to be repeated here.
    const char* fault;
};

class InstantiateErrorTest : public engine::test::SceneFixture,
                             public ::testing::WithParamInterface<BadCase> {};

TEST_P(InstantiateErrorTest, LogsTheFaultAndBuildsNothing) {
    // This template and the next are there for the nesting cases and are added for the others too.
    // Adding builds no objects, so they don't disturb the counts at the end.
    Add("Prefabs/loop", R"({"children": [{"template": "Prefabs/loop"}]})");
    Add("Prefabs/inner", R"({"components": [{"type": "Probe", "flag": 1}]})");
    auto tmpl = Add("Prefabs/bad", GetParam().json);
    m_engine.Frame(0.016f);
    EXPECT_EQ(Instantiate(m_engine, *tmpl), nullptr);
    // Comparing the whole list also proves that the fault is logged once and draws no further
    // errors after it.
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{std::string("Template \"Prefabs/bad\" couldn't be instantiated: ") +
                                       GetParam().fault});
    // Nothing of it woke, nothing is left once the frame ends.
    EXPECT_TRUE(m_awakeOrder.empty());
    // Some faults are met when part of the tree already exists: in "UnknownType", Body and its
    // first Probe come before the bad type. Such objects may last until the frame ends, so the
    // counts are taken after one.
    m_engine.Frame(0.016f);
    EXPECT_EQ(RootCount(), 0u);
    // Counts objects at any depth, so it would also catch a child left behind without its root.
    EXPECT_EQ(m_engine.GetObjectCount(), 0u);
    EXPECT_TRUE(m_engine.GetAllComponents().empty());
}

// One fault per case. A message names the file that holds the fault, not the one being
// instantiated: "FaultInNested" blames Prefabs/inner.json, with "(root)" meaning the root of that
// file. Object paths are built from names, as in "Body/Head". In "SelfNesting" the bad file nests
// the loop template, whose unnamed child nests it again; that child goes by its template's name,
// hence object "loop" in Prefabs/loop.json.
INSTANTIATE_TEST_SUITE_P(
    Faults, InstantiateErrorTest,
    ::testing::Values(
        BadCase{"UnknownType",
                R"({"children": [{"name": "Body", "components": [{"type": "Probe"}, {"type": "Sprit"}]}]})",
                "Prefabs/bad.json: object \"Body\", component \"Sprit\": unknown component type"},
        BadCase{
            "WrongKind",
            R"({"components": [{"type": "Probe"}], "children": [{"name": "Body", "children": [{"name": "Head", "components": [{"type": "Probe", "speed": "fast"}]}]}]})",
            "Prefabs/bad.json: object \"Body/Head\", component \"Probe\", field \"speed\": expected a "
            "number, got \"fast\""},
        BadCase{"FractionForInt", R"({"components": [{"type": "Probe", "count": 1.5}]})",
                "Prefabs/bad.json: object \"(root)\", component \"Probe\", field \"count\": expected an "
                "integer, got 1.5"},
        BadCase{"BadColour", R"({"components": [{"type": "Probe", "tint": "#12345"}]})",
                "Prefabs/bad.json: object \"(root)\", component \"Probe\", field \"tint\": expected a colour "
                "(\"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a] in 0..1), got \"#12345\""},
        BadCase{"BadArrayElement", R"({"components": [{"type": "Probe", "points": [[0, 0], [1]]}]})",
                "Prefabs/bad.json: object \"(root)\", component \"Probe\", field \"points[1]\": expected [x, "
                "y], got [1]"},
        BadCase{"UnknownComponentField", R"({"components": [{"type": "Probe", "sped": 1}]})",
                "Prefabs/bad.json: object \"(root)\", component \"Probe\", field \"sped\": unknown field"},
        BadCase{"MissingReference",
                R"({"children": [{"name": "A", "components": [{"type": "Probe", "target": "B/C"}]}]})",
                "Prefabs/bad.json: object \"A\", component \"Probe\", field \"target\": no object at path "
                "\"B/C\""},
        BadCase{"UnknownObjectField", R"({"children": [{"name": "A", "postion": [1, 2]}]})",
                "Prefabs/bad.json: object \"A\", field \"postion\": unknown field"},
        BadCase{"BadLayer", R"({"layer": 16})",
                "Prefabs/bad.json: object \"(root)\", field \"layer\": a layer is 0 to 15, got 16"},
        BadCase{"BadPosition", R"({"position": [1, "x"]})",
                "Prefabs/bad.json: object \"(root)\", field \"position\": expected [x, y] or [x, y, z], got "
                "[1,\"x\"]"},
        BadCase{"NoType", R"({"components": [{"speed": 1}]})",
                "Prefabs/bad.json: object \"(root)\", field \"components[0]\": a component needs a \"type\" "
                "name"},
        BadCase{"MissingNested", R"({"children": [{"name": "A", "template": "Prefabs/none"}]})",
                "Prefabs/bad.json: object \"A\", field \"template\": template \"Prefabs/none\" couldn't be "
                "loaded"},
        BadCase{"FaultInNested", R"({"children": [{"name": "A", "template": "Prefabs/inner"}]})",
                "Prefabs/inner.json: object \"(root)\", component \"Probe\", field \"flag\": expected true "
                "or false, got 1"},
        BadCase{"SelfNesting", R"({"children": [{"template": "Prefabs/loop"}]})",
                "Prefabs/loop.json: object \"loop\", field \"template\": template \"Prefabs/loop\" contains "
                "itself"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.title; });

}  // namespace
