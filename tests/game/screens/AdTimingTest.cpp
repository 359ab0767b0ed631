// When the ads the in-level screen asks for answer (early, late, twice, never) against what the
// player gets: one move on per press, one payment per offer for the level that offered it, and no
// ad shown over a level after the screen stopped waiting for it. Ads are scripted through the SDK
// stand-ins; the screen and the facades are the real ones.

#include "ScreenFixture.h"

#include "ads/PrimaryInterstitialAd.h"
#include "engine/ui/Text.h"
#include "sdk/InterstitialAd.h"

namespace game::test {
namespace {

// The ads that begin on screen, with the moment each began (seconds after the press).
struct ShowWatch {
    std::vector<std::pair<std::string, float>> begun;
    uint64_t lastId = 0;

    void Look(const sdk::SdkSuite& sdks, float now) {
        const auto showing = sdks.Screen().Showing();
        if (showing && showing->id != lastId) {
            lastId = showing->id;
            begun.emplace_back(showing->network, now);
        }
    }
    std::string FirstNetwork() const { return begun.empty() ? "" : begun.front().first; }
    int BegunAfter(float t) const {
        int n = 0;
        for (const auto& [network, at] : begun)
            if (at > t) ++n;
        return n;
    }
};

sdk::AdBehaviour ShowFailsOnce() {
    sdk::AdBehaviour b = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 0.5);
    b.showFailScript = {true};
    return b;
}
sdk::AdBehaviour ClosedTwice() {
    sdk::AdBehaviour b = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 0.5);
    b.duplicateClosed = true;
    return b;
}

// ---------------------------------------------------------------- interstitial before next / restart

enum class Flow { Next, Restart };

struct InterstitialRow {
    const char* name;
    Flow flow;
    sdk::AdBehaviour primary, secondary;
    int presses;
    bool byFallback;      // the move comes from the 10 s limit, not from the ad's answer
    const char* shownBy;  // the network whose ad was on screen, "" for none
};
void PrintTo(const InterstitialRow& row, std::ostream* os) {
    *os << row.name;
}

class InterstitialTiming : public ScreenFixture, public ::testing::WithParamInterface<InterstitialRow> {};

TEST_P(InterstitialTiming, EachPressMovesOnOnceAndNoAdIsShownAfterTheMove) {
    const InterstitialRow& row = GetParam();
    settings.primaryInterstitial = row.primary;
    settings.secondaryInterstitial = row.secondary;
    auto level = Level(3);
    Build();
    ShowGameView(*level);
    if (row.flow == Flow::Next) view->ShowSuccessWin(level.get());
    Run(20.0f, 0.5f);
    ASSERT_TRUE(view->IsInterstitialDue());

    auto moves = [&] { return row.flow == Flow::Next ? probe.nexts.size() : probe.restarts.size(); };
    auto press = [&] { (row.flow == Flow::Next ? view->successNext : view->pauseBtn)->Click(); };
    ShowWatch shows;
    float movedAt = -1.0f;
    bool dueAtMove = true;
    float t = 0.0f;
    press();
    EXPECT_TRUE(Shown(view->m_nextIngFatherObj)) << "the spinner tells the player to wait";
    for (; t < 40.0f; t += kDt) {
        if (row.presses > 1 && t > 0.1f && t < 0.1f + kDt) press();
        Frame();
        shows.Look(*sdks, t);
        if (movedAt < 0.0f && moves() > 0) {
            movedAt = t;
            dueAtMove = view->IsInterstitialDue();
        }
    }
    ASSERT_EQ(moves(), 1u) << "moved on once";
    // Next goes out 0.46 s after its answer or limit, restart 0.2 s after its answer (at once at
    // the limit).
    const float limit = game::GameView::kInterstitialFallback;
    if (row.byFallback) {
        EXPECT_GE(movedAt, limit - 0.05f);
        EXPECT_LE(movedAt, limit + 0.6f);
    } else {
        EXPECT_LT(movedAt, limit - 0.05f);
    }
    EXPECT_EQ(shows.FirstNetwork(), row.shownBy);
    const float settled = row.flow == Flow::Next ? movedAt - 0.5f : movedAt - 0.25f;
    EXPECT_EQ(shows.BegunAfter(settled), 0) << "no ad over the level moved on to";
    EXPECT_FALSE(Shown(view->m_nextIngFatherObj));
    EXPECT_FALSE(dueAtMove) << "the clock starts again";
    EXPECT_FALSE(view->IsWaitingForNextAd());
    EXPECT_FALSE(view->IsWaitingForRestartAd());
}

std::vector<InterstitialRow> InterstitialRows() {
    const auto quick = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 0.5);
    const auto offline = FailsToLoad();
    // The first load starts with the game; the press comes about 21 s in, the fill 19 s later.
    const auto late = Fills(40.0, sdk::PlayerChoice::WatchToEnd, 0.5);
    std::vector<InterstitialRow> rows;
    for (Flow flow : {Flow::Next, Flow::Restart}) {
        const bool next = flow == Flow::Next;
        rows.push_back({next ? "NextEarly" : "RestartEarly", flow, quick, quick, 1, false, "primary"});
        rows.push_back({next ? "NextPrimaryFailsToShow" : "RestartPrimaryFailsToShow", flow, ShowFailsOnce(),
                        quick, 1, false, "secondary"});
        rows.push_back({next ? "NextClosedTwice" : "RestartClosedTwice", flow, ClosedTwice(), quick, 1, false,
                        "primary"});
        rows.push_back({next ? "NextPressedTwice" : "RestartPressedTwice", flow, Fills(3.0), quick, 2, false,
                        "primary"});
        rows.push_back({next ? "NextOffline" : "RestartOffline", flow, offline, offline, 1, true, ""});
        rows.push_back({next ? "NextLoadsAfterTheLimit" : "RestartLoadsAfterTheLimit", flow, late, offline, 1,
                        true, ""});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Answers, InterstitialTiming, ::testing::ValuesIn(InterstitialRows()),
                         [](const auto& info) { return std::string(info.param.name); });

class Withdrawal : public ScreenFixture {};

TEST_F(Withdrawal, AnInterstitialWithdrawnAtTheLimitIsKeptForTheNextRequest) {
    settings.primaryInterstitial = Fills(40.0, sdk::PlayerChoice::WatchToEnd, 0.5);
    settings.secondaryInterstitial = FailsToLoad();
    auto level = Level(3);
    Build();
    ShowGameView(*level);
    Run(20.0f, 0.5f);
    view->pauseBtn->Click();
    Run(10.1f);
    ASSERT_EQ(probe.restarts.size(), 1u) << "restarted at the limit";
    EXPECT_EQ(LogLinesWith("AdInterstitial: a request nobody waits for is withdrawn"), 1u);
    Run(12.0f);  // the ad loads meanwhile, and stays unseen
    EXPECT_FALSE(sdks->Screen().IsShowing());
    const auto* primary = G().mAdInterstitial->Primary();
    ASSERT_NE(primary->Interstitial(), nullptr);
    EXPECT_TRUE(primary->Interstitial()->IsLoaded());
    Run(8.0f);
    ASSERT_TRUE(view->IsInterstitialDue());
    view->pauseBtn->Click();  // the next due interstitial is that one, at once
    Frame();
    ASSERT_TRUE(sdks->Screen().IsShowing());
    EXPECT_EQ(sdks->Screen().Showing()->network, "primary");
}

// ---------------------------------------------------------------- multipliers

struct MultiplierRow {
    const char* name;
    sdk::AdBehaviour primary, secondary;
    int taps;
    float moveOnAfter;  // seconds after the first tap the player presses next; < 0: stays
    int extraGold;      // paid on top of the win's reward of 10
    const char* shownBy;
};
void PrintTo(const MultiplierRow& row, std::ostream* os) {
    *os << row.name;
}

class MultiplierTiming : public ScreenFixture, public ::testing::WithParamInterface<MultiplierRow> {};

TEST_P(MultiplierTiming, AnOfferPaysAtMostOnceForTheLevelThatOfferedIt) {
    const MultiplierRow& row = GetParam();
    settings.primaryRewarded = row.primary;
    settings.secondaryRewarded = row.secondary;
    auto offering = Level(4, 10, 1);
    auto following = Level(5, 50, 1);
    Build();
    prefs->SetInt("SV_Gold", 100);
    G().Gold = 100;
    ShowGameView(*offering);
    view->ShowSuccessWin(offering.get());
    Run(1.6f);
    ASSERT_EQ(G().Gold, 110);

    ShowWatch shows;
    float movedAt = 1e9f;
    view->X3obj->Click();
    for (float t = 0.0f; t < 30.0f; t += kDt) {
        if (row.taps > 1 && t > 0.1f && t < 0.1f + kDt) view->X3obj->Click();
        if (row.moveOnAfter >= 0.0f && t >= row.moveOnAfter && movedAt > 1e8f) {
            movedAt = t;
            view->successNext->Click();
            data->levelConfig = following.get();  // what the level controller puts on screen next
        }
        Frame();
        shows.Look(*sdks, t);
    }
    EXPECT_EQ(G().Gold, 110 + row.extraGold);
    EXPECT_EQ(prefs->GetInt("SV_Gold"), 110 + row.extraGold) << "what is paid is saved";
    EXPECT_EQ(shows.FirstNetwork(), row.shownBy);
    EXPECT_EQ(shows.BegunAfter(movedAt), 0) << "no ad over the next level";
    if (row.moveOnAfter < 0.0f && row.extraGold > 0) {
        EXPECT_FALSE(Shown(view->X3obj));
        EXPECT_EQ(view->AllGlobs->GetText(), std::to_string(110 + row.extraGold));
    }
}

std::vector<MultiplierRow> MultiplierRows() {
    const auto watched = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 1.0);
    const auto longAd = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 3.0);
    const auto never = NeverLoads();
    // The primary's load at the start fails and its new one (started by the first tap) fills
    // while the secondary still loads the first tap's ad: a second tap must not take that ad.
    sdk::AdBehaviour primaryRefills = Fills(0.5, sdk::PlayerChoice::WatchToEnd, 1.0);
    primaryRefills.loadScript = {false, true};
    const auto secondarySlow = Fills(6.0, sdk::PlayerChoice::WatchToEnd, 1.0);
    sdk::AdBehaviour rewardTwice = watched;
    rewardTwice.duplicateReward = true;
    rewardTwice.duplicateClosed = true;
    return {
        {"EarlyPaysOnce", watched, watched, 1, -1.0f, 30, "primary"},
        {"RewardReportedTwicePaysOnce", rewardTwice, watched, 1, -1.0f, 30, "primary"},
        {"DoubleTapPaysOnce", primaryRefills, secondarySlow, 2, -1.0f, 30, "secondary"},
        {"ClosedEarlyPaysNothing", Fills(0.2, sdk::PlayerChoice::CloseEarly, 0.5), never, 1, -1.0f, 0,
         "primary"},
        {"LateAnswerPaysTheOfferingLevel", longAd, never, 1, 1.0f, 30, "primary"},
        {"NeverAnsweredPaysNothing", never, never, 1, 2.0f, 0, ""},
        {"LoadingAfterMovingOnIsNotShown", Fills(8.0), never, 1, 2.0f, 0, ""},
    };
}

INSTANTIATE_TEST_SUITE_P(Answers, MultiplierTiming, ::testing::ValuesIn(MultiplierRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- level skip

struct SkipRow {
    const char* name;
    sdk::AdBehaviour primary;
    int taps;
    float wonAfter;  // seconds after the press the level is won; < 0: never; 0: right after the answer
    int skips;
    const char* shownBy;
};
void PrintTo(const SkipRow& row, std::ostream* os) {
    *os << row.name;
}

class SkipTiming : public ScreenFixture, public ::testing::WithParamInterface<SkipRow> {};

TEST_P(SkipTiming, ASkipServesOnlyTheLevelThatAskedWhileItIsNotWon) {
    const SkipRow& row = GetParam();
    settings.primaryRewarded = row.primary;
    settings.secondaryRewarded = NeverLoads();
    auto level = Level(2);
    Build();
    ShowGameView(*level);
    view->SetShowTiaoGuoGuanKaBtn(true);

    ShowWatch shows;
    float wonAt = 1e9f;
    auto win = [&](float t) {
        wonAt = t;
        view->ShowSuccessWin(level.get());  // the clock ran out while the skip ad was on its way
    };
    view->SkipLevelBtn->Click();
    for (float t = 0.0f; t < 20.0f; t += kDt) {
        if (row.taps > 1 && t > 0.1f && t < 0.1f + kDt) view->SkipLevelBtn->Click();
        if (row.wonAfter > 0.0f && t >= row.wonAfter && wonAt > 1e8f) win(t);
        Frame();
        shows.Look(*sdks, t);
        if (row.wonAfter == 0.0f && wonAt > 1e8f && LogLinesWith("看完广告返回 Finished") > 0) win(t);
    }
    EXPECT_EQ(probe.skips, row.skips);
    EXPECT_EQ(shows.FirstNetwork(), row.shownBy);
    EXPECT_EQ(shows.BegunAfter(wonAt), 0) << "no ad over the won level";
}

std::vector<SkipRow> SkipRows() {
    const auto watched = Fills(0.2, sdk::PlayerChoice::WatchToEnd, 0.5);
    return {
        {"CompletedSkipsOnce", watched, 1, -1.0f, 1, "primary"},
        {"TappedTwiceSkipsOnce", Fills(1.0, sdk::PlayerChoice::WatchToEnd, 0.5), 2, -1.0f, 1, "primary"},
        {"WonWhileTheAdLoadsIsNotShown", Fills(8.0), 1, 1.0f, 0, ""},
        {"WonWhileTheAdIsOnScreen", Fills(0.2, sdk::PlayerChoice::WatchToEnd, 3.0), 1, 1.0f, 0, "primary"},
        {"WonRightAfterTheAnswer", watched, 1, 0.0f, 0, "primary"},
    };
}

INSTANTIATE_TEST_SUITE_P(Answers, SkipTiming, ::testing::ValuesIn(SkipRows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
