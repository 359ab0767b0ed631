// The in-level screen and its open success window, drawn offscreen at the 750 x 1664 reference
// and compared with committed pictures (also shown in the README). Run with
// INKGUARD_UPDATE_REFERENCES=1 to rewrite them after an intended change of the look.

#include "ScreenFixture.h"

#include <cstdlib>

#include "engine/render/SpriteRenderer.h"
#include "screens/RoundClock.h"
#include "support/PictureCompare.h"

namespace game::test {
namespace {

const std::filesystem::path kReferences =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/game/screens/reference";

class Pictures : public ScreenFixture {
protected:
    void SetUp() override { withRender = true; }

    // A simple play field behind the screen: grass and a ledge.
    void PlayField() {
        engine::GameObject& ground = engine->CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0, -3.6f, 0});
        auto& g = ground.AddComponent<engine::SpriteRenderer>();
        engine::Shape slab;
        slab.kind = engine::ShapeKind::RoundedBox;
        slab.size = {5.2f, 2.2f};
        slab.cornerRadius = 0.2f;
        slab.fill = engine::Color::FromBytes(120, 196, 92);
        slab.outline = engine::Color::FromBytes(43, 45, 66);
        slab.outlineWidth = 0.06f;
        g.AddShape(slab);
    }

    void Compare(const std::string& name) {
        ::engine::test::ExpectFrameMatchesReference(*render, kReferences / (name + ".png"));
    }
};

TEST_F(Pictures, InLevelScreen) {
    Build();
    PlayField();
    auto level = Level(3, 10, 1);
    ShowGameView(*level);
    view->SetShowInfo(3);
    view->SetShowTiaoGuoGuanKaBtn(true);
    view->switchBtn->Click();  // the settings panel open
    Run(0.6f);
    Compare("gameview");
}

// Five seconds into an 8-second round: the bar under the label is amber, a little over a third
// full, and reads 3.
TEST_F(Pictures, InLevelScreenWithTheClockRunning) {
    Build();
    PlayField();
    auto level = Level(2, 8, 1);
    ShowGameView(*level);
    view->SetShowInfo(2);
    Run(0.2f);
    auto* clock = view->GetGameObject().GetComponentInChildren<game::RoundClock>(true);
    ASSERT_NE(clock, nullptr);
    clock->Show(5.0f, 8.0f);
    Run(0.1f);
    Compare("gameview_clock");
}

TEST_F(Pictures, SuccessWindow) {
    Build();
    PlayField();
    G().Gold = 120;
    auto level = Level(3, 10, 1);
    ShowGameView(*level);
    view->ShowSuccessWin(level.get());
    Run(2.0f);
    Compare("successwin");
}

}  // namespace
}  // namespace game::test
