// The walker's crouch before its strike, for every kind of walker that strikes, from the game's
// own templates and roles: it starts at least LungeTelegraph::kLead before the strike, it shows
// on the drawn figure, and the strike's moment and the body's path are the same as without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WalkerFixture.h"
#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/LungeTelegraph.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::test {
namespace {

// The role's row in the game's own Role table, as the members of a test role.
std::string BundledRole(int id) {
    std::ifstream in(std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/ConfigJson/Role.json");
    const std::string head = "{\"id\": " + std::to_string(id) + ", ";
    for (std::string line; std::getline(in, line);)
        if (const size_t at = line.find(head); at != std::string::npos)
            return line.substr(at + head.size(), line.find_last_of('}') - at - head.size());
    ADD_FAILURE() << "no role " << id << " in the bundled Role table";
    return "";
}

struct Frame {
    glm::vec2 position;
    glm::vec2 velocity;
    bool struck;
    bool crouching;
    float drawnHeight;  // the drawn body's local y scale
};

struct LungeRow {
    const char* kind;
    int role;
    float walkerX;
    float heroX;
};

std::ostream& operator<<(std::ostream& os, const LungeRow& row) {
    return os << row.kind;
}

const LungeRow kLungeRows[] = {
    {"axeman", 2110, 0.0f, -2.1f},
    {"long_reach_axeman", 2116, 0.0f, -2.1f},
    {"ledge_axeman", 2118, -1.0f, 2.1f},
    {"masked_axeman", 2111, 2.0f, -0.1f},
    {"hopping_zombie", 2112, -0.5f, 2.1f},
    {"boomerang_walker", 2113, 0.0f, -1.1f},
    {"wolf", 2114, 1.5f, -2.1f},
    {"lunging_wolf", 2122, -1.5f, 2.1f},
    {"car", 2115, 2.0f, -2.1f},
    {"idling_car", 2130, -2.0f, 2.1f},
    // In reach when its walk begins: it strikes in the walk's first step, foreseen while it stands.
    {"wolf_in_reach_at_the_walk", 2114, 0.0f, -0.6f},
    {"axeman_close_to_reach_at_the_walk", 2110, 0.0f, 1.0f},
};

class LungeTelegraphTest : public WalkerFixture, public ::testing::WithParamInterface<LungeRow> {
protected:
    // Plays the row for `seconds` on a fresh field, with or without the crouch.
    std::vector<Frame> PlayRow(bool withCrouch, float seconds) {
        TearDown();
        SetUp();
        const LungeRow& row = GetParam();
        UseRoles(BundledRole(row.role));
        StandHero(row.heroX);
        AxemanMonster& walker = Place<AxemanMonster>(row.walkerX);
        auto* crouch = walker.GetGameObject().GetComponent<LungeTelegraph>();
        EXPECT_NE(crouch, nullptr) << "every striking walker gathers itself";
        if (crouch && !withCrouch) {
            m_engine->Destroy(*crouch);
            Frames(1);
            EXPECT_EQ(walker.GetGameObject().GetComponent<LungeTelegraph>(), nullptr);
        }
        engine::Transform* body = walker.GetTransform().Find("body");
        EXPECT_NE(body, nullptr);
        SetState(Globals::GameType::GameIng);
        std::vector<Frame> frames;
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            Frames(1);
            const engine::Rigidbody2D& rb = *walker.Rig2D.Get();
            crouch = walker.GetGameObject().GetComponent<LungeTelegraph>();
            frames.push_back({rb.GetPosition(), rb.GetVelocity(), walker.m_struck,
                              crouch && crouch->IsCrouching(), body ? body->GetLocalScale().y : 0.0f});
        }
        return frames;
    }
};

int StrikeFrame(const std::vector<Frame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].struck) return static_cast<int>(i);
    return -1;
}

TEST_P(LungeTelegraphTest, CrouchesAtLeastTheLeadBeforeTheStrikeWhichKeepsItsMomentAndPath) {
    const std::vector<Frame> plain = PlayRow(false, 9.0f);
    const std::vector<Frame> shown = PlayRow(true, 9.0f);
    const int strike = StrikeFrame(shown);
    ASSERT_GE(strike, 0) << "the walker strikes";
    EXPECT_EQ(StrikeFrame(plain), strike) << "the crouch moves no strike";
    ASSERT_EQ(plain.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].position, plain[i].position) << "frame " << i;
        ASSERT_EQ(shown[i].velocity, plain[i].velocity) << "frame " << i;
    }
    // The crouch that leads into the strike, unbroken up to it.
    int from = strike;
    while (from > 0 && shown[from - 1].crouching) --from;
    ASSERT_LT(from, strike) << "no crouch before the strike";
    const float lead = (strike - from) * kStep;
    EXPECT_GE(lead, LungeTelegraph::kLead) << "crouched only " << lead << " s before the strike";
    EXPECT_LE(lead, 1.5f) << "a crouch this early reads as no warning of a strike";
    // It shows on the drawn figure from early in the lead to the strike.
    const int shows = strike - static_cast<int>((LungeTelegraph::kLead - 0.1f) / kStep);
    for (int i = shows; i < strike; ++i)
        EXPECT_LT(shown[i].drawnHeight, 0.85f * plain[i].drawnHeight) << "frame " << i << " is not crouched";
    // Springs and settles back to the figure as the animator poses it.
    EXPECT_EQ(shown.back().drawnHeight, plain.back().drawnHeight);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LungeTelegraphTest, ::testing::ValuesIn(kLungeRows),
                         [](const auto& info) { return std::string(info.param.kind); });

class LungeHeldUp : public WalkerFixture {};

// The growl as a crouch begins: heard once, from the frame it starts; silent with the switch off.
TEST_F(LungeHeldUp, ACrouchIsHeardOnceAsItBeginsAndNotWithTheSoundOff) {
    for (const bool soundOn : {true, false}) {
        TearDown();
        SetUp();
        UseRoles(BundledRole(2114));
        StandHero(-2.1f);
        AxemanMonster& wolf = Place<AxemanMonster>(1.5f);
        auto* crouch = wolf.GetGameObject().GetComponent<LungeTelegraph>();
        ASSERT_NE(crouch, nullptr);
        if (!soundOn) G().audioManager()->efVolume(0.0f);
        int growls = 0;
        bool growling = false, crouchedAtFirst = false;
        Play(wolf, 6.0f, [&](float) {
            const auto playing = SoundsPlaying();
            const bool now = std::find(playing.begin(), playing.end(), "gather") != playing.end();
            if (now && !growling && ++growls == 1) crouchedAtFirst = crouch->IsCrouching();
            growling = now;
        });
        ASSERT_TRUE(wolf.m_struck);
        EXPECT_EQ(growls, soundOn ? 1 : 0) << (soundOn ? "once, not every frame" : "the switch mutes it");
        EXPECT_EQ(crouchedAtFirst, soundOn) << "heard from the crouch's first frame";
    }
}

// The crouch is a forecast: a line that stops the walk short of its reach, met in the last
// moments, lets the wolf stand up again, and nothing strikes.
TEST_F(LungeHeldUp, AWalkALineStopsShortOfItsReachLetsTheCrouchGo) {
    UseRoles(BundledRole(2114));
    StandHero(-2.1f);
    Box("Line", 0, {-0.9f, -1.0f}, {0.1f, 0.8f});
    AxemanMonster& wolf = Place<AxemanMonster>(1.5f);
    auto* crouch = wolf.GetGameObject().GetComponent<LungeTelegraph>();
    ASSERT_NE(crouch, nullptr);
    engine::Transform* body = wolf.GetTransform().Find("body");
    ASSERT_NE(body, nullptr);
    bool crouched = false;
    Play(wolf, 5.0f, [&](float) { crouched |= crouch->Crouch() == 1.0f; });
    EXPECT_TRUE(crouched) << "it came on fast enough to gather itself";
    EXPECT_FALSE(wolf.m_struck);
    EXPECT_LT(wolf.GetTransform().GetPosition().x, -0.4f) << "pushing against the line";
    EXPECT_FALSE(crouch->IsCrouching());
    EXPECT_EQ(crouch->Crouch(), 0.0f);
    // The walk poses the body's place and legs, never its size: back to exactly its own.
    EXPECT_EQ(body->GetLocalScale(), glm::vec3(1.0f)) << "upright again";
    EXPECT_EQ(body->GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace game::test
