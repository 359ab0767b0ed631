// The wardrobe through the whole game: a tap on a hero's card with enough gold buys and wears it,
// with too little it is refused on screen and nothing changes, a double tap pays once; the hero
// worn is the one the next level set-up creates, and a restarted game still has it, its purchase
// and the gold left.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "WholeGame.h"
#include "actors/Hero.h"
#include "config/RoleConfig.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "screens/WardrobeView.h"
#include "shell/AppConst.h"
#include "shell/HeroShop.h"
#include "shell/ProgressKeys.h"
#include "shell/UIManager.h"

namespace game::test {
namespace {

struct WardrobeCase {
    const char* name;
    int32_t goldBefore;
    std::vector<int32_t> owned;  // bought before
    int32_t hero;
    int taps;
    HeroShop::Result lastResult;  // what the last tap came to
    int32_t goldAfter;
    int32_t worn;  // SV_heroId afterwards
    const char* message;
};

void PrintTo(const WardrobeCase& c, std::ostream* os) {
    *os << c.name;
}

class Wardrobe : public ::testing::TestWithParam<WardrobeCase> {
protected:
    void TearDown() override { ResetWholeGame(); }
    static GameModeBase* Mode(engine::Engine& engine) {
        return engine.Find("GameMode")->GetComponent<GameModeBase>();
    }
    static WardrobeView* View() {
        return dynamic_cast<WardrobeView*>(Globals::Instance().uiManager()->GetView(AppConst::WardrobeView));
    }
    engine::LogCapture m_log;
};

TEST_P(Wardrobe, ATapBuysOrRefusesAndTheHeroWornIsKept) {
    const WardrobeCase& c = GetParam();
    auto engine = StartWholeGame(3, "", 7);
    ASSERT_NE(engine, nullptr);
    engine->Frame(kWholeGameFrame);
    auto* prefs = engine->GetSystem<engine::Preferences>();
    for (int32_t id : c.owned) prefs->SetInt(ProgressKeys::HeroOwned(id), 1);
    Globals::Instance().Gold = c.goldBefore;
    prefs->SetInt(GameModeBase::SV_Gold, c.goldBefore);
    GameModeBase* mode = Mode(*engine);
    mode->ShowWardrobe();
    WardrobeView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetGameObject().ActiveSelf());
    engine::Button* card = view->CardButton(c.hero);
    ASSERT_NE(card, nullptr);
    for (int i = 0; i < c.taps; ++i) {
        ASSERT_TRUE(card->Click());
        engine->Frame(kWholeGameFrame);
    }
    EXPECT_EQ(Globals::Instance().Gold, c.goldAfter);
    EXPECT_EQ(prefs->GetInt(GameModeBase::SV_Gold), c.goldAfter) << "the gold left is saved";
    EXPECT_EQ(prefs->GetInt(GameModeBase::SV_heroId), c.worn);
    EXPECT_EQ(view->Message(), c.message) << "what the tap did is on screen";
    const bool owned = c.lastResult != HeroShop::Result::TooLittleGold;
    EXPECT_EQ(HeroShop::Owns(prefs, c.hero), owned);

    // The next level set-up wears it.
    view->BackClicked();
    mode->PlayLevel(prefs->GetInt(GameModeBase::SV_Level));
    EXPECT_EQ(mode->m_heroId, c.worn);
    ASSERT_NE(mode->role, nullptr);
    ASSERT_NE(mode->m_hero.Get(), nullptr);
    const std::string look = *mode->role->Resource();
    EXPECT_EQ(mode->m_hero.Get()->winLook,
              c.worn == 1001 ? std::string("Prefabs/NPC/hero_10_2") : look + "_win")
        << "the hero wins in its own clothes";

    // A game started again finds the same hero, purchase and gold.
    engine.reset();
    auto again = StartWholeGame(0, "", 7, false);
    ASSERT_NE(again, nullptr);
    again->Frame(kWholeGameFrame);
    EXPECT_EQ(Mode(*again)->m_heroId, c.worn);
    EXPECT_EQ(Globals::Instance().Gold, c.goldAfter);
    EXPECT_EQ(HeroShop::Owns(again->GetSystem<engine::Preferences>(), c.hero), owned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wardrobe,
    ::testing::Values(
        WardrobeCase{"enough_gold_buys_and_wears",
                     100,
                     {},
                     1002,
                     1,
                     HeroShop::Result::Bought,
                     40,
                     1002,
                     "Ranger is yours!"},
        WardrobeCase{"too_little_gold_is_refused",
                     119,
                     {},
                     1003,
                     1,
                     HeroShop::Result::TooLittleGold,
                     119,
                     1001,
                     "Not enough gold: 120 needed"},
        WardrobeCase{
            "a_double_tap_pays_once", 100, {}, 1002, 2, HeroShop::Result::Chosen, 40, 1002, "Ranger it is"},
        WardrobeCase{"an_owned_hero_is_worn_for_nothing",
                     0,
                     {1004},
                     1004,
                     1,
                     HeroShop::Result::Chosen,
                     0,
                     1004,
                     "Royal it is"}),
    [](const ::testing::TestParamInfo<WardrobeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
