// Each character drawn offscreen in the states the rules play, posed as the game poses it,
// against committed pictures. INKGUARD_UPDATE_REFERENCES=1 rewrites the references after an
// intended change of the look; a mismatch leaves the drawn picture in the temp folder.

#include <gtest/gtest.h>

#include "support/PictureCompare.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ContentFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game::test {
namespace {

// Draws each row of kPoses into an offscreen target of its own and compares the result with the
// reference picture of the same name. For every row the test sets up the renderer and a camera
// framing the wanted area, builds the template, applies the row's pose function, moves the
// animator to the chosen moment and draws one frame. That frame has zero length, so the animation
// stays at the time the row gives.
const std::filesystem::path kReferenceDir =
    std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/game/content/reference";
// Fixes the picture size: a framed area of 0.8 by 0.7 units becomes 256 by 224 pixels. Changing
// it, or a row's size, changes the dimensions of the drawn picture.
constexpr float kPixelsPerUnit = 320.0f;

struct Pose {
    const char* picture;  // reference file name without ".png"
    const char* path;     // template
    const char* state;    // "" keeps the default state
    float time;           // seconds into the state
    glm::vec2 centre;     // of the framed area, local to the figure
    glm::vec2 size;       // framed area in world units
    // Runs before the animator is moved; null leaves the figure as the template has it.
    std::function<void(engine::GameObject&, engine::Resources&)> pose;  // what the rules do to it
};

// The rules turn the hero about y after a death, and mirror it as well for Die(Right).
void TurnedAway(engine::GameObject& go, engine::Resources&) {
    go.GetTransform().SetEulerAngles({0, 180, 0});
}
// Mirroring and a half turn cancel out across the screen but reverse depth: a point at x = 0.3, z
// = 0.1 goes to x = -0.3 and then to x = 0.3, z = -0.1.
void MirroredAndTurned(engine::GameObject& go, engine::Resources& r) {
    go.GetTransform().SetLocalScale({-1, 1, 1});
    TurnedAway(go, r);
}
// Swaps the material of the NPC01_1 part alone; the other parts keep theirs. A fresh material is
// made rather than editing the one the renderer holds, which others might share.
void Blackened(engine::GameObject& go, engine::Resources& r) {
    auto mat = std::make_shared<engine::Material>("Standard");
    mat->SetMainTexture(r.Load<engine::Texture>("Prefabs/M/npc03"));
    go.GetTransform().Find("NPC01_1")->GetGameObject().GetComponent<engine::SpriteRenderer>()->SetMaterial(
        mat);
    TurnedAway(go, r);
}

// Each picture name is both a file name and a test name, so it has to be unique and use only
// letters, digits and underscores.
const Pose kPoses[] = {
    {"hero_stand", "Prefabs/NPC/hero", "Stand", 0.8f, {0, 0.05f}, {0.8f, 0.7f}, nullptr},
    {"hero_die_left", "Prefabs/NPC/hero", "Die(Left)", 0.6f, {0, 0.05f}, {1.3f, 0.7f}, TurnedAway},
    {"hero_die_right", "Prefabs/NPC/hero", "Die(Right)", 0.6f, {0, 0.05f}, {1.3f, 0.7f}, MirroredAndTurned},
    {"hero_die_black", "Prefabs/NPC/hero", "DieBlack", 0.35f, {0, 0.1f}, {0.8f, 0.8f}, Blackened},
    {"hero_win", "Prefabs/NPC/hero_10_2", "Win", 0.3f, {0, 0.12f}, {0.8f, 0.9f}, nullptr},
    {"master_cry", "Prefabs/NPC/master_cry", "cry", 0.25f, {0, 0.0f}, {0.8f, 0.7f}, nullptr},
    {"teacher_run",
     "Prefabs/NPC/teacher",
     "run",
     0.125f,
     {0.5f, 0.25f},
     {1.9f, 1.2f},
     [](engine::GameObject& go, engine::Resources&) {
         // The first child is switched on here and off in the standing pose, so neither picture
         // depends on how the template leaves it.
         go.GetTransform().GetChild(0).GetGameObject().SetActive(true);
     }},
    {"teacher_stand",
     "Prefabs/NPC/teacher",
     "stand",
     1.0f,
     {0, 0.05f},
     {0.8f, 0.8f},
     [](engine::GameObject& go, engine::Resources&) {
         go.GetTransform().GetChild(0).GetGameObject().SetActive(false);
     }},
    {"mutou_log", "Prefabs/NPC/mutou_log", "", 0, {0, 0.02f}, {1.1f, 0.4f}, nullptr},
    {"bingkuai", "Prefabs/NPC/bingkuai", "", 0, {0, 0}, {0.6f, 0.6f}, nullptr},
    {"shuinizhu", "Prefabs/NPC/shuinizhu", "", 0, {0, 0}, {0.5f, 1.0f}, nullptr},
    {"cannon", "Prefabs/NPC/cannon", "idle", 0.1f, {0.08f, 0.05f}, {0.9f, 0.6f}, nullptr},
    {"paodan", "Prefabs/Bullet/paodan", "", 0, {0, 0.02f}, {0.3f, 0.3f}, nullptr},
    {"gunner_stand", "Prefabs/NPC/M_Shooter", "stand", 0.8f, {0.08f, 0.02f}, {0.9f, 0.7f}, nullptr},
    {"gunner_attack", "Prefabs/NPC/M_Shooter", "attack", 0.12f, {0.08f, 0.02f}, {0.9f, 0.7f}, nullptr},
    {"thrower_attack", "Prefabs/NPC/Boomerang_Thrower", "attack", 0.1f, {0.0f, 0.05f}, {0.8f, 0.8f}, nullptr},
    {"axeman_run", "Prefabs/NPC/M_Axeman", "run", 0.1f, {-0.05f, 0.05f}, {0.8f, 0.8f}, nullptr},
    {"axeman_attack", "Prefabs/NPC/M_Axeman", "attack", 0.3f, {-0.05f, 0.05f}, {0.9f, 0.8f}, nullptr},
    {"bandit_stand", "Prefabs/NPC/npc2_Ax", "stand", 0.8f, {-0.05f, 0.05f}, {0.8f, 0.8f}, nullptr},
    {"jiangshi_wait", "Prefabs/NPC/jiangshi_wait", "wait", 0.3f, {0.0f, 0.05f}, {0.7f, 0.8f}, nullptr},
    {"jiangshi_turned",
     "Prefabs/NPC/jiangshi_wait",
     "run",
     0.15f,
     {0.0f, 0.05f},
     {0.7f, 0.8f},
     [](engine::GameObject& go, engine::Resources&) {
         go.GetTransform().SetLocalScale({-1, 1, 1});
         // At 85 degrees the figure is seen almost edge-on: flat parts keep about 0.09 of their
         // width, the cosine of the angle.
         go.GetTransform().SetEulerAngles({0, -85, 0});
     }},
    {"goblin_thrower_run", "Prefabs/NPC/M_Boomerang", "run", 0.1f, {0.0f, 0.05f}, {0.8f, 0.8f}, nullptr},
    {"wolf_run", "Prefabs/NPC/M_Wolf", "run", 0.07f, {0.0f, 0.05f}, {0.9f, 0.6f}, nullptr},
    {"wolf_die", "Prefabs/NPC/M_Wolf", "die", 0.6f, {0.0f, 0.05f}, {0.9f, 0.6f}, nullptr},
    {"car_run", "Prefabs/NPC/M_Car", "run", 0.1f, {-0.05f, 0.0f}, {0.9f, 0.5f}, nullptr},
    {"zidan", "Prefabs/Bullet/zidan", "", 0, {-0.03f, 0}, {0.3f, 0.2f}, nullptr},
    {"boomerang", "Prefabs/Bullet/boomerang", "run", 0.05f, {0, 0}, {0.35f, 0.35f}, nullptr},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Pose. Without it,
// failure messages would show the struct as raw bytes.
void PrintTo(const Pose& p, std::ostream* os) {
    *os << p.picture;
}

class PictureTest : public ContentFixture, public ::testing::WithParamInterface<Pose> {};

TEST_P(PictureTest, MatchesReference) {
    const Pose& p = GetParam();
    const int w = static_cast<int>(p.size.x * kPixelsPerUnit),
              h = static_cast<int>(p.size.y * kPixelsPerUnit);
    // The renderer is added here and not in the shared fixture because its target takes its size
    // from the row.
    auto& render =
        engine.EmplaceSystem<engine::RenderSystem>(engine::RenderTarget::CreateOffscreenTarget(w, h));
    engine::GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({p.centre.x, p.centre.y, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so 0.7 units need 0.35. The width follows
    // from the target's proportions, which match the framed area.
    camera.SetOrthographicSize(p.size.y * 0.5f);
    camera.SetBackgroundColor({0.66f, 0.87f, 0.98f, 1.0f});

    engine::GameObject* go = Make(p.path);
    ASSERT_NE(go, nullptr);
    if (p.pose) p.pose(*go, *engine.GetSystem<engine::Resources>());
    // Figures without an animator, and rows with an empty state name, are drawn as they were built
    // and posed.
    if (auto* animator = go->GetComponent<engine::Animator>(); animator && *p.state) {
        ASSERT_TRUE(animator->HasState(p.state));
        animator->Play(p.state);
        // Jumps from the start of the state to the wanted time in a single step.
        animator->Update(p.time);
    }
    engine.Frame(0.0f);
    ::engine::test::ExpectFrameMatchesReference(render, kReferenceDir / (std::string(p.picture) + ".png"), 500);
}

INSTANTIATE_TEST_SUITE_P(Characters, PictureTest, ::testing::ValuesIn(kPoses),
                         [](const ::testing::TestParamInfo<Pose>& info) {
                             // Names each case after its picture, so a failing test points
                             // straight to its reference file.
                             return std::string(info.param.picture);
                         });

}  // namespace
}  // namespace game::test
