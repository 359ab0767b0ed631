// Building the play field from the level's record: which level and hero, the characters with
// their behaviour components, balloons, swarm courses, the teaching figure, the hint, and a
// set-up that replaces the previous one completely.

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/FlyMonster.h"
#include "actors/monsters/FollowEffectMonster.h"
#include "actors/monsters/QiQiuMonster.h"
#include "actors/monsters/ShooterMonster.h"
#include "actors/monsters/SpringMonster.h"
#include "actors/monsters/WallForceMonster.h"
#include "actors/monsters/WindMonster.h"
#include "actors/monsters/YunMonster.h"
#include "engine/input/ReplaySource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "shell/NoticeView.h"

namespace game::test {
namespace {

using LevelSetUp = LevelFixture;

TEST_F(LevelSetUp, FirstStartWithEmptyPreferencesPlaysLevelOneWithTheDefaultHero) {
    LoadField();
    EXPECT_EQ(Mode()->m_level, 1);
    EXPECT_EQ(Mode()->m_heroId, 1001);
    EXPECT_EQ(Mode()->m_allkia, kTestLevelCount);
    EXPECT_EQ(G().Gold, 0);
    // The fallback of -1 tells a written value from a missing key, so this proves that the set-up
    // stored its defaults and did not merely play with them.
    EXPECT_EQ(m_prefs->GetInt("SV_Level", -1), 1);
    EXPECT_EQ(m_prefs->GetInt("SV_heroId", -1), 1001);
    ASSERT_NE(CurrentHero(), nullptr);
    EXPECT_EQ(CurrentHero()->GetName(), "hero(Clone)");
    EXPECT_EQ(CurrentHero()->GetTransform().GetPosition(), glm::vec3(0.0f, -0.6f, 0.0f));
    EXPECT_EQ(CurrentHero()->GetTransform().GetParent(), nullptr) << "the hero is not part of the terrain";
    EXPECT_EQ(State(), Globals::GameType::GameReday);
}

TEST_F(LevelSetUp, StoredGoldIsLoaded) {
    // Preferences have to be set before LoadField, whose one frame already runs the set-up that
    // reads them.
    m_prefs->SetInt("SV_Gold", 250);
    LoadField();
    EXPECT_EQ(G().Gold, 250);
}

// The cases stand on both sides of the legal range 1..kTestLevelCount: 0, a negative number and
// one past the end fall back, while 3 and the last level itself are kept.
TEST_F(LevelSetUp, AStoredLevelOutsideTheTableFallsBackToLevelOne) {
    struct Case {
        int stored;
        int played;
        int written;
    };
    for (const Case c : {Case{0, 1, 1}, Case{-3, 1, 1}, Case{kTestLevelCount + 1, 1, 1}, Case{3, 3, 3},
                         Case{kTestLevelCount, kTestLevelCount, kTestLevelCount}}) {
        m_prefs->SetInt("SV_Level", c.stored);
        // On the first pass no GameMode object exists yet, so the scene is loaded. Later passes
        // read the preferences again on the same field.
        Mode() ? Mode()->InitGameInfo() : LoadField();
        EXPECT_EQ(Mode()->m_level, c.played) << "stored " << c.stored;
        // The fallback is also written back, so an illegal number does not stay in the
        // preferences.
        EXPECT_EQ(m_prefs->GetInt("SV_Level"), c.written) << "stored " << c.stored;
        EXPECT_EQ(Mode()->m_levelcfg->Id(), c.played);
    }
}

// Here the key exists and holds 0, unlike on a first start, so the set-up has to judge the value
// and not just supply a default for a missing key.
TEST_F(LevelSetUp, AStoredHeroIdOfZeroIsReplacedByTheDefaultHero) {
    m_prefs->SetInt("SV_heroId", 0);
    LoadField();
    EXPECT_EQ(m_prefs->GetInt("SV_heroId"), 1001);
    EXPECT_EQ(Mode()->role->Id(), 1001);
    EXPECT_NE(CurrentHero(), nullptr);
}

TEST_F(LevelSetUp, CharactersArePlacedUnderTheTerrainWithTheirRecord) {
    LoadField();
    const auto monsters = Monsters();
    // The list keeps the order of the level's NPCs, with the teaching figure at the end; the
    // checks below rely on these positions.
    ASSERT_EQ(monsters.size(), 3u) << "ground, log and the teaching figure";
    EXPECT_EQ(monsters[0]->roleConfig->Id(), 5001);
    Monster* log = monsters[1];
    EXPECT_EQ(log->roleConfig->Id(), 2001);
    EXPECT_EQ(log->GetName(), "mutou_log(Clone)");
    EXPECT_EQ(log->GetTransform().GetParent(), &Terrain());
    const glm::vec3 pos = log->GetTransform().GetPosition();
    EXPECT_NEAR(pos.x, 0.0f, 1e-5f);
    EXPECT_NEAR(pos.y, 0.4f, 1e-5f);
    EXPECT_NEAR(log->GetTransform().GetEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_EQ(log->GetComponent<engine::Rigidbody2D>(), nullptr) << "no body before play";
}

TEST_F(LevelSetUp, EachGongNengGetsItsBehaviourComponent) {
    // Published before the field is loaded, because the set-up builds from whatever tables are
    // there at that time. Positions, rotations and scales run parallel to the npcs list, so each
    // has eleven entries, and m[i] below is the NPC at place i.
    PublishTables(kTestRoles, R"([{"id": 1, "time": 10, "playerPos": [0.0, 0.0],
        "npcs": [2100, 2101, 2103, 2107, 2108, 2109, 2110, 2111, 2112, 2001, 2003],
        "npcPositions": [[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0]],
        "npcRotations": [[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0]],
        "npcSclaes": [[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0],[1.0,1.0,1.0]],
        "helpPos": [0.0, 0.0, 0.0]}])");
    LoadField();
    const auto m = Monsters();
    ASSERT_EQ(m.size(), 11u);
    EXPECT_NE(dynamic_cast<ShooterMonster*>(m[0]), nullptr);
    EXPECT_NE(dynamic_cast<AxemanMonster*>(m[1]), nullptr);
    EXPECT_NE(dynamic_cast<YunMonster*>(m[2]), nullptr);
    EXPECT_NE(dynamic_cast<WindMonster*>(m[3]), nullptr);
    EXPECT_NE(dynamic_cast<FlyMonster*>(m[4]), nullptr);
    // An ASSERT, unlike its neighbours, because the next line follows the cast pointer.
    ASSERT_NE(dynamic_cast<SpringMonster*>(m[5]), nullptr);
    EXPECT_EQ(dynamic_cast<SpringMonster*>(m[5])->Id, 5) << "a spring is addressed by its NPC index";
    EXPECT_NE(dynamic_cast<QiQiuMonster*>(m[6]), nullptr);
    EXPECT_NE(dynamic_cast<WallForceMonster*>(m[7]), nullptr);
    EXPECT_NE(dynamic_cast<FollowEffectMonster*>(m[8]), nullptr);
    // A dynamic_cast to Monster would succeed for every subclass too. Comparing typeid of the
    // object itself proves that it is exactly a Monster.
    EXPECT_EQ(typeid(*m[9]), typeid(Monster));
    EXPECT_EQ(typeid(*m[10]), typeid(Monster)) << "the cannon is a plain monster";
}

TEST_F(LevelSetUp, SwarmsTakeTheCoursesInOrder) {
    m_prefs->SetInt("SV_Level", 2);
    LoadField();
    const auto m = Monsters();
    ASSERT_EQ(m.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* fly = dynamic_cast<FlyMonster*>(m[static_cast<size_t>(i)]);
        ASSERT_NE(fly, nullptr);
        ASSERT_NE(fly->flyRotationsTime, nullptr);
        // The first number of each course serves as its mark: swarm 0 must hold the course
        // starting with 1, swarm 1 the one with 2, and swarm 2 the one with 3.
        EXPECT_FLOAT_EQ((*fly->flyRotationsTime)[0][0], static_cast<float>(i + 1)) << "swarm " << i;
    }
}

TEST_F(LevelSetUp, ABalloonCarriesTheNpcItNamesWhichStaysPassive) {
    m_prefs->SetInt("SV_Level", 3);
    LoadField();
    const auto m = Monsters();
    ASSERT_EQ(m.size(), 3u);
    auto* balloon = dynamic_cast<QiQiuMonster*>(m[0]);
    ASSERT_NE(balloon, nullptr);
    // The balloon at place 0 carries the NPC at place 2 and not its neighbour at place 1, so
    // simply taking the next NPC would fail here.
    EXPECT_EQ(balloon->BangDingObjMonster.Get(), m[2]);
    EXPECT_TRUE(m[2]->IsQiQiu);
    EXPECT_FALSE(m[1]->IsQiQiu);
    // Play is switched on without a stroke. From this state on an ordinary monster gets its body,
    // so the missing body below is due to the balloon and not to the level still waiting.
    SetState(Globals::GameType::GameIng);
    Frames(5);
    EXPECT_EQ(m[2]->GetComponent<engine::Rigidbody2D>(), nullptr) << "a carried monster gets no body";
    // Exactly zero after five frames of play: the carried monster's own running time has not
    // started.
    EXPECT_EQ(m[2]->m_runTime, 0.0f);
}

TEST_F(LevelSetUp, TheTeachingFigureStandsAtItsPlaceOnlyWhereTheLevelHasOne) {
    LoadField();
    // The figure is added after the level's NPCs, so it is the last entry.
    Monster* teacher = Monsters().back();
    EXPECT_EQ(teacher->roleConfig->Id(), 4001);
    EXPECT_EQ(typeid(*teacher), typeid(Monster));
    EXPECT_EQ(teacher->GetTransform().GetPosition(), glm::vec3(0.5f, 1.0f, -0.2f));
    EXPECT_EQ(teacher->GetTransform().GetParent(), &Terrain());

    m_prefs->SetInt("SV_Level", 2);
    // No record is handed over, so the level has to come from the preference just stored. Staying
    // on level 1 would bring the figure back and fail the loop below.
    Mode()->reStartAction(nullptr);
    for (Monster* m : Monsters()) EXPECT_NE(m->roleConfig->Id(), 4001);
}

TEST_F(LevelSetUp, TheDrawingHintIsPlacedShownAndHiddenWhenDrawingBegins) {
    LoadField();
    engine::GameObject* hint = m_engine->Find("HelpPre");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ActiveSelf());
    // The record's helpPos gives x, y and the turn in degrees, so the depth of -0.1 is not part of
    // it.
    EXPECT_EQ(hint->GetTransform().GetPosition(), glm::vec3(0.2f, 1.2f, -0.1f));
    EXPECT_NEAR(hint->GetTransform().GetEulerAngles().z, 30.0f, 1e-3f);
    // No frame runs between the message and the check, so the hint has to be hidden while the
    // message is being dispatched.
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(LevelSetUp, AMissingRoleIsLoggedAndSkipped) {
    m_prefs->SetInt("SV_Level", 4);
    LoadField();
    EXPECT_TRUE(m_log.Contains("role表不存在该ID 9999"));
    const auto m = Monsters();
    // The unknown role leaves no empty place in the list: the one entry is the NPC whose role
    // exists.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->roleConfig->Id(), 2001);
}

TEST_F(LevelSetUp, ThreeSetUpsInARowLeaveOneLevelsCharacters) {
    LoadField();
    // The three restarts follow each other with no frame between them, so each must clear away
    // what the one before has just built.
    for (int i = 0; i < 3; ++i) Mode()->reStartAction(Mode()->m_levelcfg);
    // One frame passes before counting, so that a removal put off to the end of a frame is not
    // mistaken for a leftover.
    Frames(1);
    EXPECT_EQ(Terrain().GetChildCount(), 3u);
    const auto m = Monsters();
    ASSERT_EQ(m.size(), 3u);
    for (Monster* monster : m) {
        // A list entry whose object was destroyed would come back from its reference as null, so
        // this catches entries kept from an earlier set-up.
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->GetTransform().GetParent(), &Terrain());
    }
    size_t heroes = 0;
    // Heroes are counted among the root objects because the hero does not stand under the terrain,
    // and the child count above would miss a second one.
    for (engine::GameObject* root : m_engine->GetRootObjects()) heroes += root->GetComponent<Hero>() ? 1 : 0;
    EXPECT_EQ(heroes, 1u);
}

TEST_F(LevelSetUp, ResetRemovesWhatMonstersSpawnedButPoolsTheCloudsDrops) {
    // The cloud (2103) is listed first and the gunner (2100) second, so m[0] owns the drop and
    // m[1] the shot below.
    PublishTables(kTestRoles, R"([{"id": 1, "time": 10, "playerPos": [0.0, 0.0], "npcs": [2103, 2100],
        "npcPositions": [[0.0,0.0,0.0],[1.0,0.0,0.0]], "npcRotations": [[0.0,0.0,0.0],[0.0,0.0,0.0]], "npcSclaes": [[1.0,1.0,1.0],[1.0,1.0,1.0]],
        "helpPos": [0.0, 0.0, 0.0]}])");
    LoadField();
    auto m = Monsters();
    engine::GameObject& drop = m_engine->CreateGameObject("2005");
    engine::GameObject& shot = m_engine->CreateGameObject("3002");
    // The spawned objects are entered in the owners' lists by hand, which spares the test from
    // waiting for a real shot or rain.
    m[0]->ChildObjList.emplace({engine::Ref<engine::GameObject>(&drop)});
    m[1]->ChildObjList.emplace({engine::Ref<engine::GameObject>(&shot)});
    // References are used because they turn empty when their object is destroyed. The raw
    // pointers, and those in m, must not be followed after the restart.
    const engine::Ref<engine::GameObject> dropRef(&drop), shotRef(&shot);
    Mode()->reStartAction(Mode()->m_levelcfg);
    Frames(1);
    EXPECT_FALSE(shotRef) << "a gunner's projectile goes with it";
    ASSERT_TRUE(dropRef) << "a rain drop is kept for the next cloud";
    EXPECT_FALSE(dropRef->ActiveSelf());
    // The pool is asked under the drop's object name; one entry means it was put back once.
    EXPECT_EQ(ChildMonsterPools::Instance().Count("2005"), 1u);
}

TEST_F(LevelSetUp, TheReplayClockStartsAtEachSetUp) {
    std::vector<engine::ReplayEvent> events;
    engine::ReplayEvent down;
    down.time = 0.5;
    down.type = engine::PointerEventType::Down;
    down.world = {-1.5f, 3.0f};
    events.push_back(down);
    // The source is added before the field exists, so its clock would be 0.3 s ahead if the set-up
    // did not start it anew.
    m_input->AddSource(std::make_unique<engine::ReplaySource>(events));
    Run(0.3f);  // time passes before the game scene is up
    LoadField();
    // Both checks keep about 0.1 s away from the press at 0.5 s, at 0.4 s and 0.6 s after the
    // set-up, so the single frame run by LoadField does not matter.
    Run(0.4f);
    EXPECT_EQ(m_engine->Find("Lines")->GetTransform().GetChildCount(), 0u)
        << "0.7 s since start, 0.4 s since the set-up";
    Run(0.2f);
    EXPECT_EQ(m_engine->Find("Lines")->GetTransform().GetChildCount(), 1u)
        << "the press came 0.5 s after the set-up";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Without tables every stored level would look out of range. The set-up must judge nothing and
// write nothing: the progress waits, untouched, for a run whose data can be read.
struct MissingDataCase {
    const char* name;
    const char* roles;  // null: nothing is published
    // Read only when roles is set, so the row that publishes nothing leaves it null as well.
    const char* levels;
};

void PrintTo(const MissingDataCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelSetUpWithoutData : public LevelFixture, public ::testing::WithParamInterface<MissingDataCase> {
protected:
    // The shell in this scene has the notice view that the test looks up under UIRoot/UICanvas.
    const char* StartScene() const override { return "PlayStartWithNotice"; }
};

TEST_P(LevelSetUpWithoutData, LeavesTheSavedProgressAloneSetsNothingUpAndSaysSoOnScreen) {
    const MissingDataCase& c = GetParam();
    // Clears first and publishes afterwards, so that only the row's own tables remain; with null
    // roles there are none.
    ConfigMng::Clear();
    if (c.roles) PublishTables(c.roles, c.levels);
    // Values that a careless set-up would change: with an empty table level 3 would look out of
    // range and fall back to 1, and a hero id of 0 would normally become 1001.
    m_prefs->SetInt("SV_Level", 3);
    m_prefs->SetInt("SV_Gold", 120);
    m_prefs->SetInt("SV_heroId", 0);
    bool told = false;
    LoadField();
    // Subscribed after the first set-up has run, so the flag can catch only a later announcement.
    // That the first one was made is shown by the notice on screen.
    Mode()->gameDataMissing += engine::Delegate<void()>::FromCallable([&told] { told = true; }, nullptr);

    EXPECT_TRUE(Mode()->IsGameDataMissing());
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 3);
    EXPECT_EQ(m_prefs->GetInt("SV_Gold"), 120);
    EXPECT_EQ(m_prefs->GetInt("SV_heroId"), 0) << "not even the hero id is repaired";
    // The gold is still read into the game's state, so it shows the saved amount although no level
    // is set up.
    EXPECT_EQ(G().Gold, 120);
    EXPECT_EQ(CurrentHero(), nullptr);
    EXPECT_EQ(Mode()->m_levelcfg, nullptr);
    EXPECT_EQ(Terrain().GetChildCount(), 0u);
    EXPECT_TRUE(
        m_log.Contains("GameModeBase: the game data could not be read (the tables are missing or empty); "
                       "nothing is set up and the saved progress is left as it is"));

    auto* notice = m_engine->Find("UIRoot/UICanvas")
                       ->GetTransform()
                       .Find("NoticeView")
                       ->GetGameObject()
                       .GetComponent<NoticeView>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GetGameObject().ActiveSelf());
    EXPECT_EQ(notice->ShownTitle(), GameModeBase::kGameDataMissingTitle);
    EXPECT_EQ(notice->title->GetText(), GameModeBase::kGameDataMissingTitle);
    EXPECT_EQ(notice->message->GetText(), GameModeBase::kGameDataMissingMessage);

    // A restart asked for later (a stray message, a button) finds nothing to set up either, and
    // tells nobody twice.
    Mode()->reStartAction(nullptr);
    Frames(5);
    // The restart went through the same missing data, yet the event was not raised again.
    EXPECT_FALSE(told);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 3);
    EXPECT_EQ(CurrentHero(), nullptr);
    EXPECT_EQ(State(), Globals::GameType::Stop);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSetUpWithoutData,
                         ::testing::Values(MissingDataCase{"NothingPublished", nullptr, nullptr},
                                           MissingDataCase{"EmptyLevelTable", kTestRoles, "[]"},
                                           MissingDataCase{"EmptyRoleTable", "[]", kTestLevels}),
                         [](const ::testing::TestParamInfo<MissingDataCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game::test
