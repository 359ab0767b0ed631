// The in-level screen and its open success window, drawn offscreen at the 750 x 1664 reference
// and compared with committed pictures (also shown in the README). Run with
// INKGUARD_UPDATE_REFERENCES=1 to rewrite them after an intended change of the look.

#include "ScreenFixture.h"

#include <cstdlib>

#include "engine/render/SpriteRenderer.h"

namespace screens::test {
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
        const auto frame = render->CaptureFrame();
        ASSERT_TRUE(frame);
        const auto file = kReferences / (name + ".png");
        const char* update = std::getenv("INKGUARD_UPDATE_REFERENCES");
        if (update && std::string(update) == "1") {
            std::filesystem::create_directories(kReferences);
            ASSERT_TRUE(render->SaveScreenshot(file));
            GTEST_SKIP() << "reference written to " << file;
        }
        ASSERT_TRUE(std::filesystem::exists(file))
            << file << " is missing; run with INKGUARD_UPDATE_REFERENCES=1";
        const auto reference = engine::Texture::LoadFile(file);
        ASSERT_TRUE(reference);
        ASSERT_EQ(reference->GetWidth(), frame->GetWidth());
        ASSERT_EQ(reference->GetHeight(), frame->GetHeight());
        // Edge rasterisation may differ a little; a moved, missing or recoloured widget does not.
        const auto& a = frame->GetPixels();
        const auto& b = reference->GetPixels();
        size_t off = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            int worst = 0;
            for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
            if (worst > 8) ++off;
        }
        const size_t pixels = a.size() / 4;
        EXPECT_LE(off, pixels / 1000) << off << " of " << pixels << " pixels differ from " << file;
        if (off > pixels / 1000)
            render->SaveScreenshot(std::filesystem::temp_directory_path() /
                                   ("inkguard-" + name + "-actual.png"));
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
}  // namespace screens::test
