// The whole drawing path against a committed picture: camera, shapes of every kind with
// outlines, a line, Latin and Chinese text. Run with INKGUARD_UPDATE_REFERENCES=1 to rewrite
// the reference after an intended change of the look.

#include <gtest/gtest.h>

#include "support/PictureCompare.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

const std::filesystem::path kReference =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/engine/render/reference/scene.png";

class Label : public Drawable {
public:
    DrawSpace GetDrawSpace() const override { return DrawSpace::Screen; }
    void Draw(Painter& p) override {
        p.DrawText("Level 3", {187.0f, 780.0f}, 40.0f, Color::FromBytes(40, 30, 50), TextAlign::Center);
        p.DrawText("第3关 金币", {187.0f, 720.0f}, 36.0f, Color::FromBytes(200, 60, 40), TextAlign::Center);
    }
};

void BuildScene(Engine& engine) {
    const Color ink = Color::FromBytes(30, 26, 36);
    GameObject& ground = engine.CreateGameObject("Ground");
    ground.GetTransform().SetPosition({0, -3.0f, 0});
    auto& g = ground.AddComponent<SpriteRenderer>();
    Shape slab;
    slab.kind = ShapeKind::RoundedBox;
    slab.size = {4.0f, 0.8f};
    slab.cornerRadius = 0.15f;
    slab.fill = Color::FromBytes(120, 190, 90);
    slab.outline = ink;
    slab.outlineWidth = 0.06f;
    g.AddShape(slab);

    GameObject& hero = engine.CreateGameObject("Hero");
    hero.GetTransform().SetPosition({-0.8f, -1.9f, 0});
    hero.GetTransform().SetEulerAngles({0, 0, 10});
    auto& h = hero.AddComponent<SpriteRenderer>();
    h.SetSortingOrder(2);
    Shape body;
    body.kind = ShapeKind::Polygon;  // concave: an arrow-like body
    body.points = {{-0.3f, -0.5f}, {0.0f, -0.2f}, {0.3f, -0.5f}, {0.3f, 0.4f}, {-0.3f, 0.4f}};
    body.fill = Color::FromBytes(250, 200, 60);
    body.outline = ink;
    body.outlineWidth = 0.05f;
    h.AddShape(body);
    Shape head;
    head.kind = ShapeKind::Circle;
    head.radius = 0.28f;
    head.offset = {0.0f, 0.75f};
    head.fill = Color::FromBytes(255, 225, 190);
    head.outline = ink;
    head.outlineWidth = 0.05f;
    h.AddShape(head);

    GameObject& monster = engine.CreateGameObject("Monster");
    monster.GetTransform().SetPosition({1.0f, -2.0f, 0});
    auto& m = monster.AddComponent<SpriteRenderer>();
    m.SetFlipX(true);
    Shape blade;
    blade.points = {{0.0f, 0.0f}, {0.6f, 0.1f}, {0.5f, 0.5f}};
    blade.fill = Color::FromBytes(90, 140, 230);
    blade.outline = ink;
    blade.outlineWidth = 0.04f;
    blade.rotation = 20.0f;
    m.AddShape(blade);

    GameObject& stroke = engine.CreateGameObject("Line");
    auto& l = stroke.AddComponent<LineRenderer>();
    l.SetSortingOrder(5);
    const glm::vec3 pts[] = {{-1.5f, 0.5f, 0}, {-0.5f, 1.2f, 0}, {0.6f, 0.7f, 0}, {1.4f, 1.5f, 0}};
    l.SetPositions(pts);
    l.SetWidth(0.08f);

    engine.CreateGameObject("HUD").AddComponent<Label>();
}

TEST(Picture, SceneMatchesReference) {
    Engine engine;
    auto& render = engine.EmplaceSystem<RenderSystem>(RenderTarget::CreateOffscreenTarget(375, 832));
    GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetBackgroundColor({0.55f, 0.8f, 0.95f, 1.0f});
    BuildScene(engine);
    engine.Frame(0.0f);
    ::engine::test::ExpectFrameMatchesReference(render, kReference);
}

TEST(Picture, ScreenshotRoundTripsThroughPng) {
    Engine engine;
    auto& render = engine.EmplaceSystem<RenderSystem>(RenderTarget::CreateOffscreenTarget(64, 128));
    EXPECT_FALSE(render.SaveScreenshot(std::filesystem::temp_directory_path() / "inkguard-none.png"))
        << "no frame was drawn yet";
    engine.CreateGameObject("cam").AddComponent<Camera>().SetBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});
    engine.Frame(0.0f);
    const auto path = std::filesystem::temp_directory_path() / "inkguard-shot.png";
    ASSERT_TRUE(render.SaveScreenshot(path));
    const auto back = Texture::LoadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), 64);
    EXPECT_EQ(back->GetHeight(), 128);
    EXPECT_EQ(back->GetPixel(10, 10), Color::FromBytes(255, 0, 0));
    std::filesystem::remove(path);
}

// An upright opaque picture drawn over the whole frame shows as the renderer scales it, in the
// first frame and in those after (which copy the picture kept at its shown size), and hides the
// frame's clear; where a picture does not reach, the clear shows.
TEST(Picture, AnOpaquePictureOverTheWholeFrameShowsScaledAndTheClearOnlyWhereItDoesNotReach) {
    auto target = RenderTarget::CreateOffscreenTarget(64, 32);
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (uint8_t v : {uint8_t(40 * x), uint8_t(100 * y), uint8_t(200 - 30 * x), uint8_t(255)})
                px.push_back(v);
    const Texture picture(4, 2, px);
    const Color red = Color::FromBytes(255, 0, 0);
    auto draw = [&](float right) {
        target->BeginFrame(red, WorldView{});
        target->SetSpace(DrawSpace::Screen);
        const glm::vec2 corners[4] = {{0, 0}, {right, 0}, {right, 32}, {0, 32}};
        target->DrawTexture(picture, corners, Color::White());
        target->EndFrame();
        return target->CaptureFrame();
    };
    for (int frame = 0; frame < 3; ++frame) {
        const auto shot = draw(64.0f);
        ASSERT_TRUE(shot);
        int off = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                off += shot->GetPixel(x, y) == picture.GetPixel(x / 16, y / 16) ? 0 : 1;
        EXPECT_EQ(off, 0) << "frame " << frame;
    }
    const auto half = draw(31.5f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->GetPixel(10, 10), picture.GetPixel(1, 0));
    EXPECT_EQ(half->GetPixel(50, 10), red);
    EXPECT_EQ(half->GetPixel(63, 31), red);
}

// A picture's size comes from its header at load; its pixels are decoded on first use, so damage
// past the header shows then: the picture reads clear, and the error names the file.
TEST(Picture, APngDamagedPastItsHeaderKeepsItsSizeAndReadsClearNamingTheFile) {
    auto target = RenderTarget::CreateOffscreenTarget(8, 4);
    target->BeginFrame(Color::FromBytes(0, 0, 255), WorldView{});
    target->EndFrame();
    const auto path = std::filesystem::temp_directory_path() / "inkguard-damaged.png";
    ASSERT_TRUE(target->SaveScreenshot(path));
    std::filesystem::resize_file(path, 40);  // the signature and the size chunk, no pixels

    LogCapture log;
    const auto damaged = Texture::LoadFile(path);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->GetWidth(), 8);
    EXPECT_EQ(damaged->GetHeight(), 4);
    EXPECT_TRUE(log.Errors().empty()) << "nothing is decoded before it is needed";
    EXPECT_EQ(damaged->GetPixel(1, 1), Color::Clear());
    EXPECT_EQ(damaged->GetPixels().size(), 8u * 4u * 4u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path.string()), std::string::npos) << log.Errors()[0];

    // Not a picture at all: refused at load.
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "not a picture";
    }
    log.Clear();
    EXPECT_FALSE(Texture::LoadFile(path));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path.string()), std::string::npos) << log.Errors()[0];
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::test
