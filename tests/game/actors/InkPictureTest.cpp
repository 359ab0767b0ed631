// A finished stroke close up, drawn by the real drawing component with the game's ink and
// resting on the ground: narrowed ends, round joins, the sheen along its middle. Compared with
// a committed picture; INKGUARD_UPDATE_REFERENCES=1 rewrites it after an intended change.

#include <gtest/gtest.h>

#include <cmath>

#include "actors/InkFeedback.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "game/actors/ActorFixture.h"
#include "support/PictureCompare.h"

namespace game::test {
namespace {

const std::filesystem::path kReferences =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/game/actors/reference";

class InkPicture : public ActorFixture {};

TEST_F(InkPicture, AFinishedStrokeCloseUp) {
    Spawn("Prefabs/T/ground", {0.0f, -1.05f, 0.0f});
    auto& lines = m_engine->CreateGameObject("Lines");
    auto& drawer = m_engine->CreateGameObject("DrawLine");
    auto& draw = drawer.AddComponent<DrawLine>();
    draw.LineFather = &lines;
    draw.material2D = std::make_shared<engine::PhysicsMaterial2D>();
    // The game's ink, as its scene gives it.
    draw.material = std::make_shared<engine::Material>(std::string(engine::Material::kDefaultShader));
    draw.material->SetColor(engine::Color::FromBytes(0x2d, 0x2a, 0x4a));
    drawer.AddComponent<InkFeedback>();
    SetState(Globals::GameType::GameReday);
    Frames(1);
    // A wave with a sharp turn in it, drawn left to right just above the ground.
    std::vector<glm::vec2> points;
    for (int i = 0; i <= 24; ++i) {
        const float x = -0.6f + 0.05f * i;
        points.push_back({x, -0.55f + 0.12f * std::sin(x * 6.0f) + (i > 16 ? 0.02f * (i - 16) : 0.0f)});
    }
    Stroke(points);
    ASSERT_EQ(State(), Globals::GameType::GameIng);
    Frames(100);  // lands and comes to rest

    auto& render =
        m_engine->EmplaceSystem<engine::RenderSystem>(engine::RenderTarget::CreateOffscreenTarget(480, 300));
    engine::Camera* camera = engine::Camera::GetMain(*m_engine);
    ASSERT_NE(camera, nullptr);
    camera->SetOrthographicSize(0.42f);
    camera->SetBackgroundColor({0.957f, 0.937f, 0.894f, 1.0f});
    camera->GetTransform().SetPosition({0.0f, -0.6f, -10.0f});
    m_engine->Frame(0.0f);
    ::engine::test::ExpectFrameMatchesReference(render, kReferences / "ink_stroke.png");
}

}  // namespace
}  // namespace game::test
