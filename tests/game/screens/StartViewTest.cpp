// The start screen, the one-shot ad callback and the screens' template fields.

#include <functional>

#include "ScreenFixture.h"

#include "engine/scene/TemplateError.h"
#include "engine/ui/Text.h"
#include "screens/OnceAdFinish.h"
#include "screens/SoundToggle.h"

namespace game::test {
namespace {

class StartView : public ScreenFixture {
protected:
    // The data keeps a bare pointer to `level`, so the caller's level must outlive the showing.
    // With `withAction` false the start action stays unset, and a test can fill it in later
    // through the returned pointer.
    std::shared_ptr<game::GameStartViewData> Offer(const game::LevelConfig& level, bool withAction = true) {
        auto d = std::make_shared<game::GameStartViewData>();
        d->levelcfg = &level;
        if (withAction)
            d->startGameAction = game::GameStartViewData::LevelAction::FromCallable(
                [this](const game::LevelConfig* l) { started.push_back(l); });
        return d;
    }
    // The grow tween is followed through the window's x scale: 0 is closed, 1 is fully open, and
    // anything between means that the tween is still under way.
    float WindowScale() const { return startView->window->GetTransform().GetLocalScale().x; }
    std::vector<const game::LevelConfig*> started;
};

TEST_F(StartView, PlayHandsTheLevelBackOncePerShowing) {
    Build();
    auto level = Level(8);
    ASSERT_EQ(ui().ShowView(game::AppConst::GameStartView, Offer(*level)), startView);
    Frame();
    EXPECT_EQ(startView->levelText->GetText(), "Level8");
    // Both clicks fall in the same showing, so the second one must not start the level again.
    // Showing the screen anew allows play once more, which is why the count goes from 1 to 2 below
    // and not to 3.
    startView->playBtn->Click();
    startView->playBtn->Click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], level.get());
    ui().ShowView(game::AppConst::GameStartView, Offer(*level));
    startView->playBtn->Click();
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(StartView, PlayWithoutAnActionLeavesPlayAvailable) {
    Build();
    auto level = Level(2);
    auto empty = Offer(*level, false);
    ui().ShowView(game::AppConst::GameStartView, empty);
    Frame();
    startView->playBtn->Click();
    // The view shares this data object with the test, so an action set now is found by the next
    // click. That click succeeds only because the first one, finding no action, did not use up the
    // showing's single play.
    empty->startGameAction = game::GameStartViewData::LevelAction::FromCallable(
        [this](const game::LevelConfig* l) { started.push_back(l); });
    startView->playBtn->Click();
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(StartView, TheWindowGrowsInAndIsGoneAtOnceWhenClosed) {
    Build();
    auto level = Level(1);
    ui().ShowView(game::AppConst::GameStartView, Offer(*level));
    // Five frames of 0.02 s, short enough to catch the window part way through its growth.
    Run(0.1f);
    EXPECT_GT(WindowScale(), 0.0f);
    EXPECT_LT(WindowScale(), 1.0f);
    ui().CloseView(game::AppConst::GameStartView);
    EXPECT_FALSE(startView->GetGameObject().ActiveSelf());
    EXPECT_EQ(WindowScale(), 0.0f);
    // Time enough for a tween left alive by the close to write a scale above 0 again.
    Run(0.2f);
    EXPECT_EQ(WindowScale(), 0.0f) << "the grow tween does not reopen it";
    ui().ShowView(game::AppConst::GameStartView, Offer(*level));
    // The second showing must grow from the start again. After 0.1 s the window is still short of
    // full size, and after 0.12 s more, 0.22 s in all, it must be at exactly 1.
    Run(0.1f);
    EXPECT_LT(WindowScale(), 1.0f);
    Run(0.12f);
    EXPECT_EQ(WindowScale(), 1.0f);
}

TEST(OnceAdFinish, PassesTheFirstStatusOnly) {
    engine::LogCapture log;
    std::vector<game::AdFinishStatus> got;
    auto once = game::OnceAdFinish(
        game::AdFinishDelegate::FromCallable([&got](game::AdFinishStatus s) { got.push_back(s); }), nullptr);
    // A repeat of the same status and a later, different one are both dropped. A wrapper that only
    // filtered out equal statuses would still let Failed through.
    once(game::AdFinishStatus::Finished);
    once(game::AdFinishStatus::Finished);
    once(game::AdFinishStatus::Failed);
    EXPECT_EQ(got, std::vector<game::AdFinishStatus>{game::AdFinishStatus::Finished});
}

TEST(SoundToggle, AnySoundOnMutesBothAndSilenceTurnsBothFullyOn) {
    struct Case {
        float music, effects;
        bool muted;
        float after;
    };
    // ToggleSound changes both volumes in place and returns whether it muted. One audible channel
    // is enough to count as sound on, so 0.0 and 0.3 become 0.0 and 0.0. The old levels are not
    // kept: from silence both go to 1.0, not back to 0.6 and 0.8.
    for (const Case& c : {Case{0.6f, 0.8f, true, 0.0f}, Case{0.0f, 0.3f, true, 0.0f},
                          Case{0.5f, 0.0f, true, 0.0f}, Case{0.0f, 0.0f, false, 1.0f}}) {
        float m = c.music, e = c.effects;
        EXPECT_EQ(game::ToggleSound(m, e), c.muted) << c.music << " " << c.effects;
        EXPECT_EQ(m, c.after);
        EXPECT_EQ(e, c.after);
    }
}

TEST_F(StartView, AScreenTemplateMissingAWidgetFieldIsRefusedNamingIt) {
    Build();
    // A null is an accepted way to say that a widget is absent, but leaving the key out is not.
    // The error must therefore name levelText, which has no key here, and not playBtn, which is
    // null.
    auto tmpl = engine::Template::Parse("Test/BadStart", R"({"name": "GameStartView", "components": [
        {"type": "GameStartView", "window": "", "playBtn": null}]})");
    EXPECT_EQ(engine::Instantiate(*engine, *tmpl), nullptr);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().back().find("levelText"), std::string::npos) << log.Errors().back();

    // The keys missing above are now present, so this refusal has to come from what playBtn points
    // at. The log is not cleared in between, hence the look at the last error only.
    auto wrongKind = engine::Template::Parse("Test/BadStart2", R"({"name": "GameStartView", "components": [
        {"type": "GameStartView", "window": "", "playBtn": "", "levelText": null, "headlineText": null, "mapBtn": null,
        "heroesBtn": null}]})");
    EXPECT_EQ(engine::Instantiate(*engine, *wrongKind), nullptr);
    EXPECT_NE(log.Errors().back().find("playBtn"), std::string::npos) << log.Errors().back();
}

TEST_F(StartView, TheInLevelScreenTemplateAcceptsExactlyItsWidgets) {
    Build();
    std::ifstream in(std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/Prefabs/UI/GameView.json");
    const nlohmann::json packaged = nlohmann::json::parse(in);
    // Each call edits a fresh copy of the packaged screen, so one case's change can't leak into
    // the next. The result goes back through text and the engine's own parser, as a template read
    // from disk would.
    auto withView = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json copy = packaged;
        for (nlohmann::json& c : copy["components"])
            if (c["type"] == "GameView") edit(c);
        return engine::Template::Parse("Test/GameView", copy.dump());
    };
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* fault;
    };
    // One fault for each way a field can be wrong: its key is missing, its key is not known to the
    // view, or its path finds an object that lacks the needed component.
    const Case cases[] = {
        {"a widget left out", [](nlohmann::json& c) { c.erase("X10obj"); },
         R"(field "X10obj": is required (a path, or null for none))"},
        {"an unknown widget", [](nlohmann::json& c) { c["X5obj"] = nullptr; },
         R"(field "X5obj": unknown field)"},
        {"a button that is no button", [](nlohmann::json& c) { c["X3obj"] = "Backdrop"; },
         R"(field "X3obj": the object "Backdrop" has no such component)"},
    };
    for (const Case& c : cases) {
        // Without this an error from the previous case could satisfy the checks when the present
        // one logs nothing.
        log.Clear();
        EXPECT_EQ(engine::Instantiate(*engine, *withView(c.edit)), nullptr) << c.name;
        ASSERT_FALSE(log.Errors().empty()) << c.name;
        EXPECT_NE(log.Errors().back().find(c.fault), std::string::npos)
            << c.name << ": " << log.Errors().back();
    }
    // The unedited screen is the control: it must load without a refusal, which shows that the
    // three failures above come from the edits and not from the packaged file.
    log.Clear();
    engine::GameObject* built = engine::Instantiate(*engine, *withView([](nlohmann::json&) {}));
    ASSERT_NE(built, nullptr) << "the packaged screen loads";
    const auto* view = built->GetComponent<game::GameView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->X10obj.Get(), nullptr);
    EXPECT_NE(view->m_nextIngFatherObj.Get(), nullptr);
    EXPECT_NE(view->switchBgRect.Get(), nullptr);
}

}  // namespace
}  // namespace game::test
