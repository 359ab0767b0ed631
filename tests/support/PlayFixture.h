/*
 * Each test gets its own engine and its own folder, but the globals, the config tables and the
 * monster pools belong to the process, so both ends of a test reset them. SetUp writes the
 * templates, builds the systems, loads the start scene and only then publishes the tables; a test
 * that wants other rows publishes again before it loads a level. From there a test queues pointer
 * events, steps frames to have them delivered, and reads the outcome from the globals, the systems
 * or the recorded deaths. Nothing here moves on its own: without a call that steps frames, game
 * time stands still.
 */
#pragma once
// A small play field of our own: a temporary Resources folder with test templates (hero, its
// substitutes, a log, a cannon and its shell, a teaching figure, ground), Level and Role tables
// written here, a real engine with physics, input and the interface, and the shell started by
// Main. Frames are stepped by hand at a fixed 1/50 s, so one frame is one physics step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"

namespace game::test {

// Seconds of game time in one frame. Times in the tables turn into frame counts through it: 0.1 s
// is 5 frames and 2.5 s is 125.
inline constexpr float kStep = 0.02f;

// The hero's text is delimited with J because a state name such as "Die(Left)" holds a bracket
// followed by a quote, which would end a plain raw string early. The hero's sizes matter to the
// tests: the body is 0.3 wide, so its side is at 0.15, and the side triggers, centred at 0.17 and
// 0.06 wide, reach from 0.14 to 0.20, sticking out 0.05. The body ends at 0.25 above its centre
// and the top trigger spans 0.27 to 0.33, so something falling meets the trigger before the body.
inline const std::map<std::string, std::string>& PlayTemplates() {
    static const std::map<std::string, std::string> files = {
        {"Scenes/PlayStart.json", R"([
  {"name": "Main", "components": [{"type": "Main", "UIRoot": "UIRoot", "UICanvas": "UIRoot/UICanvas"}]},
  {"name": "UIRoot", "children": [{"name": "UICanvas",
     "components": [{"type": "Canvas", "referenceResolution": [750, 1664], "matchWidthOrHeight": 0}]}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]}
])"},
        {"Scenes/PlayField.json", R"([
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Background", "components": [{"type": "SpriteRenderer", "shapes": [{"type": "circle", "radius": 1}]}]},
  {"name": "Terrain"},
  {"name": "Lines"},
  {"name": "DrawLine", "components": [{"type": "DrawLine", "lineWidth": 0.05,
     "material": {"shader": "Sprites/Default", "color": "#202020"}, "material2D": {"friction": 0.6, "bounciness": 0},
     "LineFather": "Lines"}]},
  {"name": "HelpPre", "active": false},
  {"name": "GameMode", "components": [{"type": "GameModeBase", "TerrainFaObj": "Terrain", "bgSprite": "Background",
     "HelpPre": "HelpPre", "m_drawLine": "DrawLine"}]}
])"},
        {"Scenes/PlayStartWithNotice.json", R"([
  {"name": "Main", "components": [{"type": "Main", "UIRoot": "UIRoot", "UICanvas": "UIRoot/UICanvas"}]},
  {"name": "UIRoot", "children": [{"name": "UICanvas",
     "components": [{"type": "Canvas", "referenceResolution": [750, 1664], "matchWidthOrHeight": 0}],
     "children": [{"template": "Prefabs/UI/NoticeView"}]}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]}
])"},
        {"Scenes/PlayStartWithView.json", R"([
  {"name": "Main", "components": [{"type": "Main", "UIRoot": "UIRoot", "UICanvas": "UIRoot/UICanvas"}]},
  {"name": "UIRoot", "children": [{"name": "UICanvas",
     "components": [{"type": "Canvas", "referenceResolution": [750, 1664], "matchWidthOrHeight": 0}],
     "children": [{"template": "Prefabs/UI/GameView"}]}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]}
])"},
        {"Scenes/PlayStartWithViews.json", R"([
  {"name": "Main", "components": [{"type": "Main", "UIRoot": "UIRoot", "UICanvas": "UIRoot/UICanvas"}]},
  {"name": "UIRoot", "children": [{"name": "UICanvas",
     "components": [{"type": "Canvas", "referenceResolution": [750, 1664], "matchWidthOrHeight": 0}],
     "children": [{"template": "Prefabs/UI/GameView"}, {"template": "Prefabs/UI/GameStartView"},
                  {"template": "Prefabs/UI/LevelMapView"}, {"template": "Prefabs/UI/WardrobeView"},
                  {"template": "Prefabs/UI/FinaleView"}]}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]}
])"},
        {"Prefabs/T/hero.json", R"J({"name": "hero", "layer": 10,
  "components": [
    {"type": "Animator", "default": "Stand", "states": [
      {"name": "Stand", "length": 1, "loop": true}, {"name": "Die(Left)", "length": 0.5},
      {"name": "Die(Right)", "length": 0.5}, {"name": "DieBlack", "length": 0.5}]},
    {"type": "Rigidbody2D", "freezeRotation": true, "mass": 1},
    {"type": "CapsuleCollider2D", "size": [0.3, 0.5]}],
  "children": [
    {"name": "NPC01_1", "components": [{"type": "SpriteRenderer", "shapes": [{"type": "circle", "radius": 0.1}]}]},
    {"name": "topL", "layer": 11, "position": [-0.17, 0.2, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.06, 0.12], "isTrigger": true}, {"type": "HeroHeadL"}]},
    {"name": "topR", "layer": 11, "position": [0.17, 0.2, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.06, 0.12], "isTrigger": true}, {"type": "HeroHeadR"}]},
    {"name": "topU", "layer": 11, "position": [0, 0.3, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.3, 0.06], "isTrigger": true}, {"type": "HeroHeadUp"}]}]})J"},
        {"Prefabs/NPC/hero_10_2.json", R"({"name": "hero_win",
  "components": [{"type": "Animator", "states": [{"name": "Idle", "length": 1}, {"name": "Win", "length": 1, "loop": true}]}]})"},
        {"Prefabs/NPC/master_cry.json", R"({"name": "hero_cry",
  "components": [{"type": "Animator", "states": [{"name": "Idle", "length": 1}, {"name": "cry", "length": 1, "loop": true}]},
                 {"type": "HeroCry", "LeyeObj": "EyeL", "ReyeObj": "EyeR", "TopObj": "Top"}],
  "children": [{"name": "EyeL", "position": [-0.05, 0.2, 0]}, {"name": "EyeR", "position": [0.05, 0.2, 0]},
               {"name": "Top", "position": [0, 0.3, 0]}]})"},
        {"Prefabs/T/mutou_log.json", R"({"name": "mutou_log",
  "components": [{"type": "BoxCollider2D", "size": [0.6, 0.16]}]})"},
        {"Prefabs/T/prop.json", R"({"name": "prop",
  "components": [{"type": "Animator", "default": "a", "states": [
      {"name": "a", "length": 1, "loop": true}, {"name": "b", "length": 1, "loop": true}]},
    {"type": "BoxCollider2D", "size": [0.2, 0.2]}]})"},
        {"Prefabs/T/cannon.json", R"({"name": "cannon",
  "components": [{"type": "BoxCollider2D", "size": [0.3, 0.2]}],
  "children": [{"name": "shootPos", "position": [0.3, 0.1, 0]}]})"},
        {"Prefabs/T/gunner.json", R"({"name": "M_Shooter",
  "components": [{"type": "Animator", "states": [{"name": "stand", "length": 1}, {"name": "die", "length": 1}]},
                 {"type": "BoxCollider2D", "size": [0.2, 0.4]}],
  "children": [{"name": "shootPos", "position": [0.2, 0.1, 0]}]})"},
        {"Prefabs/T/shell.json", R"({"name": "shell", "tag": "bullet",
  "components": [{"type": "CircleCollider2D", "radius": 0.08}, {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0}]})"},
        {"Prefabs/T/boomerang.json", R"({"name": "boomerang", "tag": "bullet",
  "components": [{"type": "Animator", "states": [{"name": "idle", "length": 1}, {"name": "run", "length": 1, "loop": true}]},
                 {"type": "CircleCollider2D", "radius": 0.08}, {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0}]})"},
        {"Prefabs/T/teacher.json", R"({"name": "teacher",
  "components": [{"type": "Animator", "default": "stand", "states": [
      {"name": "stand", "length": 1, "loop": true}, {"name": "run", "length": 1, "loop": true}]}],
  "children": [{"name": "Hint"}]})"},
        {"Prefabs/T/ground.json", R"({"name": "ground", "layer": 13,
  "components": [{"type": "BoxCollider2D", "size": [4.4, 0.4]}]})"},
        {"Prefabs/T/button.json", R"({"name": "button", "components": [
  {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 300]},
  {"type": "Image"}, {"type": "Button"}]})"},
        {"Prefabs/T/empty.json", R"({"name": "thing"})"},
        {"Prefabs/Particles/swtx1.json", R"({"name": "swtx1"})"},
        {"Prefabs/Particles/blood.json", R"({"name": "blood"})"},
        {"Prefabs/Particles/qianghuo.json", R"({"name": "qianghuo"})"},
        {"Prefabs/Particles/Lcry.json", R"({"name": "Lcry"})"},
        {"Prefabs/Particles/Rcry.json", R"({"name": "Rcry"})"},
        {"Prefabs/Particles/ds.json", R"({"name": "ds"})"},
    };
    // Built on the first call and kept until the process ends, so the reference stays good across
    // tests. Keys are paths below Resources; SetUp puts that folder in front when it writes them.
    return files;
}

// Roles and levels of the test field. Level 1 has ground, a log over the hero's head and the
// teaching figure; 2 has three swarms with courses; 3 a balloon carrying NPC 2; 4 names a role
// that does not exist; 5 a cannon; 6 (the last) only ground.
inline constexpr int kTestLevelCount = 6;
// Resources name a template without its ending, so "Prefabs/T/hero" is the hero.json written
// above; a new role needs its template there too. Shooters point at their projectile by id, and
// that row has to exist as well: 2003 fires 3001, 2004 fires 3004, 2100 fires 3002 and 2101 fires
// 3003. Rows come in near pairs that differ in what a test looks at: 2010 has two times for its
// two states and 2011 only one, while 2021 is 2020 with isKinematic added. Id 9999 must stay
// unused, since level 4 relies on its absence.
inline constexpr const char* kTestRoles = R"([
 {"id": 1001, "resource": "Prefabs/T/hero", "gongNeng": 0},
 {"id": 2001, "resource": "Prefabs/T/mutou_log", "gongNeng": 0, "haveRigidbody2D": 1, "hitEffect": ""},
 {"id": 2002, "resource": "Prefabs/T/empty", "gongNeng": 0, "isDieBlackEffect": true, "destruction": true,
  "hitEffect": "Prefabs/Particles/blood"},
 {"id": 2003, "resource": "Prefabs/T/cannon", "gongNeng": 6, "force": 200.0, "upForce": 100.0, "bullteId": 3001,
  "times": [2.5], "nextAnimatorName": ""},
 {"id": 2004, "resource": "Prefabs/T/cannon", "gongNeng": 6, "force": 200.0, "upForce": 100.0, "bullteId": 3004,
  "times": [0.1], "nextAnimatorName": ""},
 {"id": 2005, "resource": "Prefabs/T/empty", "gongNeng": 0, "hitEffect": "Prefabs/Particles/blood", "die": "DieYu"},
 {"id": 2010, "resource": "Prefabs/T/prop", "gongNeng": 0, "nextAnimatorName": "a|b", "times": [1.0, 2.0]},
 {"id": 2011, "resource": "Prefabs/T/prop", "gongNeng": 0, "nextAnimatorName": "a|b", "times": [0.5]},
 {"id": 2020, "resource": "Prefabs/T/prop", "gongNeng": 0, "haveRigidbody2D": 5},
 {"id": 2021, "resource": "Prefabs/T/prop", "gongNeng": 0, "haveRigidbody2D": 5, "isKinematic": true},
 {"id": 2100, "resource": "Prefabs/T/gunner", "gongNeng": 1, "bullteId": 3002, "upForce": 10.0},
 {"id": 2101, "resource": "Prefabs/T/gunner", "gongNeng": 2, "bullteId": 3003},
 {"id": 2103, "resource": "Prefabs/T/empty", "gongNeng": 3},
 {"id": 2107, "resource": "Prefabs/T/empty", "gongNeng": 7},
 {"id": 2108, "resource": "Prefabs/T/empty", "gongNeng": 8},
 {"id": 2109, "resource": "Prefabs/T/empty", "gongNeng": 9},
 {"id": 2110, "resource": "Prefabs/T/empty", "gongNeng": 10},
 {"id": 2111, "resource": "Prefabs/T/empty", "gongNeng": 11},
 {"id": 2112, "resource": "Prefabs/T/empty", "gongNeng": 12},
 {"id": 3001, "resource": "Prefabs/T/shell", "gongNeng": 0, "hitEffect": ""},
 {"id": 3002, "resource": "Prefabs/T/shell", "gongNeng": 0, "force": 50.0, "hitEffect": "Prefabs/Particles/blood",
  "npcHitEffect": "Prefabs/Particles/blood"},
 {"id": 3003, "resource": "Prefabs/T/boomerang", "gongNeng": 4, "force": 60.0, "hitEffect": "", "npcHitEffect": ""},
 {"id": 3004, "resource": "Prefabs/T/shell", "gongNeng": 0, "hitEffect": "Prefabs/Particles/blood"},
 {"id": 4001, "resource": "Prefabs/T/teacher", "gongNeng": 0},
 {"id": 1401, "resource": "Prefabs/T/teacher", "gongNeng": 0},
 {"id": 5001, "resource": "Prefabs/T/ground", "gongNeng": 0}
])";

// The NPC lists of a level run in parallel: entry i of npcs takes entry i of the positions,
// rotations and scales, so they must stay equally long. Ground at y -1.05 and 0.4 high has its top
// at -0.85, just where the hero's 0.5 high body ends when placed at -0.6, so the hero starts
// standing and not falling. Levels 2 and 4 have no ground under the hero. In level 2 the courses
// start with 1, 2, 3 and 4, which tells them apart. A level added here also has to raise
// kTestLevelCount.
inline constexpr const char* kTestLevels = R"([
 {"id": 1, "time": 20, "playerPos": [0.0, -0.6], "npcs": [5001, 2001],
  "npcPositions": [[0.0, -1.05, 0.0], [0.0, 0.4, 0.0]], "npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0, 10.0]],
  "npcSclaes": [[1.0, 1.0, 1.0], [1.0, 1.0, 1.0]], "teachingPos": [0.5, 1.0, 4001.0], "helpPos": [0.2, 1.2, 30.0]},
 {"id": 2, "time": 10, "playerPos": [0.0, -0.6], "npcs": [2108, 2108, 2108],
  "npcPositions": [[0.0, 1.0, 0.0], [0.0, 2.0, 0.0], [0.0, 3.0, 0.0]], "npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0], [0.0, 0.0, 0.0]],
  "npcSclaes": [[1.0, 1.0, 1.0], [1.0, 1.0, 1.0], [1.0, 1.0, 1.0]], "helpPos": [0.0, 1.0, 0.0],
  "oneflyRotationsTime": [[1.0, 0.0, 1.0]], "twoflyRotationsTime": [[2.0, 0.0, 1.0]], "threeflyRotationsTime": [[3.0, 0.0, 1.0]],
  "foureflyRotationsTime": [[4.0, 0.0, 1.0]]},
 {"id": 3, "time": 10, "playerPos": [0.0, -0.6], "npcs": [2110, 5001, 2001], "balloons": [2],
  "npcPositions": [[0.0, 1.0, 0.0], [0.0, -1.05, 0.0], [0.0, 0.8, 0.0]], "npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0], [0.0, 0.0, 0.0]],
  "npcSclaes": [[1.0, 1.0, 1.0], [1.0, 1.0, 1.0], [1.0, 1.0, 1.0]], "helpPos": [0.0, 1.0, 0.0]},
 {"id": 4, "time": 10, "playerPos": [0.0, -0.6], "npcs": [9999, 2001],
  "npcPositions": [[0.0, 1.0, 0.0], [1.5, 2.0, 0.0]], "npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0]],
  "npcSclaes": [[1.0, 1.0, 1.0], [1.0, 1.0, 1.0]], "helpPos": [0.0, 1.0, 0.0]},
 {"id": 5, "time": 10, "playerPos": [1.0, -0.6], "npcs": [5001, 2003],
  "npcPositions": [[0.0, -1.05, 0.0], [-1.0, 0.0, 0.0]], "npcRotations": [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0]],
  "npcSclaes": [[1.0, 1.0, 1.0], [1.0, 1.0, 1.0]], "helpPos": [0.0, 1.0, 0.0]},
 {"id": 6, "time": 20, "reward": 25, "playerPos": [0.0, -0.6], "npcs": [5001],
  "npcPositions": [[0.0, -1.05, 0.0]], "npcRotations": [[0.0, 0.0, 0.0]], "npcSclaes": [[1.0, 1.0, 1.0]], "helpPos": [0.0, 1.0, 0.0]}
])";

// Derive from this for tests that need the running game, and override StartScene to begin with
// screens open. GoogleTest makes a new object for each test, so the members start empty and SetUp
// fills them; an override of SetUp has to call this one before it uses the engine.
class PlayFixture : public ::testing::Test {
protected:
    // The process-wide state goes first, before any object of the new engine can see what an
    // earlier test left. The folder is emptied before it is filled, so files of a run that broke
    // off cannot leak in. A failed assertion in here ends SetUp, and GoogleTest then skips the
    // test body but still calls TearDown.
    void SetUp() override {
        Globals::ResetForTests();
        ChildMonsterPools::Instance().Clear();
        m_dir = std::filesystem::temp_directory_path() / "inkguard-play-tests" / TestName();
        std::filesystem::remove_all(m_dir);
        for (const auto& [path, text] : PlayTemplates()) Write("Resources/" + path, text);
        // The real screens, for the tests that start with them.
        std::filesystem::create_directories(m_dir / "Resources/Prefabs/UI");
        // The start scenes with views name these templates, so a view added to one of them must be
        // added to this list. copy_file makes no folders and throws when the target exists, which
        // is why the folder is created first and why the emptied test folder matters.
        for (const char* view : {"GameView.json", "NoticeView.json", "GameStartView.json",
                                 "LevelMapView.json", "WardrobeView.json", "FinaleView.json"})
            std::filesystem::copy_file(
                std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/Prefabs/UI" / view,
                m_dir / "Resources/Prefabs/UI" / view);

        // All the systems and loaders below are in place before the first scene loads, as the
        // scene's objects may ask for them as soon as they wake.
        m_engine = std::make_unique<engine::Engine>();
        engine::Engine& e = *m_engine;
        e.EmplaceSystem<engine::Screen>();
        auto& resources = e.EmplaceSystem<engine::Resources>(m_dir);
        engine::Texture::RegisterLoader(resources);
        engine::RegisterAudioClipLoader(resources);
        // Kept inside the test's folder, so saved progress neither reaches the next test nor
        // touches the player's own data.
        m_prefs = &e.EmplaceSystem<engine::Preferences>(m_dir / "data");
        // Scene and template texts name components by type string, such as "GameModeBase", so the
        // names have to be registered before anything is loaded.
        RegisterGameComponents(e.EmplaceSystem<engine::ComponentRegistry>());
        engine::InstallSceneLoader(e);
        m_input = &e.EmplaceSystem<engine::Input>();
        m_physics = &e.EmplaceSystem<engine::PhysicsWorld>();
        e.EmplaceSystem<engine::TweenSystem>();
        e.EmplaceSystem<engine::AudioSystem>(engine::AudioBackendKind::Silent);
        auto& ui = e.EmplaceSystem<engine::UiSystem>();
        engine::Input* input = m_input;
        // The interface reads the same pointer as the game, so one injected press reaches both.
        // The lambda holds the system's own pointer and not the fixture, and both systems live in
        // the same engine.
        ui.SetPointerSource([input] {
            return engine::PointerState{input->GetPointerDown(), input->GetPointer(), input->GetPointerUp(),
                                        input->GetPointerPosition()};
        });
        // StartScene is virtual and is asked here, not in a constructor, where an override would
        // not yet be in effect.
        ASSERT_TRUE(e.GetSceneManager().LoadSceneNow(StartScene()));
        ASSERT_TRUE(Globals::Instance().IsInitialised());
        // After the scene, so that these tables replace whatever the shell published while
        // starting.
        PublishTables(kTestRoles, kTestLevels);
    }

    // The engine goes first, while the globals, tables and pools are still there for objects being
    // destroyed. The pointers to its systems dangle from that line on, so an override that needs
    // them must do its work before calling this one.
    void TearDown() override {
        m_engine.reset();
        Globals::ResetForTests();
        ConfigMng::Clear();
        ChildMonsterPools::Instance().Clear();
        std::error_code ignored;
        // The error code keeps a folder that cannot be removed from failing a finished test; the
        // next SetUp of the same test removes it again.
        std::filesystem::remove_all(m_dir, ignored);
    }

    // The start scene: without the in-level screen unless a fixture asks for it.
    virtual const char* StartScene() const { return "PlayStart"; }

    // Suite and test joined by a dot, so tests run side by side in separate processes do not share
    // a folder. Names of parameterised tests contain slashes and simply become nested folders.
    // Works only while a test is running, as there is no current test otherwise.
    static std::string TestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "." + info->name();
    }

    // The path is relative to the test's folder, so a template needs "Resources/" in front. An
    // existing file is replaced, which lets a test change a template before it is first loaded.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = m_dir / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read right after it.
        std::ofstream(file) << text;
    }

    // Replaces the published tables (the shell's own loader finds none in this folder).
    static void PublishTables(const char* roles, const char* levels) {
        // Starts from an empty registry and hands it over whole, so both texts are needed each
        // time: a test with levels of its own passes kTestRoles along with them.
        ConfigRegistry registry;
        registry[ConfigTypeEnum::Role] = ConfigMng::Parse<RoleConfig>(roles);
        registry[ConfigTypeEnum::Level] = ConfigMng::Parse<LevelConfig>(levels);
        ConfigMng::Init(std::move(registry));
    }
    // Looks in the tables published at the time of the call, so after a second PublishTables it
    // finds the new rows.
    static const RoleConfig* Role(int id) {
        return ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, id);
    }

    void Frames(int count) {
        // Run adds a half before cutting to a whole number, as a quotient of floats may fall just
        // short of the frame count meant. Run(1.0f) gives 50.5 and so 50 frames; Run(0.005f) gives
        // 0.75 and so none.
        for (int i = 0; i < count; ++i) m_engine->Frame(kStep);
    }
    // Frames until `seconds` of frame time have passed.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    static Globals& G() { return Globals::Instance(); }
    // Assigns the state directly, to put a test in the middle of a round without playing up to it.
    void SetState(Globals::GameType state) { Globals::Instance().CurGameType = state; }
    Globals::GameType State() const { return Globals::Instance().CurGameType; }

    // Pointer events at world points, delivered at the start of the next frame.
    glm::vec2 Screen(glm::vec2 world) const { return m_input->WorldToScreen(world); }
    // Only queues the event; step at least one frame before checking its effect. The world point
    // is turned into a screen point at this call, so a camera that moves later does not change it.
    void Press(glm::vec2 world) { m_input->Inject({engine::PointerEventType::Down, Screen(world)}); }
    void Move(glm::vec2 world) { m_input->Inject({engine::PointerEventType::Move, Screen(world)}); }
    void Release(glm::vec2 world) { m_input->Inject({engine::PointerEventType::Up, Screen(world)}); }
    // A stroke through the points, one point a frame, released at the last one.
    void Stroke(const std::vector<glm::vec2>& points) {
        // Needs at least one point. Each event gets a frame of its own, so the game sees every
        // point and never a press and release together. Three points take four frames: the press,
        // two moves and the release; a single point takes two.
        Press(points.front());
        Frames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            Move(points[i]);
            Frames(1);
        }
        // Released where the last move ended, so the release adds no new point to the line.
        Release(points.back());
        Frames(1);
    }

    // Records every GameOverEvent as (anim, flag).
    struct Deaths {
        // In order of arrival and with repeats kept, so a round that ends twice shows as two
        // entries.
        std::vector<std::pair<int32_t, int32_t>> seen;
        void On(Msg& msg) { seen.emplace_back(msg.GetParam<int32_t>(0), msg.GetParam<int32_t>(1)); }
    };
    // Events sent before this call are not recorded, so call it before the frames that may end the
    // round. The handler writes through this fixture and must not be called once the fixture is
    // gone.
    void WatchDeaths() {
        MsgMng::AddListener(MsgTypeEnum::GameOverEvent,
                            MsgHandler::FromCallable([this](Msg& msg) { m_deaths.On(msg); }, nullptr));
    }

    // Declared first, so it is made before the other members and destroyed after them: it is there
    // from before SetUp until after TearDown.
    engine::LogCapture m_log;
    std::filesystem::path m_dir;
    std::unique_ptr<engine::Engine> m_engine;
    // These three point into m_engine, which owns the systems; they are null before SetUp.
    engine::Preferences* m_prefs = nullptr;
    engine::Input* m_input = nullptr;
    engine::PhysicsWorld* m_physics = nullptr;
    Deaths m_deaths;
};

}  // namespace game::test
