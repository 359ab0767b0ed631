// Level 9's walking gunner as the game builds it: the bundled tables, the real gunner template,
// the level's own placement. It must look where it walks, and at the hero once it stops.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelFixture.h"
#include "actors/monsters/ShooterMonster.h"
#include "config/RoleConfig.h"

namespace game::test {
namespace {

std::string BundledTable(const char* name) {
    std::ifstream in(std::string(INKGUARD_ASSETS_DIR) + "/Resources/ConfigJson/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BundledGunner : public LevelFixture {
protected:
    // +1 when the figure, as drawn, faces right (the template faces right unturned and unscaled).
    static float Facing(const engine::Transform& t) {
        return t.GetLocalToWorldMatrix()[0][0] > 0.0f ? 1.0f : -1.0f;
    }
};

TEST_F(BundledGunner, LevelNinesWalkingGunnerFacesWhereItWalksThenTheHero) {
    const std::string roles = BundledTable("Role.json");
    const std::string levels = BundledTable("Level.json");
    ASSERT_FALSE(roles.empty());
    PublishTables(roles.c_str(), levels.c_str());
    // The real characters and scenery in place of the fixture's stand-ins.
    for (const char* folder : {"NPC", "Scenery", "Bullet", "Particles"})
        std::filesystem::copy(
            std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/Prefabs" / folder,
            m_dir / "Resources/Prefabs" / folder,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    m_prefs->SetInt("SV_Level", 9);
    LoadField();
    ASSERT_EQ(Mode()->m_level, 9);
    ShooterMonster* gunner = nullptr;
    for (Monster* m : Monsters())
        if (auto* s = dynamic_cast<ShooterMonster*>(m); s && s->roleConfig->Times()->size() >= 3) gunner = s;
    ASSERT_NE(gunner, nullptr) << "level 9 has a walking gunner";
    // The falling threats would end the round before the walk does: only the gunner and the
    // scenery stay.
    for (Monster* m : Monsters())
        if (m != gunner && (m->roleConfig->HaveRigidbody2D() != 0 || m->roleConfig->GongNeng() != 0))
            m->GetGameObject().SetActive(false);
    const float times0 = (*gunner->roleConfig->Times())[0];
    const float times1 = (*gunner->roleConfig->Times())[1];
    const float heroSide =
        CurrentHero()->GetTransform().GetPosition().x > gunner->GetTransform().GetPosition().x ? 1.0f : -1.0f;

    SetState(Globals::GameType::GameIng);
    Run(times0 + 0.3f);
    ASSERT_TRUE(gunner->m_playRun) << "walking";
    const float walk = gunner->m_moveV3.x > 0.0f ? 1.0f : -1.0f;
    EXPECT_EQ(Facing(gunner->GetTransform()), walk) << "looks where it walks";
    const float before = gunner->GetTransform().GetPosition().x;
    Run(0.2f);
    EXPECT_EQ(gunner->GetTransform().GetPosition().x > before ? 1.0f : -1.0f, walk) << "and walks that way";
    Run(times1);
    ASSERT_TRUE(gunner->m_tepTwo) << "stopped; run " << gunner->m_runTime << " dead " << gunner->IsDie;
    EXPECT_EQ(Facing(gunner->GetTransform()), heroSide) << "then looks at the hero";
}

}  // namespace
}  // namespace game::test
