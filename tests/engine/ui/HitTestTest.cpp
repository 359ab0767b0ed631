/*
 * Asks the UI which image lies under a point, without clicking anything. The fixture stacks a
 * small front box on a larger back box, so a query at the centre tells whether front is hit or let
 * through. The tests then vary sibling order, canvas order, visibility and rotation, and query
 * again without running a frame, so every change has to count at once.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;
using engine::test::UiFixture;

class HitTest : public UiFixture {
protected:
    // Front is made second and so lies on top. It reaches 100 from the centre and back reaches
    // 200: x 150 hits back alone and x 250 misses both.
    HitTest() {
        back = &Box("back", {0, 0}, {400, 400});
        front = &Box("front", {0, 0}, {200, 200});
    }
    Image* back;
    Image* front;
};

TEST_F(HitTest, TopmostTargetWinsAndMissesAreEmpty) {
    EXPECT_EQ(ui->RaycastUI(At({0, 0})), front);
    EXPECT_EQ(ui->RaycastUI(At({150, 0})), back);
    EXPECT_EQ(ui->RaycastUI(At({250, 0})), nullptr);
    EXPECT_TRUE(ui->IsPointerOverUI(At({150, 0})));
    EXPECT_FALSE(ui->IsPointerOverUI(At({250, 0})));
}

TEST_F(HitTest, ChildIsAboveItsParentAndSiblingOrderCounts) {
    Image& child = Box("child", {0, 0}, {50, 50}, &back->GetGameObject());
    // The child sits under `front` because its parent is an earlier sibling.
    EXPECT_EQ(ui->RaycastUI(At({0, 0})), front);
    back->GetTransform().SetAsLastSibling();
    EXPECT_EQ(ui->RaycastUI(At({0, 0})), &child);
    // x 80 is outside the child's 25 but inside front's 100, so back now covers front as well.
    EXPECT_EQ(ui->RaycastUI(At({80, 0})), back);
}

TEST_F(HitTest, ExcludedTargetsLetThePointerThrough) {
    struct Case {
        const char* what;
        // restore must put front on top again, because the next case begins from that state.
        std::function<void()> exclude, restore;
    };
    // The cases share one scene and run in order. Destruction cannot be undone, so that case has
    // to stay last.
    const std::vector<Case> cases = {
        {"inactive object", [&] { front->GetGameObject().SetActive(false); },
         [&] { front->GetGameObject().SetActive(true); }},
        {"inactive parent",
         [&] {
             GameObject& holder = engine.CreateGameObject("holder", &canvasObject->GetTransform());
             front->GetTransform().SetParent(&holder.GetTransform(), false);
             holder.SetActive(false);
         },
         [&] { front->GetTransform().SetParent(&canvasObject->GetTransform(), false); }},
        {"disabled image", [&] { front->SetEnabled(false); }, [&] { front->SetEnabled(true); }},
        {"not a raycast target", [&] { front->SetRaycastTarget(false); },
         [&] { front->SetRaycastTarget(true); }},
        {"group not blocking",
         [&] { front->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         [&] { front->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); }},
        {"being destroyed", [&] { engine.Destroy(front->GetGameObject()); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops the test if the previous restore did not work, since later results would mean
        // nothing.
        ASSERT_EQ(ui->RaycastUI(At({0, 0})), front);
        c.exclude();
        EXPECT_EQ(ui->RaycastUI(At({0, 0})), back);
        c.restore();
    }
}

TEST_F(HitTest, LaterCanvasOrderIsOnTopAndDisabledCanvasIsIgnored) {
    GameObject& overlayObject = engine.CreateGameObject("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    Image& cover = Box("cover", {0, 0}, {100, 100}, &overlayObject);
    // No order has been set yet, and the canvas made later is on top.
    EXPECT_EQ(ui->RaycastUI(At({0, 0})), &cover);
    overlay.SetSortingOrder(-1);
    EXPECT_EQ(ui->RaycastUI(At({0, 0})), front);
    overlay.SetSortingOrder(1);
    // Order 1 would put the cover on top, so getting front shows that the disabled canvas is
    // skipped.
    overlay.SetEnabled(false);
    EXPECT_EQ(ui->RaycastUI(At({0, 0})), front);
}

TEST_F(HitTest, RotatedElementIsHitInsideItsTurnedShape) {
    // Spans x -150 to 150 and y 290 to 310, clear of back, which ends at y 200. Turned by 90
    // degrees it spans x -10 to 10 and y 150 to 450, so (120, 300) drops out and (0, 420) comes
    // in.
    Image& bar = Box("bar", {0, 300}, {300, 20});
    EXPECT_EQ(ui->RaycastUI(At({120, 300})), &bar);
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(ui->RaycastUI(At({120, 300})), nullptr);
    EXPECT_EQ(ui->RaycastUI(At({0, 420})), &bar);
}

}  // namespace
