// The notice over the screens: what it shows, that each notice is given once, that notices queue
// behind the one on screen, and the notice about a save that did not read cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/LoadingView.h"
#include "shell/NoticeView.h"

namespace game::test {
namespace {

class NoticeViewTest : public ShellFixture {
protected:
    // Searches through the canvas's transform, which also finds the view while it is inactive.
    // Shown() needs this, since it must be able to answer false.
    NoticeView& Notice() {
        auto* view = Eng()
                         .Find("UIRoot/UICanvas")
                         ->GetTransform()
                         .Find("NoticeView")
                         ->GetGameObject()
                         .GetComponent<NoticeView>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    bool Shown() { return Notice().GetGameObject().ActiveSelf(); }
    // Fires the button's own event instead of calling the view, so the wiring from okBtn to the
    // view is tested as well.
    void PressOk() { Notice().okBtn->onClick.Invoke(); }
};

TEST_F(NoticeViewTest, ShowsEachNoticeOnceAndQueuesTheRestBehindOk) {
    EXPECT_FALSE(Shown()) << "hidden until something is to be told";
    EXPECT_TRUE(ShowNotice("Saved game damaged", "What could be read is kept."));
    // The same title and message again. The call still returns true, so true does not mean that
    // the text will appear a second time.
    EXPECT_TRUE(ShowNotice("Saved game damaged", "What could be read is kept."));
    EXPECT_TRUE(ShowNotice("Game data missing", "Reinstall the game."));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Notice().title->GetText(), "Saved game damaged");
    EXPECT_EQ(Notice().message->GetText(), "What could be read is kept.");
    // The count leaves out the notice on screen: of three calls one is shown, one is dropped and
    // one waits, which gives 1.
    EXPECT_EQ(Notice().QueuedCount(), 1u) << "the repeat is dropped, the other one waits";

    // The first OK brings up the waiting notice. The second finds the queue empty, hides the view
    // and clears the shown title.
    PressOk();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Notice().title->GetText(), "Game data missing");
    EXPECT_EQ(Notice().message->GetText(), "Reinstall the game.");
    PressOk();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Notice().ShownTitle(), "");

    // Once given, a notice does not come back.
    ShowNotice("Saved game damaged", "What could be read is kept.");
    // Repeats are remembered past their dismissal, so even with nothing on screen and an empty
    // queue the view stays hidden.
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(NoticeViewTest, WithoutANoticeViewTheNoticeGoesToTheLog) {
    // A frame passes between the destruction and the call, so that ShowNotice runs without a view.
    // It then returns false and logs title and message in one error line.
    Eng().Destroy(&Notice().GetGameObject());
    Frames(1, 0.02f);
    EXPECT_FALSE(ShowNotice("Title", "message"));
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{"Title: message (no notice view to show it on)"});
}

// The loading screen tells, once, what the start found wrong with the saved progress.
struct SaveCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    std::string_view title;  // empty: nothing to tell
};

// Found by GoogleTest when it prints a parameter. Without it the struct would be shown as raw
// bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveNotice : public ShellFixture, public ::testing::WithParamInterface<SaveCase> {
protected:
    // The order matters. The flag is read by the base SetUp, and the file must be in place before
    // the base creates the Preferences over the same directory. Clearing the directory first
    // removes what an interrupted run may have left.
    void SetUp() override {
        m_keepLoadingView = true;
        const auto file = TestDataDir() / "prefs" / "prefs.txt";
        std::filesystem::remove_all(TestDataDir());
        std::filesystem::create_directories(file.parent_path());
        GetParam().make(file);
        ShellFixture::SetUp();
    }
};

TEST_P(SaveNotice, IsToldOnceAtTheLoadingScreen) {
    const SaveCase& c = GetParam();
    Frames(1, 0.02f);
    auto* notice = Eng()
                       .Find("UIRoot/UICanvas")
                       ->GetTransform()
                       .Find("NoticeView")
                       ->GetGameObject()
                       .GetComponent<NoticeView>();
    ASSERT_NE(notice, nullptr);
    // An empty title stands for a hidden view, so the cases with and without a notice share the
    // same checks.
    EXPECT_EQ(notice->GetGameObject().ActiveSelf(), !c.title.empty());
    EXPECT_EQ(notice->ShownTitle(), c.title);
    if (!c.title.empty()) notice->OkClicked();
    // 150 frames of 0.02 s make 3 s, which is longer than the loading screen's two-second wait.
    Frames(150, 0.02f);  // through the scene change and into the game scene
    EXPECT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "SampleScene");
    EXPECT_FALSE(notice->GetGameObject().ActiveSelf()) << "told once, not again in the game scene";
}

// Damaged stops in the middle of its second entry, while an empty file counts as nothing to tell.
// Unreadable puts a directory with a child where the file belongs, so it cannot be read as a file.
// The last lambda turns the case name into the test's suffix, so names must be unique and made of
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveNotice,
    ::testing::Values(
        SaveCase{"Clean", [](const std::filesystem::path& f) { std::ofstream(f) << "SV_Level=2\n"; }, ""},
        SaveCase{"Empty", [](const std::filesystem::path& f) { std::ofstream(f) << ""; }, ""},
        SaveCase{"Damaged", [](const std::filesystem::path& f) { std::ofstream(f) << "SV_Level=2\nSV_Go"; },
                 LoadingView::kSaveDamagedTitle},
        SaveCase{"Unreadable",
                 [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "inner"); },
                 LoadingView::kSaveUnreadableTitle}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
