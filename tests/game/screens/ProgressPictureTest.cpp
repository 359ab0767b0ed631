// The screens of the player's progress drawn offscreen at the 750 x 1664 reference and compared
// with committed pictures (also shown in the README): the success window with a grade of two
// stars, the level map part-way through the game, the wardrobe after a refused purchase, and the
// finale. INKGUARD_UPDATE_REFERENCES=1 rewrites them after an intended change of the look.

#include "ScreenFixture.h"

#include <fstream>
#include <sstream>

#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/FinaleView.h"
#include "screens/HeroSuggestion.h"
#include "screens/LevelMapView.h"
#include "screens/LevelMapViewData.h"
#include "screens/SuccessStars.h"
#include "screens/WardrobeView.h"
#include "shell/ProgressKeys.h"
#include "support/PictureCompare.h"

namespace game::test {
namespace {

// Each picture test builds the screen, puts gold, saved keys or view data in place, opens a view,
// lets frames run and compares the result with a stored image. SetUp parses the real role and
// level tables into ConfigMng before a test calls Build, so the pictures depend on those assets as
// well as on the drawing code. One test draws no comparison and checks the hero suggestion's label
// directly.
const std::filesystem::path kReferences =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/game/screens/reference";

// A table that cannot be opened gives an empty string here, not an error; it is left to the parse
// in SetUp.
std::string ReadTable(const char* name) {
    std::ifstream in(std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/ConfigJson" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgressPictures : public ScreenFixture {
protected:
    // withRender has to be set before Build, which each test calls itself after its SetUp.
    void SetUp() override {
        withRender = true;
        ConfigRegistry registry;
        registry[ConfigTypeEnum::Role] = ConfigMng::Parse<RoleConfig>(ReadTable("Role.json"));
        registry[ConfigTypeEnum::Level] = ConfigMng::Parse<LevelConfig>(ReadTable("Level.json"));
        ConfigMng::Init(std::move(registry));
    }
    void TearDown() override {
        // The fixture goes first, so the tables are still registered while the screens are taken
        // down.
        ScreenFixture::TearDown();
        ConfigMng::Clear();
    }
    // Opens the view by name and casts it to V. Inside this class the name hides the one-argument
    // Shown check, which is why a test below asks ActiveSelf instead.
    template <class V>
    V& Shown(std::string_view name, std::shared_ptr<ViewDataBase> data) {
        auto* v = dynamic_cast<V*>(ui().ShowView(name, std::move(data)));
        EXPECT_NE(v, nullptr) << name;
        return *v;
    }
    void Compare(const std::string& name) {
        ::engine::test::ExpectFrameMatchesReference(*render, kReferences / (name + ".png"));
    }
};

TEST_F(ProgressPictures, SuccessWindowWithTwoStars) {
    Build();
    G().Gold = 140;
    auto level = Level(7, 20, 1);
    ShowGameView(*level);
    view->ShowSuccessWin(level.get());
    auto* stars = view->GetGameObject().GetComponentInChildren<SuccessStars>(true);
    ASSERT_NE(stars, nullptr);
    // The grade is set by hand once the window is open; two seconds let both stars land before the
    // picture is taken.
    stars->Show(2);
    Run(2.0f);
    EXPECT_EQ(stars->Landed(), 2);
    Compare("successwin_stars");
}

// Level 14 reached: 1-13 won with grades of one to three stars, 14 ringed, 15 on locked.
TEST_F(ProgressPictures, LevelMap) {
    Build();
    prefs->SetInt("SV_Level", 14);
    // The grades cycle with the level: 1 gets two stars, 2 gets three, 3 gets one, and 13 gets two
    // again.
    for (int level = 1; level <= 13; ++level) prefs->SetInt(ProgressKeys::Stars(level), 1 + level % 3);
    auto& map = Shown<LevelMapView>(AppConst::LevelMapView, std::make_shared<LevelMapViewData>());
    ASSERT_EQ(map.LevelCount(), 40);
    map.ScrollTo(0.0f);
    Run(0.1f);
    Compare("levelmap");
}

TEST_F(ProgressPictures, WardrobeAfterARefusedPurchase) {
    Build();
    G().Gold = 130;
    prefs->SetInt(ProgressKeys::HeroOwned(1002), 1);
    prefs->SetInt("SV_heroId", 1002);
    auto& wardrobe = Shown<WardrobeView>(AppConst::WardrobeView, std::make_shared<WardrobeViewData>());
    // The tap must be refused with 130 gold, and the picture is taken in the state it leaves.
    EXPECT_EQ(wardrobe.TapHero(1004), HeroShop::Result::TooLittleGold);
    Run(0.1f);
    Compare("wardrobe");
}

TEST_F(ProgressPictures, TheSuccessWindowSuggestsOnlyAHeroOnSaleAndNotOwned) {
    Build();
    auto* suggestion = view->GetGameObject().GetComponentInChildren<HeroSuggestion>(true);
    ASSERT_NE(suggestion, nullptr);
    prefs->SetInt(ProgressKeys::HeroOwned(1003), 1);
    struct Case {
        int32_t roleId;
        bool shown;
        const char* text;
    };
    // 1002 comes first so that the label is showing when 1003, owned above, has to hide it again.
    for (const Case& c : {Case{1002, true, "Try the Ranger: 60 gold in HEROES"}, Case{1003, false, ""},
                          Case{1001, false, ""}, Case{0, false, ""}, Case{2001, false, ""}}) {
        EXPECT_EQ(suggestion->Offer(c.roleId, prefs), c.shown) << c.roleId;
        EXPECT_EQ(suggestion->label->GetGameObject().ActiveSelf(), c.shown) << c.roleId;
        if (c.shown) {
            EXPECT_EQ(suggestion->label->GetText(), c.text);
        }
    }
}

TEST_F(ProgressPictures, Finale) {
    Build();
    auto data = std::make_shared<FinaleViewData>();
    data->stars = 87;
    // 120 is three stars for each of the 40 levels the map test counts.
    data->maxStars = 120;
    data->heroesOwned = 2;
    data->heroes = 4;
    Shown<FinaleView>(AppConst::FinaleView, data);
    Run(0.1f);
    Compare("finale");
}

}  // namespace
}  // namespace game::test
