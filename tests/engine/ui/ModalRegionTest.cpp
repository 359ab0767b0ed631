#include "UiTestSupport.h"

namespace {

using namespace engine;
using engine::test::UiFixture;

// A GUI button over the whole screen that counts its clicks.
class FullScreenControl : public Component {
public:
    void OnGUI() override {
        Gui& gui = GetEngine().GetSystem<UiSystem>()->GetGui();
        if (gui.Button(gui.GetScreenRect(), "under")) ++clicks;
    }
    int clicks = 0;
};

class ModalRegionTest : public UiFixture {
protected:
    ModalRegionTest() {
        Button& button = Box("B", {0, 0}, {200, 100}).GetGameObject().AddComponent<Button>();
        button.onClick += Delegate<void()>::FromCallable([this] { ++buttonClicks; }, nullptr);
        control = &engine.CreateGameObject("Panel").AddComponent<FullScreenControl>();
    }
    // A press and release with the GUI pass drawn after each frame, as the render system does.
    void TapAndDraw(glm::vec2 p) {
        Down(p);
        ui->DrawImmediateGui(painter);
        Up(p);
        ui->DrawImmediateGui(painter);
    }

    engine::test::RecordingPainter painter;
    FullScreenControl* control = nullptr;
    int buttonClicks = 0;
};

TEST_F(ModalRegionTest, ARegionTakesThePressFromButtonsAndGuiControls) {
    const glm::vec2 onButton = At({0, 0});
    bool covering = true;
    const UiSystem::ModalId id = ui->AddModalRegion(
        [&covering, onButton](glm::vec2 p) { return covering && glm::distance(p, onButton) < 60.0f; });
    EXPECT_TRUE(ui->IsPointerOverUI(onButton));
    TapAndDraw(onButton);
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(control->clicks, 0);

    // Outside the region the GUI control takes the press as before.
    TapAndDraw(At({0, 300}));
    EXPECT_EQ(control->clicks, 1);

    covering = false;  // a region answers for the moment it is asked
    TapAndDraw(At({0, 300}));
    EXPECT_EQ(control->clicks, 2);

    covering = true;
    ui->RemoveModalRegion(id);
    EXPECT_FALSE(ui->IsOverModalRegion(onButton));
}

TEST_F(ModalRegionTest, ButtonsBeneathWorkWhenTheRegionIsGone) {
    control->SetEnabled(false);
    const UiSystem::ModalId id = ui->AddModalRegion([](glm::vec2) { return true; });
    Tap(At({0, 0}));
    EXPECT_EQ(buttonClicks, 0);
    ui->RemoveModalRegion(id);
    EXPECT_FALSE(ui->IsPointerOverUI(At({0, 300})));
    Tap(At({0, 0}));
    EXPECT_EQ(buttonClicks, 1);
}

}  // namespace
