// The engine's per-type component lists and its hierarchy revision: what per-frame lookups (the
// main camera, the canvases, a button's layout chain) rely on instead of walking every component.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// SpecialMarker derives from Marker, so a lookup for Marker must return both kinds, while a lookup
// for SpecialMarker must leave plain Markers out. Other stands for an unrelated type that must
// stay out of both lists.
struct Marker : Component {};
struct SpecialMarker : Marker {};
struct Other : Component {};

TEST(ComponentIndexTest, ListsFollowAddsAndRemovalsInCreationOrder) {
    Engine engine;
    GameObject& a = engine.CreateGameObject("a");
    Marker& first = a.AddComponent<Marker>();
    a.AddComponent<Other>();
    // The first lookup fills the list from what exists; later adds join it in order.
    EXPECT_EQ(engine.GetComponentsOfType<Marker>(), (std::vector<Marker*>{&first}));
    GameObject& b = engine.CreateGameObject("b");
    // This one component belongs in two lists. It is placed between two plain Markers to show that
    // the base list keeps creation order instead of grouping by exact type.
    SpecialMarker& special = b.AddComponent<SpecialMarker>();
    Marker& third = b.AddComponent<Marker>();
    EXPECT_EQ(engine.GetComponentsOfType<Marker>(), (std::vector<Marker*>{&first, &special, &third}));
    EXPECT_EQ(engine.GetComponentsOfType<SpecialMarker>(), (std::vector<SpecialMarker*>{&special}));

    // Destruction waits for the end of a frame, so the lists are compared only after the Frame
    // call.
    engine.Destroy(special);
    engine.Frame(0.016f);
    EXPECT_EQ(engine.GetComponentsOfType<Marker>(), (std::vector<Marker*>{&first, &third}));
    EXPECT_TRUE(engine.GetComponentsOfType<SpecialMarker>().empty());
    // A whole object takes its components out of every list.
    engine.Destroy(a);
    engine.Frame(0.016f);
    EXPECT_EQ(engine.GetComponentsOfType<Marker>(), (std::vector<Marker*>{&third}));
}

// One row of the table: an edit to a small hierarchy and whether that edit must raise the
// revision.
struct RevisionCase {
    const char* name;
    std::function<void(Engine&, GameObject& parent, GameObject& child, GameObject& sibling)> change;
    bool changesHierarchy;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const RevisionCase& c, std::ostream* os) {
    *os << c.name;
}

class HierarchyRevisionTest : public ::testing::TestWithParam<RevisionCase> {};

// Builds a parent with two children, applies the row's edit and compares the revision before and
// after. The first Frame settles the setup so that its own changes are not counted; the second
// lets deferred work, such as a destroy, take effect before the revision is read again.
TEST_P(HierarchyRevisionTest, GrowsExactlyWhenTheHierarchyChanges) {
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent.GetTransform());
    GameObject& sibling = engine.CreateGameObject("sibling", &parent.GetTransform());
    engine.Frame(0.016f);
    const uint64_t before = engine.GetHierarchyRevision();
    GetParam().change(engine, parent, child, sibling);
    engine.Frame(0.016f);
    if (GetParam().changesHierarchy)
        EXPECT_GT(engine.GetHierarchyRevision(), before);
    else
        EXPECT_EQ(engine.GetHierarchyRevision(), before);
}

// The last two rows are the negative side: moving an object or doing nothing must leave the
// revision equal, or whatever is cached against it would be rebuilt for no reason. In
// sibling_moved the child was created before its sibling, so making it last really alters the
// order.
INSTANTIATE_TEST_SUITE_P(
    Changes, HierarchyRevisionTest,
    ::testing::Values(
        RevisionCase{"component_added",
                     [](Engine&, GameObject&, GameObject& c, GameObject&) { c.AddComponent<Other>(); }, true},
        RevisionCase{"object_destroyed",
                     [](Engine& e, GameObject&, GameObject& c, GameObject&) { e.Destroy(c); }, true},
        RevisionCase{"reparented",
                     [](Engine&, GameObject&, GameObject& c, GameObject& s) {
                         // The child goes from parent/child to parent/sibling/child, so its depth
                         // changes as well as its parent.
                         c.GetTransform().SetParent(&s.GetTransform());
                     },
                     true},
        RevisionCase{
            "made_a_root",
            [](Engine&, GameObject&, GameObject& c, GameObject&) { c.GetTransform().SetParent(nullptr); },
            true},
        RevisionCase{
            "sibling_moved",
            [](Engine&, GameObject&, GameObject& c, GameObject&) { c.GetTransform().SetAsLastSibling(); },
            true},
        RevisionCase{"moved_only",
                     [](Engine&, GameObject&, GameObject& c, GameObject&) {
                         c.GetTransform().SetPosition({1, 2, 3});
                     },
                     false},
        RevisionCase{"nothing", [](Engine&, GameObject&, GameObject&, GameObject&) {}, false}),
    [](const ::testing::TestParamInfo<RevisionCase>& info) { return std::string(info.param.name); });

// Walks through the choice of main camera: an enabled camera on an active object tagged MainCamera
// wins, an untagged one serves when there is no such camera, and with no usable camera the result
// is null. Disabling, enabling and deactivating show up in the next lookup without a Frame between
// them; only the destroy needs one.
TEST(ComponentIndexTest, MainCameraFollowsTagsEnablingAndRemoval) {
    Engine engine;
    GameObject& plain = engine.CreateGameObject("plain");
    Camera& plainCamera = plain.AddComponent<Camera>();
    // With no tagged camera yet, the untagged one is accepted.
    EXPECT_EQ(Camera::GetMain(engine), &plainCamera);
    GameObject& tagged = engine.CreateGameObject("tagged");
    tagged.SetTag("MainCamera");
    Camera& taggedCamera = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::GetMain(engine), &taggedCamera);
    taggedCamera.SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(engine), &plainCamera);
    taggedCamera.SetEnabled(true);
    // Deactivating the object, unlike disabling the component, is what leaves no fallback once the
    // tagged camera is destroyed.
    plain.SetActive(false);
    EXPECT_EQ(Camera::GetMain(engine), &taggedCamera);
    engine.Destroy(tagged);
    engine.Frame(0.016f);
    EXPECT_EQ(Camera::GetMain(engine), nullptr);  // the only other one is inactive
    plain.SetActive(true);
    EXPECT_EQ(Camera::GetMain(engine), &plainCamera);
}

}  // namespace
