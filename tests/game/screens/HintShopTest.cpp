// The hint button of the in-level screen, pressed on the real screen with the ad stand-ins
// scripted: gold buys the level's whole stroke once and keeps it bought (also for a game started
// again on the same data folder); without the gold only a completed rewarded ad grants it, once.

#include "ScreenFixture.h"

#include "engine/ui/Text.h"
#include "screens/HintShop.h"
#include "shell/ProgressKeys.h"
#include "shell/Purse.h"

namespace game::test {
namespace {

constexpr int kLevel = 8;

class HintShopFixture : public ScreenFixture {
protected:
    // The screen as the level controller leaves it at a set-up of level kLevel.
    void Open(int gold, bool keepData = false) {
        Build(keepData);
        wanted.clear();
        G().Gold = gold;
        prefs->SetInt("SV_Gold", gold);
        level = Level(kLevel);
        ShowGameView(*level);
        shop = view->GetGameObject().GetComponentInChildren<HintShop>(true);
        ASSERT_NE(shop, nullptr) << "the in-level screen has a hint button";
        m_wanted = shop->wholeHintWanted.Add(
            engine::Delegate<void(int)>::FromCallable([this](int l) { wanted.push_back(l); }));
        shop->SetLevel(kLevel, 0);
        Frame();
    }
    bool Bought(int l = kLevel) const { return prefs->GetInt(ProgressKeys::HintBought(l), 0) == 1; }

    std::unique_ptr<LevelConfig> level;
    HintShop* shop = nullptr;
    std::vector<int> wanted;
    engine::ScopedConnection m_wanted;
};

TEST_F(HintShopFixture, EnoughGoldPaysThePriceOnceAndKeepsTheHintBought) {
    Open(100);
    EXPECT_TRUE(Shown(shop->priceTag));
    EXPECT_FALSE(Shown(shop->adBadge));
    EXPECT_EQ(shop->priceText->GetText(), std::to_string(Prices::kFullHint));
    shop->button->Click();
    EXPECT_EQ(G().Gold, 100 - Prices::kFullHint);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 100 - Prices::kFullHint) << "the gold paid is saved at once";
    EXPECT_TRUE(Bought());
    EXPECT_EQ(wanted, std::vector<int>{kLevel});
    Frame();
    EXPECT_TRUE(Shown(shop->ownedMark));
    EXPECT_FALSE(Shown(shop->priceTag));

    // A double tap, a retry and a game started again: shown each time, never paid again.
    shop->button->Click();
    shop->button->Click();
    shop->SetLevel(kLevel, 1);
    shop->button->Click();
    EXPECT_EQ(G().Gold, 100 - Prices::kFullHint);
    EXPECT_EQ(wanted, (std::vector<int>{kLevel, kLevel, kLevel, kLevel}));

    Open(G().Gold, true);
    EXPECT_TRUE(shop->IsHintBought(kLevel));
    EXPECT_TRUE(Shown(shop->ownedMark));
    shop->button->Click();
    EXPECT_EQ(G().Gold, 100 - Prices::kFullHint);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 100 - Prices::kFullHint);
    EXPECT_EQ(wanted, std::vector<int>{kLevel});
    EXPECT_FALSE(shop->IsHintBought(kLevel + 1)) << "bought for that level only";
}

TEST_F(HintShopFixture, ADoubleTapWithEnoughGoldPaysOnce) {
    Open(Prices::kFullHint * 2 - 1);
    shop->button->Click();
    shop->button->Click();
    EXPECT_EQ(G().Gold, Prices::kFullHint - 1);
    EXPECT_TRUE(Bought());
}

// With too little gold the button offers an ad; what each answer grants.
struct AdCase {
    const char* name;
    sdk::AdBehaviour primary, secondary;
    bool leaveTheLevelDuringTheAd;
    bool granted;
};
void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}

sdk::AdBehaviour Twice(sdk::AdBehaviour b) {
    b.duplicateReward = true;
    b.duplicateClosed = true;
    return b;
}

class HintForAnAd : public HintShopFixture, public ::testing::WithParamInterface<AdCase> {};

TEST_P(HintForAnAd, OnlyACompletedAdOnTheSameLevelGrantsTheHintAndOnlyOnce) {
    settings.primaryRewarded = GetParam().primary;
    settings.secondaryRewarded = GetParam().secondary;
    Open(Prices::kFullHint - 1);
    EXPECT_TRUE(Shown(shop->adBadge)) << "too little gold: the ad is offered";
    EXPECT_FALSE(Shown(shop->priceTag));
    shop->button->Click();
    shop->button->Click();  // a second tap while the ad is on its way asks for nothing more
    EXPECT_TRUE(shop->IsWaitingForAd());
    if (GetParam().leaveTheLevelDuringTheAd) {
        Run(0.5f);
        shop->SetLevel(kLevel + 1, 0);
    }
    Run(HintShop::kAdLoadLimit + 1.0f);
    EXPECT_EQ(G().Gold, Prices::kFullHint - 1) << "an ad costs no gold";
    EXPECT_EQ(Bought(), GetParam().granted);
    EXPECT_FALSE(Bought(kLevel + 1));
    EXPECT_EQ(wanted, GetParam().granted ? std::vector<int>{kLevel} : std::vector<int>{});
    EXPECT_FALSE(shop->IsWaitingForAd()) << "the button works again";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HintForAnAd,
    ::testing::Values(AdCase{"completed", Fills(), Fills(), false, true},
                      AdCase{"answeredTwice", Twice(Fills()), Fills(), false, true},
                      AdCase{"skipped", Fills(0.2, sdk::PlayerChoice::CloseEarly), Fills(), false, false},
                      AdCase{"failed", FailsToLoad(), FailsToLoad(), false, false},
                      AdCase{"late", Fills(0.2, sdk::PlayerChoice::WatchToEnd, 2.0), Fills(), true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintShopFixture, PulsesFromTheThirdLossInARowUntilBoughtOrWon) {
    Open(100);
    const auto scale = [this] { return shop->GetTransform().GetLocalScale().x; };
    shop->SetLevel(kLevel, 2);
    Run(0.4f);
    EXPECT_EQ(scale(), 1.0f);
    shop->SetLevel(kLevel, 3);
    float largest = 1.0f;
    for (int i = 0; i < 40; ++i) {
        Frame();
        largest = std::max(largest, scale());
    }
    EXPECT_GT(largest, 1.1f) << "the button draws the eye";
    shop->SetLevel(kLevel, 0);  // a win
    Frame();
    EXPECT_EQ(scale(), 1.0f);
    shop->SetLevel(kLevel, 4);
    shop->button->Click();
    Frame();
    EXPECT_EQ(scale(), 1.0f) << "a bought hint has nothing more to offer";
}

}  // namespace
}  // namespace game::test
