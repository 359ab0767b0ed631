// What gunners and axemen share: a monster that lands on them kills them when its role carries a
// hit effect for other monsters, shown unless it is "null", with a bang for a bomb and the
// monster gone when its role says so; a monster without that effect leaves them be.

#include <gtest/gtest.h>

#include "WalkerFixture.h"
#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/ShooterMonster.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::test {
namespace {

// One falling monster and what it must do to the walker below it.
struct HitRow {
    const char* name;
    bool axeman;
    const char* npcHitEffect;
    const char* rename;  // "" keeps the log's own name
    bool destruction;
    bool dies;
    bool effectShown;
    bool bang;
};

void PrintTo(const HitRow& row, std::ostream* os) {
    *os << row.name;
}

// An effect of "null" still kills but shows nothing, while an empty one does not kill at all. The
// first harmless row also sets destruction, to show that the flag has no effect unless the walker
// dies.
const HitRow kHitRows[] = {
    {"ShooterUnderASplinteringLog", false, "Prefabs/Particles/swtx1", "", false, true, true, false},
    {"AxemanUnderASplinteringLog", true, "Prefabs/Particles/swtx1", "", false, true, true, false},
    {"ShooterUnderASilentHit", false, "null", "", false, true, false, false},
    {"AxemanUnderABombThatGoes", true, "null", "zhadan(Clone)", true, true, false, true},
    {"ShooterUnderAHarmlessLog", false, "", "", true, false, false, false},
    {"AxemanUnderAHarmlessLog", true, "", "", false, false, false, false},
};

class FallingMonsterHit : public WalkerFixture, public ::testing::WithParamInterface<HitRow> {};

TEST_P(FallingMonsterHit, KillsTheWalkerOnlyWithAHitEffect) {
    const HitRow& row = GetParam();
    const std::string falling = std::string(R"("resource": "Prefabs/NPC/mutou_log", "gongNeng": 0,
        "haveRigidbody2D": 1, "npcHitEffect": ")") +
                                row.npcHitEffect + R"(", "destruction": )" +
                                (row.destruction ? "true" : "false");
    // The first time in both lists is 5 s and play lasts only 1 s, so the walker does nothing but
    // wait, and its own course cannot end it or change its state.
    UseRoles(row.axeman ? R"("resource": "Prefabs/NPC/M_Axeman", "gongNeng": 2, "haveRigidbody2D": 4,
                             "nextAnimatorName": "stand|stand", "times": [5.0, 5.0], "attackDis": 0.5)"
                        : R"("resource": "Prefabs/NPC/M_Shooter", "gongNeng": 1, "haveRigidbody2D": 4,
                             "bullteId": 3100, "times": [5.0])",
             falling);
    StandHero(2.0f);
    // The two branches have different types, so both are cast to the shared base to give the
    // conditional a common one.
    WalkerMonster& walker = row.axeman ? static_cast<WalkerMonster&>(Place<AxemanMonster>(-1.0f))
                                       : static_cast<WalkerMonster&>(Place<ShooterMonster>(-1.0f));
    // Spawned at the same x as the walker and 1.1 above it, so it drops straight onto it once play
    // starts.
    Monster& log = SpawnMonster(kOtherRole, {-1.0f, 0.0f, 0.0f});
    // The name has to be in place before the hit, because it is what makes this monster count as a
    // bomb. The role is the same as for a plain log.
    if (*row.rename) log.GetGameObject().SetName(row.rename);
    Frames(1);
    glm::vec3 at(0.0f);
    bool bang = false;
    Play(walker, 1.0f, [&](float) {
        // A zero vector means not recorded yet, which is unambiguous because the walker stands
        // near y = -1.1. Only the position in the first frame of its death is kept.
        if (walker.IsDie && at == glm::vec3(0.0f)) at = walker.GetTransform().GetPosition();
        // Checked in every frame, because the clip may have finished playing by the end of the
        // second.
        for (const std::string& s : SoundsPlaying()) bang = bang || s == "boom";
    });
    EXPECT_EQ(walker.IsDie, row.dies);
    EXPECT_EQ(walker.m_isEnd, row.dies);
    EXPECT_EQ(walker.Rig2D->IsSimulated(), !row.dies) << "a dead walker freezes where it is";
    EXPECT_EQ(StateOf(walker) == "die", row.dies);
    const auto splinters = EffectsAt("Prefabs/Particles/swtx1");
    // The count must match before the first effect's position is read, and it also rules out a
    // second effect from a repeated contact.
    ASSERT_EQ(splinters.size(), row.effectShown ? 1u : 0u);
    if (row.effectShown) {
        // The effect belongs 0.2 above the spot where the walker died.
        EXPECT_LT(glm::length(splinters[0] - (at + glm::vec3(0.0f, 0.2f, 0.0f))), 0.02f);
    }
    EXPECT_EQ(bang, row.bang);
    EXPECT_EQ(log.GetGameObject().ActiveSelf(), !(row.dies && row.destruction));
}

INSTANTIATE_TEST_SUITE_P(Hits, FallingMonsterHit, ::testing::ValuesIn(kHitRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
