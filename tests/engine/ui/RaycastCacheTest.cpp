// The hit test keeps its candidates from one hierarchy change to the next, and each object's
// layout until what it is worked out from changes: after a first query, every later change of the
// scene (structural or not, the layout's own inputs included) must show in the very next answer,
// and a query in a steady scene allocates nothing.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "support/CountingNew.h"

namespace {

using namespace engine;
using test::g_allocations;
using test::g_counting;

// Checks the UI hit test against changes of the scene in three ways. A table of named cases
// queries once, applies one change and compares the next answer with the expected object. Fixed
// scenes then check the order of overlapping canvases, the absence of allocations and the path of
// a press. Finally, seeded runs of random changes compare each answer with Walk, which searches
// the hierarchy anew and keeps nothing between calls. In the table and the allocation test the
// first query must come before the part under test, since it is what fills the cache.
class RaycastCache;

// One row of the table. `change` may query the scene midway, so that an intermediate state is
// cached too before the last step alters it.
struct ChangeCase {
    const char* name;
    std::function<void(RaycastCache&)> change;
    const char* hitAfter;  // the name of the object hit at the centre, or "nothing"
};

// GoogleTest finds this by argument lookup and uses it in failure messages, so it has to stay in
// the namespace of ChangeCase.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name << " (expects " << c.hitAfter << ")";
}

// A canvas with `back` (400 wide) and `front` (200 wide) over the centre; the first query has
// seen `front`.
class RaycastCache : public test::UiFixture, public ::testing::WithParamInterface<ChangeCase> {
public:
    RaycastCache() {
        // `front` is made second, which makes it the later sibling and puts it on top where the
        // two overlap.
        back = &Box("back", {0, 0}, {400, 400});
        front = &Box("front", {0, 0}, {200, 200});
    }

    std::string HitAtCentre() {
        // A miss is a null pointer. It becomes the word "nothing" so that a case can expect it
        // like any other name.
        const Graphic* g = ui->RaycastUI(At({0, 0}));
        return g ? g->GetGameObject().GetName() : "nothing";
    }
    // A second root canvas with a 100-wide `cover` over the centre.
    Canvas& Overlay() {
        // With no sorting order set on either canvas, the one made later is on top, so `cover`
        // hides `front` at the centre.
        GameObject& go = engine.CreateGameObject("Overlay");
        Canvas& c = go.AddComponent<Canvas>();
        Box("cover", {0, 0}, {100, 100}, &go);
        return c;
    }
    GameObject& FrontObject() { return front->GetGameObject(); }

    using UiFixture::Box;
    using UiFixture::canvas;
    using UiFixture::canvasObject;
    using UiFixture::Element;
    using UiFixture::engine;
    using UiFixture::Idle;
    Image* back = nullptr;
    Image* front = nullptr;
};

TEST_P(RaycastCache, NextAnswerFollowsTheChange) {
    // This query fills the cache that the change must outdate. If it already fails, the case
    // proves nothing, so the test stops here.
    ASSERT_EQ(HitAtCentre(), "front");
    GetParam().change(*this);
    EXPECT_EQ(HitAtCentre(), GetParam().hitAfter);
}

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, RaycastCache,
    ::testing::Values(
        ChangeCase{"graphic_added_on_top",
                   [](RaycastCache& t) {
                       t.Box("late", {0, 0}, {100, 100});
                   },
                   "late"},
        ChangeCase{"graphic_added_to_a_bare_object",
                   [](RaycastCache& t) {
                       GameObject& bare = t.Element("bare", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                    {0, 0}, {100, 100});
                       // An object without a graphic cannot be hit. Asking here caches a list made
                       // while `bare` already exists but has nothing to offer.
                       EXPECT_EQ(t.HitAtCentre(), "front");
                       // No object is created or moved at this point, so the added component alone
                       // has to refresh the candidates.
                       bare.AddComponent<Image>();
                   },
                   "bare"},
        ChangeCase{"topmost_reparented_under_the_first_sibling",
                   [](RaycastCache& t) {
                       Image& late = t.Box("late", {0, 0}, {100, 100});
                       EXPECT_EQ(t.HitAtCentre(), "late");
                       // `late` now belongs to the subtree of `back`, and all of that lies beneath
                       // the later sibling `front`.
                       late.GetTransform().SetParent(&t.back->GetTransform(), false);
                   },
                   "front"},
        ChangeCase{"back_reparented_into_front",
                   [](RaycastCache& t) { t.back->GetTransform().SetParent(&t.front->GetTransform(), false); },
                   "back"},
        ChangeCase{"front_moved_to_the_first_sibling",
                   [](RaycastCache& t) { t.front->GetTransform().SetSiblingIndex(0); }, "back"},
        ChangeCase{"object_destroyed",
                   [](RaycastCache& t) {
                       t.engine.Destroy(t.FrontObject());
                       // Idle ends the frame, so the object is really gone when the answer is
                       // checked. The next case leaves it out and asks while the destruction is
                       // still pending.
                       t.Idle();
                   },
                   "back"},
        ChangeCase{"object_being_destroyed", [](RaycastCache& t) { t.engine.Destroy(t.FrontObject()); },
                   "back"},
        ChangeCase{"graphic_destroyed_then_added_again",
                   [](RaycastCache& t) {
                       // The object is fetched first because `front` must not be followed once its
                       // component is gone.
                       GameObject& go = t.FrontObject();
                       t.engine.Destroy(*t.front);
                       // Asked twice: once while the graphic is waiting to be destroyed, and again
                       // after the frame has removed it.
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       t.Idle();
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       go.AddComponent<Image>();
                   },
                   "front"},
        ChangeCase{"deactivated", [](RaycastCache& t) { t.FrontObject().SetActive(false); }, "back"},
        ChangeCase{"reactivated",
                   [](RaycastCache& t) {
                       t.FrontObject().SetActive(false);
                       // Without a query between the two calls they would cancel out, and a cache
                       // that noticed neither would still pass.
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       t.FrontObject().SetActive(true);
                   },
                   "front"},
        ChangeCase{"parent_deactivated",
                   [](RaycastCache& t) {
                       GameObject& holder =
                           t.engine.CreateGameObject("holder", &t.canvasObject->GetTransform());
                       t.front->GetTransform().SetParent(&holder.GetTransform(), false);
                       // The list has to know `front` under its new parent before the parent goes
                       // inactive; otherwise only the reparenting would be tested.
                       EXPECT_EQ(t.HitAtCentre(), "front");
                       holder.SetActive(false);
                   },
                   "back"},
        ChangeCase{"disabled", [](RaycastCache& t) { t.front->SetEnabled(false); }, "back"},
        ChangeCase{"enabled_again",
                   [](RaycastCache& t) {
                       t.front->SetEnabled(false);
                       // This answer puts the disabled state in the cache, so enabling has
                       // something stale to correct.
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       t.front->SetEnabled(true);
                   },
                   "front"},
        ChangeCase{"no_longer_a_raycast_target", [](RaycastCache& t) { t.front->SetRaycastTarget(false); },
                   "back"},
        ChangeCase{"a_raycast_target_again",
                   [](RaycastCache& t) {
                       t.front->SetRaycastTarget(false);
                       // The same pattern again: the cache must have seen `front` refused before
                       // it is made a target once more.
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       t.front->SetRaycastTarget(true);
                   },
                   "front"},
        ChangeCase{"moved_off_the_point",
                   [](RaycastCache& t) {
                       // `front` is 200 wide, so moved by 500 it spans 400 to 600 and misses the
                       // centre.
                       t.front->GetComponent<RectTransform>()->SetAnchoredPosition({500, 0});
                   },
                   "back"},
        ChangeCase{"shrunk_off_the_point_by_its_size",
                   [](RaycastCache& t) {
                       t.front->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
                   },
                   "back"},
        ChangeCase{"pivot_moved_so_it_hangs_off_the_point",
                   [](RaycastCache& t) {
                       // A pivot of 1.5 puts the left edge 1.5 widths to the left of the anchor:
                       // the rectangle spans -300 to -100.
                       t.front->GetComponent<RectTransform>()->SetPivot({1.5f, 0.5f});
                   },
                   "back"},
        ChangeCase{"anchors_moved_to_a_corner",
                   [](RaycastCache& t) {
                       RectTransform& rect = *t.front->GetComponent<RectTransform>();
                       // Once both anchors share one corner, the size stays 200 by 200 and the
                       // zero offset places the rectangle at that corner, away from the centre.
                       rect.SetAnchorMin({0, 0});
                       rect.SetAnchorMax({0, 0});
                   },
                   "back"},
        ChangeCase{"scaled_to_nothing",
                   [](RaycastCache& t) {
                       t.front->GetTransform().SetLocalScale({0, 0, 1});
                   },
                   "back"},
        ChangeCase{"turned_away_from_the_point",
                   [](RaycastCache& t) {
                       RectTransform& rect = *t.front->GetComponent<RectTransform>();
                       // The strip is 400 long and hangs from its left end. At 20 it spans 20 to
                       // 420 and misses the centre; at -20 it spans -20 to 380 and covers it. A
                       // quarter turn about that end stands it upright between -30 and -10, and it
                       // misses again.
                       rect.SetSizeDelta({400, 20});
                       rect.SetPivot({0.0f, 0.5f});
                       rect.SetAnchoredPosition({20, 0});
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       rect.SetAnchoredPosition({-20, 0});
                       EXPECT_EQ(t.HitAtCentre(), "front");
                       t.front->GetTransform().SetLocalRotation(
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
                   },
                   "back"},
        ChangeCase{"pressed_smaller_by_its_feedback",
                   [](RaycastCache& t) { t.front->GetComponent<RectTransform>()->SetFeedbackScale(0.0f); },
                   "back"},
        // A child follows its parent's layout, however deep.
        ChangeCase{"parent_moved_off_the_point",
                   [](RaycastCache& t) {
                       GameObject& holder = t.Element("holder", t.canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {0.5f, 0.5f}, {0, 0}, {300, 300});
                       // Passing false keeps the local values, so `front` stays centred on the
                       // holder. When the holder moves by 600, `front` goes with it though its own
                       // fields never change.
                       t.front->GetTransform().SetParent(&holder.GetTransform(), false);
                       EXPECT_EQ(t.HitAtCentre(), "front");
                       holder.GetComponent<RectTransform>()->SetAnchoredPosition({600, 0});
                   },
                   "back"},
        // Without its RectTransform it fills the canvas.
        ChangeCase{"rect_being_destroyed",
                   [](RaycastCache& t) {
                       RectTransform& rect = *t.front->GetComponent<RectTransform>();
                       // Moved away first, so that `front` can only come back through the loss of
                       // its RectTransform.
                       rect.SetAnchoredPosition({500, 0});
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       t.engine.Destroy(rect);
                   },
                   "front"},
        ChangeCase{
            "group_added_that_lets_through",
            [](RaycastCache& t) { t.FrontObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
            "back"},
        ChangeCase{"group_stops_blocking",
                   [](RaycastCache& t) {
                       CanvasGroup& g = t.FrontObject().AddComponent<CanvasGroup>();
                       // A new group blocks raycasts until told otherwise, so adding it changes
                       // nothing yet.
                       EXPECT_EQ(t.HitAtCentre(), "front");
                       g.SetBlocksRaycasts(false);
                   },
                   "back"},
        ChangeCase{"group_blocks_again",
                   [](RaycastCache& t) {
                       CanvasGroup& g = t.FrontObject().AddComponent<CanvasGroup>();
                       g.SetBlocksRaycasts(false);
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       g.SetBlocksRaycasts(true);
                   },
                   "front"},
        ChangeCase{"letting_group_disabled",
                   [](RaycastCache& t) {
                       CanvasGroup& g = t.FrontObject().AddComponent<CanvasGroup>();
                       g.SetBlocksRaycasts(false);
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       // A disabled group no longer counts, although its setting still says to let
                       // through.
                       g.SetEnabled(false);
                   },
                   "front"},
        // The object's group is its first one not being destroyed.
        ChangeCase{"letting_group_being_destroyed_before_a_blocking_one",
                   [](RaycastCache& t) {
                       CanvasGroup& letting = t.FrontObject().AddComponent<CanvasGroup>();
                       letting.SetBlocksRaycasts(false);
                       t.FrontObject().AddComponent<CanvasGroup>();
                       // The first group decides while it is alive, even though the second one
                       // blocks. Only its destruction hands the decision on.
                       EXPECT_EQ(t.HitAtCentre(), "back");
                       t.engine.Destroy(letting);
                   },
                   "front"},
        ChangeCase{
            "canvas_root_lets_through",
            [](RaycastCache& t) { t.canvasObject->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
            "nothing"},
        ChangeCase{"canvas_added_on_top", [](RaycastCache& t) { t.Overlay(); }, "cover"},
        ChangeCase{"later_canvas_sorted_below",
                   [](RaycastCache& t) {
                       Canvas& overlay = t.Overlay();
                       EXPECT_EQ(t.HitAtCentre(), "cover");
                       // -1 sorts below the first canvas, and that outweighs having been made
                       // later.
                       overlay.SetSortingOrder(-1);
                   },
                   "front"},
        ChangeCase{"first_canvas_sorted_above",
                   [](RaycastCache& t) {
                       t.Overlay();
                       EXPECT_EQ(t.HitAtCentre(), "cover");
                       // Here the other canvas changes: raised to 1, it passes the overlay, which
                       // nobody touched.
                       t.canvas->SetSortingOrder(1);
                   },
                   "front"},
        ChangeCase{"top_canvas_disabled",
                   [](RaycastCache& t) {
                       Canvas& overlay = t.Overlay();
                       EXPECT_EQ(t.HitAtCentre(), "cover");
                       overlay.SetEnabled(false);
                   },
                   "front"},
        ChangeCase{"top_canvas_destroyed",
                   [](RaycastCache& t) {
                       Canvas& overlay = t.Overlay();
                       EXPECT_EQ(t.HitAtCentre(), "cover");
                       t.engine.Destroy(overlay.GetGameObject());
                       // The frame has to end so that the canvas is really removed from the cached
                       // roots and not merely marked.
                       t.Idle();
                   },
                   "front"},
        // Nested under `back`, the overlay's tree is part of the first canvas, below `front`.
        ChangeCase{"top_canvas_nested_under_the_first_sibling",
                   [](RaycastCache& t) {
                       Canvas& overlay = t.Overlay();
                       EXPECT_EQ(t.HitAtCentre(), "cover");
                       overlay.GetTransform().SetParent(&t.back->GetTransform(), false);
                   },
                   "front"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

class RaycastSteady : public test::UiFixture {};

TEST_F(RaycastSteady, TopmostOfTwoCanvasesWinsWhereTheyOverlap) {
    Image& low = Box("low", {0, 0}, {300, 300});
    GameObject& overlayObject = engine.CreateGameObject("Overlay");
    overlayObject.AddComponent<Canvas>();
    // `high` is centred at 100 and spans -50 to 250, so it overlaps `low`, which spans -150 to
    // 150. Its child is centred at 100 - 40 = 60 and spans 30 to 90.
    Image& high = Box("high", {100, 0}, {300, 300}, &overlayObject);
    Image& highChild = Box("highChild", {-40, 0}, {60, 60}, &high.GetGameObject());
    // From left to right: only `low`, then both canvases with the later one winning, then the
    // child ahead of its parent, then `high` alone, then a point past everything.
    EXPECT_EQ(ui->RaycastUI(At({-100, 0})), &low);
    EXPECT_EQ(ui->RaycastUI(At({0, 0})), &high);
    EXPECT_EQ(ui->RaycastUI(At({60, 0})), &highChild);
    EXPECT_EQ(ui->RaycastUI(At({200, 0})), &high);
    EXPECT_EQ(ui->RaycastUI(At({300, 0})), nullptr);
}

TEST_F(RaycastSteady, QueriesAfterTheFirstAllocateNothing) {
    Box("back", {0, 0}, {400, 400});
    Image& front = Box("front", {0, 0}, {200, 200});
    // The group makes the queries take the path that looks at CanvasGroups as well.
    front.GetGameObject().AddComponent<CanvasGroup>();
    GameObject& overlayObject = engine.CreateGameObject("Overlay");
    overlayObject.AddComponent<Canvas>();
    Box("cover", {300, 0}, {100, 100}, &overlayObject);
    // This query may allocate, as it builds the list and the layouts. It must stay outside the
    // counted part.
    ui->RaycastUI(At({0, 0}));

    g_allocations = 0;
    g_counting = true;
    // A plain array holds the answers, since a vector would add an allocation of its own. The
    // points hit `front`, `back`, `cover` and nothing, so a miss is measured too.
    const Graphic* hits[] = {ui->RaycastUI(At({0, 0})), ui->RaycastUI(At({150, 0})),
                             ui->RaycastUI(At({300, 0})), ui->RaycastUI(At({0, 700}))};
    const bool over = ui->IsPointerOverUI(At({0, 0}));
    // Counting stops before the checks, because GoogleTest's own work could allocate and spoil the
    // number.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_NE(hits[1], nullptr);
    EXPECT_NE(hits[2], nullptr);
    EXPECT_EQ(hits[3], nullptr);
    EXPECT_TRUE(over);
}

// A press on a button made after the first press reaches it: the press path asks the same list.
TEST_F(RaycastSteady, ButtonMadeAfterAFirstPressIsClicked) {
    Box("back", {0, 0}, {400, 400});
    // This tap makes the press path build its list while the button does not exist yet.
    Tap(At({0, 0}));
    Image& face = Box("late", {0, 0}, {100, 100});
    int clicks = 0;
    face.GetGameObject().AddComponent<Button>().onClick +=
        Delegate<void()>::FromCallable([&clicks] { ++clicks; }, nullptr);
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

// ---- against a fresh walk, through long runs of random changes

// The walk the cached list stands for, done from scratch on every call.
Graphic* WalkNode(const Transform& node, glm::vec2 p) {
    const GameObject& go = node.GetGameObject();
    // Returning here skips the whole subtree, so nothing below an inactive or dying object can be
    // hit.
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return nullptr;
    // A group that lets rays through also closes off everything beneath it, whatever groups the
    // children have.
    if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->GetBlocksRaycasts())
        return nullptr;
    // Children lie over their parent and later siblings over earlier ones, so the search goes from
    // the last child to the first and looks at the object itself only afterwards.
    const auto& children = node.GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = WalkNode(**it, p)) return g;
    const auto& components = go.GetComponents();
    // Several graphics on one object follow the same rule: the one added last is asked first.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        // A graphic that fails any of these tests does not end the search; the next component on
        // the object still gets its turn.
        if (g && g->IsEnabled() && !g->IsDestroyPending() && g->GetRaycastTarget() &&
            g->GetLayout().ContainsScreenPoint(p))
            return g;
    }
    return nullptr;
}

Graphic* Walk(Engine& engine, glm::vec2 p) {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine.GetComponentsOfType<Canvas>()) {
        // Every ancestor is searched for a Canvas, not just the direct parent. A nested canvas is
        // left out here because WalkNode reaches it through its root.
        bool nested = false;
        for (const Transform* t = c->GetTransform().GetParent(); t; t = t->GetParent())
            nested = nested || t->GetGameObject().GetComponent<Canvas>();
        if (!nested) roots.push_back(c);
    }
    // The stable sort keeps canvases of equal order in their listed sequence, and the loop below
    // runs backwards, so the later one wins a tie. Orders 0, 0, -1 for A, B, C sort to C, A, B and
    // are asked as B, A, C.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if ((*it)->IsActiveAndEnabled())
            if (Graphic* g = WalkNode((*it)->GetTransform(), p)) return g;
    return nullptr;
}

// Runs one seeded sequence of random changes. The lists hold Refs because any step may destroy
// what an earlier one made.
class RaycastAgainstWalk : public test::UiFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    template <class T>
    T* Pick(std::vector<Ref<T>>& from) {
        // Entries whose target is gone are dropped before the draw, so the remaining ones have
        // equal chances. An empty list gives null, which callers have to check.
        std::erase_if(from, [](const Ref<T>& r) { return !r.Get(); });
        if (from.empty()) return nullptr;
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)].Get();
    }
    // Gives 0 to n - 1, both included, so n must be at least 1.
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    glm::vec2 Spot() {
        // A grid of 60 units from -240 to 240 on both axes, small enough for boxes to overlap
        // often.
        return {static_cast<float>(Roll(9) - 4) * 60.0f, static_cast<float>(Roll(9) - 4) * 60.0f};
    }

    GameObject* AnyObject() { return Pick(objects); }
    // Under `parent`, or (the fixture's canvas may be gone) on a root of its own, under no canvas.
    GameObject& AddBox(GameObject* parent) {
        if (!parent) parent = &engine.CreateGameObject("loose");
        // Sides run from 40 to 240 in steps of 40.
        const glm::vec2 size{static_cast<float>(40 + Roll(6) * 40), static_cast<float>(40 + Roll(6) * 40)};
        Image& image = Box("box", Spot(), size, parent);
        images.emplace_back(image);
        objects.emplace_back(image.GetGameObject());
        return image.GetGameObject();
    }
    // One random change of the scene, structural or not.
    void Change() {
        // Drawn before the switch, so every case can use it, but it is null when no object is
        // left.
        GameObject* go = AnyObject();
        switch (Roll(24)) {
            case 0:
            case 1:
                AddBox(go);
                break;
            case 2:
                // With no object left this stores an empty Ref, which the clean-up at the end of
                // the function removes again.
                images.emplace_back(go ? &go->AddComponent<Image>() : nullptr);
                break;
            case 3:
                if (go) engine.Destroy(*go);
                break;
            case 4:
                if (Image* i = Pick(images)) engine.Destroy(*i);
                break;
            case 5:
                // The new parent may be neither the object itself nor anything inside its subtree,
                // since either would close the hierarchy into a loop.
                if (GameObject* to = AnyObject();
                    go && (!to || (to != go && !to->GetTransform().IsChildOf(go->GetTransform()))))
                    go->GetTransform().SetParent(to ? &to->GetTransform() : nullptr, false);
                break;
            case 6:
                if (go) go->GetTransform().SetSiblingIndex(Roll(4));
                break;
            case 7:
                if (go) go->SetActive(!go->ActiveSelf());
                break;
            case 8:
                if (Image* i = Pick(images)) i->SetEnabled(!i->IsEnabled());
                break;
            case 9:
                if (Image* i = Pick(images)) i->SetRaycastTarget(!i->GetRaycastTarget());
                break;
            case 10:
                // Groups may pile up on one object, which brings up the rule that the first living
                // one decides.
                if (go) groups.emplace_back(go->AddComponent<CanvasGroup>());
                break;
            case 11:
                if (CanvasGroup* g = Pick(groups)) g->SetBlocksRaycasts(!g->GetBlocksRaycasts());
                break;
            case 12:
                if (CanvasGroup* g = Pick(groups)) g->SetEnabled(!g->IsEnabled());
                break;
            case 13:
                if (CanvasGroup* g = Pick(groups)) engine.Destroy(*g);
                break;
            case 14:
                // Orders run from -2 to 2, so canvases often tie and the fallback to their listed
                // sequence is tested as well.
                if (Canvas* c = Pick(canvases)) c->SetSortingOrder(Roll(5) - 2);
                break;
            case 15:
                if (Canvas* c = Pick(canvases)) c->SetEnabled(!c->IsEnabled());
                break;
            case 16: {
                // A new canvas, a root one or (on an existing object) a nested one.
                GameObject& holder = Roll(2) && go ? *go : engine.CreateGameObject("Canvas");
                canvases.emplace_back(holder.AddComponent<Canvas>());
                // If the holder was an existing object it is now listed twice, which only makes it
                // more likely to be picked.
                objects.emplace_back(holder);
                // Gives the new canvas a graphic of its own, as an empty one could never be hit.
                AddBox(&holder);
                break;
            }
            case 17:
                if (go)
                    if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition(Spot());
                break;
            case 18:
                if (go)
                    if (auto* rt = go->GetComponent<RectTransform>()) engine.Destroy(*rt);
                break;
            case 20:
                // The horizontal scale runs from 0.5 to 1.5 in quarter steps and never reaches
                // zero.
                if (go)
                    go->GetTransform().SetLocalScale(
                        {0.5f + 0.25f * static_cast<float>(Roll(5)), 1.0f, 1.0f});
                break;
            case 21:
                if (go)
                    if (auto* rt = go->GetComponent<RectTransform>())
                        rt->SetSizeDelta(
                            {static_cast<float>(40 + Roll(6) * 40), static_cast<float>(40 + Roll(6) * 40)});
                break;
            case 22:
                // The pivot moves between the left edge at 0 and the right edge at 1 in quarter
                // steps, which shifts the rectangle without changing its position field.
                if (go)
                    if (auto* rt = go->GetComponent<RectTransform>())
                        rt->SetPivot({0.25f * static_cast<float>(Roll(5)), 0.5f});
                break;
            case 23:
                // Halving or doubling this changes the layout beneath the canvas without touching
                // a single RectTransform.
                if (Canvas* c = Pick(canvases))
                    c->SetReferenceResolution(c->GetReferenceResolution() * (Roll(2) ? 0.5f : 2.0f));
                break;
            case 19:
                // Which canvases are roots is settled at hierarchy changes, not at each query:
                // the walk above would disagree until the frame ends.
                if (Canvas* c = Pick(canvases)) {
                    engine.Destroy(*c);
                    Idle();
                }
                break;
        }
        std::erase_if(images, [](const Ref<Image>& r) { return !r.Get(); });
    }

    // Every random choice comes from this one generator, so a failing seed and step can be
    // replayed. Adding or reordering a roll changes the rest of the run.
    std::mt19937 rng{GetParam()};
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Image>> images;
    std::vector<Ref<CanvasGroup>> groups;
    std::vector<Ref<Canvas>> canvases;
};

TEST_P(RaycastAgainstWalk, EveryAnswerEqualsAFreshWalk) {
    // The fixture's own canvas joins the lists, so it can be moved, disabled or destroyed like the
    // rest.
    objects.emplace_back(*canvasObject);
    canvases.emplace_back(*canvas);
    // Each box may land under an earlier one, so the scene starts out nested to varying depths.
    for (int i = 0; i < 8; ++i) AddBox(AnyObject());
    for (int step = 0; step < 400; ++step) {
        Change();
        // Half the time the frame ends, and what was destroyed is gone.
        if (Roll(2)) Idle();
        // Five steps each way give 25 points per change, at -230, -110, 10, 130 and 250. Box
        // centres are multiples of 60 and half sizes multiples of 20, so for an unscaled, centred
        // box directly under the canvas the extra 10 keeps the points off its edges.
        for (int y = -4; y <= 4; y += 2)
            for (int x = -4; x <= 4; x += 2) {
                const glm::vec2 p = At({x * 60.0f + 10.0f, y * 60.0f + 10.0f});
                // The pointers themselves are compared, since nearly all the graphics share the
                // name "box". The first mismatch ends the run, and its step shows which change
                // caused it.
                ASSERT_EQ(ui->RaycastUI(p), Walk(engine, p)) << "step " << step << " at " << x << "," << y;
            }
    }
}

// Each seed is a separate test with its own scene and 400 changes, so one failing run does not
// stop the others.
INSTANTIATE_TEST_SUITE_P(Seeds, RaycastAgainstWalk, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
