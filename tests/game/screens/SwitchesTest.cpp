// The sound and vibration switches come back as the player left them when the game is started
// again with the same data folder.

#include "ScreenFixture.h"

#include "screens/PlayerSwitches.h"
#include "shell/AudioManager.h"

namespace game::test {
namespace {

// Both switches begin on, so a pressed flag stands for one click in the first run and for an
// expected "off" after the restart.
struct SwitchCase {
    const char* name;
    bool pressSound;
    bool pressShock;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase; failures then show the case name instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class Switches : public ScreenFixture, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // The config is kept in the fixture so that it lives on after this call, while the view built
    // from it is in use.
    void StartTheGame(bool again) {
        Build(again);
        level = Level(1);
        ShowGameView(*level);
    }
    game::AudioManager& Audio() { return *G().audioManager(); }
    std::unique_ptr<game::LevelConfig> level;
};

TEST_P(Switches, ComeBackAsTheyWereLeftAfterARestart) {
    const SwitchCase& c = GetParam();
    StartTheGame(false);
    if (c.pressSound) view->soundBtn->Click();
    if (c.pressShock) view->shockBtn->Click();

    StartTheGame(true);
    // Comparing two bools checks both directions: a pressed switch must give volume zero and an
    // untouched one must not.
    EXPECT_EQ(Audio().bgVolume() == 0.0f, c.pressSound);
    EXPECT_EQ(Audio().efVolume() == 0.0f, c.pressSound);
    EXPECT_EQ(Shown(view->soundClose), c.pressSound);
    // The senses differ: IsShock true means vibration is on, while a shown shockClose means it is
    // off.
    EXPECT_EQ(game::Math::IsShock, !c.pressShock);
    EXPECT_EQ(Shown(view->shockClose), c.pressShock);

    // And the switch works on from there: one press turns it back.
    if (c.pressSound) {
        view->soundBtn->Click();
        EXPECT_EQ(Audio().efVolume(), 1.0f);
    }
    if (c.pressShock) {
        view->shockBtn->Click();
        EXPECT_TRUE(game::Math::IsShock);
    }
    // A third start expects everything on in each case: a pressed switch was clicked twice, off
    // and on again, and an unpressed one was never clicked.
    StartTheGame(true);
    EXPECT_GT(Audio().efVolume(), 0.0f);
    EXPECT_TRUE(game::Math::IsShock);
}

INSTANTIATE_TEST_SUITE_P(Restart, Switches,
                         ::testing::Values(SwitchCase{"NothingTouched", false, false},
                                           SwitchCase{"SoundOff", true, false},
                                           SwitchCase{"VibrationOff", false, true},
                                           SwitchCase{"BothOff", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam() must not be called
// here. The stored 7 and -1 show that neither a positive nor a negative stray number counts as
// off.
TEST_F(Switches, ADamagedValueLeavesTheSwitchOn) {
    Build();
    prefs->SetInt(game::PlayerSwitches::SV_Sound, 7);
    prefs->SetInt(game::PlayerSwitches::SV_Shock, -1);
    level = Level(1);
    ShowGameView(*level);
    EXPECT_GT(Audio().efVolume(), 0.0f);
    EXPECT_FALSE(Shown(view->soundClose));
    EXPECT_TRUE(game::Math::IsShock);
}

}  // namespace
}  // namespace game::test
