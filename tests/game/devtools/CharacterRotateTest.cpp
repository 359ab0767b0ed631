/*
 * Checks the animation panel's buttons: where they are painted, which Animator state a tap starts,
 * whether that state loops, how it fades in, and that Escape quits. The fixture loads the
 * PanelAnimation scene, takes the Animator from the panel's character and runs one frame, so a GUI
 * has been painted before a test body starts. Taps use top-left coordinates while painted calls
 * are compared in bottom-left ones, hence the 1664 - y conversions. The row table drives the main
 * test; the others tap single points worked out from it.
 */
#include <gtest/gtest.h>

#include "devtools/characterRotate.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "game/devtools/PanelFixture.h"

namespace {

using game::test::PanelFixture;

// The state can differ from the label: "Run" plays "Run00", while "Run01" plays "Run".
struct Row {
    const char* label;
    float x, y, width;
    const char* clip;
};

// Label, top-left corner, width (height 40) and the state it plays.
constexpr Row kRows[] = {
    {"Idle", 20, 20, 70, "Idle"},
    {"Walk", 90, 20, 70, "Walk"},
    {"L_Walk", 160, 20, 70, "L_Walk"},
    {"R_Walk", 230, 20, 70, "R_Walk"},
    {"B_Walk", 300, 20, 70, "B_Walk"},
    {"Talk", 370, 20, 70, "Talk"},
    {"Run", 440, 20, 70, "Run00"},
    {"L_Run", 510, 20, 70, "L_Run00"},
    {"R_Run", 580, 20, 70, "R_Run00"},
    {"B_Run", 650, 20, 70, "B_Run00"},
    {"Jump", 720, 20, 70, "Jump_NoBlade"},
    {"Draw Blade", 20, 65, 70, "DrawBlade"},
    {"AtkStandy", 90, 65, 70, "AttackStandy"},
    {"Attack00", 160, 65, 70, "Attack00"},
    {"Attack01", 230, 65, 70, "Attack"},
    {"Block", 300, 65, 70, "Block"},
    {"Attack02", 370, 65, 70, "Attack01"},
    {"Combo", 440, 65, 70, "ComboAttack"},
    {"Skill", 510, 65, 70, "Skill"},
    {"M_Avoid", 580, 65, 70, "M_Avoid"},
    {"L_Avoid", 650, 65, 70, "L_Avoid"},
    {"R_Avoid", 720, 65, 70, "R_Avoid"},
    {"Run01", 20, 110, 70, "Run"},
    {"L_Run01", 90, 110, 70, "L_Run"},
    {"R_Run01", 160, 110, 70, "R_Run"},
    {"B_Run01", 230, 110, 70, "B_Run"},
    {"Jump01", 300, 110, 70, "jump"},
    {"PickUp", 370, 110, 70, "Pickup"},
    {"Damage", 440, 110, 70, "Damage"},
    {"Death", 510, 110, 70, "Death"},
    {"GangnamStyle", 580, 110, 120, "GanamStyle"},
    {"Ver 2.0", 620, 470, 120, "Idle"},
};

class CharacterRotateTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests use panel and
    // animator without checking them.
    void SetUp() override {
        ASSERT_TRUE(engine::BuildSceneFromAsset(f.ads.engine, "PanelAnimation"))
            << ::testing::PrintToString(f.ads.log.Texts());
        engine::GameObject* panelObject = f.ads.engine.Find("AnimationPanel");
        ASSERT_NE(panelObject, nullptr);
        panel = panelObject->GetComponent<game::characterRotate>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->frog.Get(), nullptr);
        animator = panel->frog->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        f.Frame();
    }
    // Returns a value, so it can't use ASSERT; an unknown state is reported through ADD_FAILURE
    // and counts as not looping.
    bool Loops(const char* state) const {
        for (const auto& s : animator->GetStates())
            if (s.name == state) return s.loop;
        ADD_FAILURE() << "no state " << state;
        return false;
    }

    // Owns the engine, so the two raw pointers below are good only while it lives.
    PanelFixture f;
    game::characterRotate* panel = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(CharacterRotateTest, EveryButtonSitsInItsPlaceAndPlaysItsState) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.label);
        // Bottom-left origin: the button's rectangle and its label at the centre.
        EXPECT_TRUE(f.gui.HasFilledRect({r.x, 1664.0f - r.y - 40.0f}, {r.x + r.width, 1664.0f - r.y}));
        // For "Idle" at (20, 20) the rectangle spans y 1604 to 1644 and the label must sit within
        // half a pixel of (55, 1624).
        bool labelled = false;
        for (const auto& c : f.gui.calls)
            labelled |=
                c.kind == engine::test::Painted::Text && c.text == r.label &&
                glm::distance(c.points[0], glm::vec2{r.x + r.width / 2, 1664.0f - r.y - 20.0f}) < 0.5f;
        EXPECT_TRUE(labelled);

        animator->Play("Talk");  // a state no row leaves it in after "Talk" itself
        if (std::string_view(r.clip) == "Talk") animator->Play("Idle");
        f.TapGui({r.x + r.width - 2.0f, r.y + 38.0f});  // near the corner: the whole rect counts
        EXPECT_EQ(animator->GetCurrentStateName(), r.clip);
        // DrawBlade is the one state in the table that must not loop.
        EXPECT_EQ(Loops(r.clip), std::string_view(r.clip) != "DrawBlade");
    }
    EXPECT_TRUE(f.ads.log.Errors().empty()) << ::testing::PrintToString(f.ads.log.Errors());
}

TEST_F(CharacterRotateTest, DrawBladePlaysOnceAndHoldsItsEnd) {
    f.TapGui({55.0f, 85.0f});
    ASSERT_EQ(animator->GetCurrentStateName(), "DrawBlade");
    f.Run(3.0);
    EXPECT_EQ(animator->GetCurrentStateName(), "DrawBlade");
    // Past 1 means the clip has run beyond its end without wrapping; the looping state below stays
    // under 1 after the same three seconds.
    EXPECT_GT(animator->GetNormalizedTime(), 1.0f);
    f.TapGui({55.0f, 40.0f});  // "Idle" loops again
    f.Run(3.0);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_LT(animator->GetNormalizedTime(), 1.0f);
}

TEST_F(CharacterRotateTest, APanelWithoutACharacterSaysSoOnce) {
    panel->frog = nullptr;
    f.TapGui({55.0f, 40.0f});
    // The second tap hits "Walk", another button, and still must not add a second line.
    f.TapGui({125.0f, 40.0f});
    EXPECT_EQ(f.ads.log.Count("characterRotate on 'AnimationPanel': frog is not set or has no Animator"), 1u);
}

TEST_F(CharacterRotateTest, APressBetweenButtonsPlaysNothing) {
    animator->Play("Talk");
    // Below the third row, which ends at 110 + 40 = 150, and above "Ver 2.0", which starts at 470.
    f.TapGui({400.0f, 300.0f});
    EXPECT_EQ(animator->GetCurrentStateName(), "Talk");
}

TEST_F(CharacterRotateTest, AButtonCrossFadesToItsStateInsteadOfCutting) {
    animator->Play("Walk");
    f.Frame();
    f.TapGui({475.0f, 40.0f});  // "Run" plays "Run00"
    EXPECT_EQ(animator->GetCurrentStateName(), "Run00");
    // TapGui advances its frames by zero seconds, so the fade has begun but not progressed.
    EXPECT_TRUE(animator->IsCrossFading());
    f.Run(game::characterRotate::kCrossFadeSeconds + 0.1);
    EXPECT_FALSE(animator->IsCrossFading());
    EXPECT_EQ(animator->GetCurrentStateName(), "Run00");
}

TEST_F(CharacterRotateTest, EscapeGoingDownQuitsTheApplication) {
    auto& input = f.ads.engine.EmplaceSystem<engine::Input>();
    f.Frame();
    EXPECT_FALSE(f.ads.engine.IsQuitRequested());
    // Another key goes first, so a panel that quits on any key would fail.
    input.Inject({engine::PointerEventType::KeyDown, {}, engine::Key::Space});
    f.Frame();
    EXPECT_FALSE(f.ads.engine.IsQuitRequested()) << "only Escape quits";
    input.Inject({engine::PointerEventType::KeyDown, {}, engine::Key::Escape});
    f.Frame();
    EXPECT_TRUE(f.ads.engine.IsQuitRequested());
}

}  // namespace
