// What the whole Level table owes the player beyond each level winning and losing: every kind of
// character it places comes back in at least three levels (one to meet it, more to use what was
// learnt), every background is seen, and at set-up every level's stage lies inside the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/physics/Collider2D.h"

namespace game::test {
namespace {

using nlohmann::json;

// The world is shown 4.507 units wide (the camera's view of the design resolution).
constexpr float kHalfViewWidth = 4.507f / 2.0f;
constexpr size_t kLevelsPerRole = 3;

glm::vec3 Vec3(const json& a) {
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

// Roles a level places among its characters: not the heroes (ids 1xxx), the teaching figures
// (4xxx) or the projectiles other roles fire.
std::set<int> PlaceableRoles(const json& roles) {
    std::set<int> fired;
    for (const auto& role : roles)
        if (role.value("bullteId", 0) != 0) fired.insert(role["bullteId"].get<int>());
    std::set<int> out;
    for (const auto& role : roles) {
        const int id = role["id"].get<int>();
        const char first = std::to_string(id)[0];
        if (first != '1' && first != '4' && !fired.contains(id)) out.insert(id);
    }
    return out;
}

// The character a template shows: a variant's template is named after the character's with a
// suffix ("penquan_gao", a taller "penquan").
std::string CharacterOf(std::string figure, const std::set<std::string>& figures) {
    for (auto cut = figure.rfind('_'); cut != std::string::npos && cut > figure.rfind('/');
         cut = figure.rfind('_')) {
        if (!figures.contains(figure.substr(0, cut))) break;
        figure.resize(cut);
    }
    return figure;
}

// A character is its figure (the role's template): variants of one, such as a wolf with a
// longer reach or a taller sprayer, count together. Every role a level could place, scenery too,
// is placed somewhere.
TEST(LevelCurve, EveryCharacterAndHazardComesBackInThreeLevels) {
    const json levels = ReadTable("Level");
    const json roles = ReadTable("Role");
    std::map<int, std::set<int>> levelsOf;
    for (const auto& level : levels)
        for (const auto& id : level["npcs"]) levelsOf[id.get<int>()].insert(level["id"].get<int>());
    std::set<std::string> figures;
    for (int id : PlaceableRoles(roles))
        figures.insert((*FindRole(roles, id))["resource"].get<std::string>());
    std::map<std::string, std::set<int>> levelsOfFigure;
    std::map<int, std::set<int>> levelsOfKind;
    for (int id : PlaceableRoles(roles)) {
        const json* role = FindRole(roles, id);
        EXPECT_FALSE(levelsOf[id].empty())
            << "role " << id << " (" << role->value("name", "") << ") is in no level";
        const auto& where = levelsOf[id];
        const std::string figure = CharacterOf((*role)["resource"].get<std::string>(), figures);
        // Scenery sets a stage; it is no threat a player must learn to meet.
        if (!figure.starts_with("Prefabs/Scenery/"))
            levelsOfFigure[figure].insert(where.begin(), where.end());
        levelsOfKind[role->value("gongNeng", 0)].insert(where.begin(), where.end());
    }
    for (const auto& [figure, where] : levelsOfFigure)
        EXPECT_GE(where.size(), kLevelsPerRole) << figure << " is in " << where.size() << " level(s)";
    for (const auto& [kind, where] : levelsOfKind)
        EXPECT_GE(where.size(), kLevelsPerRole)
            << "behaviour kind " << kind << " is in " << where.size() << " level(s)";
}

TEST(LevelCurve, EveryBackgroundIsUsed) {
    std::set<std::string> used;
    for (const auto& level : ReadTable("Level")) used.insert(level["background"].get<std::string>());
    size_t seen = 0;
    for (const auto& file : std::filesystem::directory_iterator(kResourcesDir / "Sprites/Backgrounds")) {
        if (file.path().extension() != ".png") continue;
        ++seen;
        const std::string name = "Sprites/Backgrounds/" + file.path().stem().string();
        EXPECT_TRUE(used.contains(name)) << name << " is in no level";
    }
    EXPECT_GE(seen, 2u) << "the backgrounds folder was read";
}

std::vector<int> LevelIds() {
    std::vector<int> ids;
    for (const auto& level : ReadTable("Level")) ids.push_back(level["id"].get<int>());
    return ids;
}

class StageOfLevel : public ContentFixture, public ::testing::WithParamInterface<int> {};

// Every collider of every character and piece of scenery, placed as the level places it, lies
// within the view's width (the ground aside, which runs past both edges): nothing the level needs
// is cut off at a narrow phone's edges.
TEST_P(StageOfLevel, LiesInsideTheView) {
    const json roles = ReadTable("Role");
    const json levels = ReadTable("Level");
    const auto level = std::find_if(levels.begin(), levels.end(),
                                    [&](const json& l) { return l["id"].get<int>() == GetParam(); });
    ASSERT_NE(level, levels.end());
    const float heroX = (*level)["playerPos"][0].get<float>();
    EXPECT_LE(std::abs(heroX), kHalfViewWidth - 0.25f) << "the hero stands at the edge";
    size_t checked = 0;
    for (size_t k = 0; k < (*level)["npcs"].size(); ++k) {
        const int id = (*level)["npcs"][k].get<int>();
        const json* role = FindRole(roles, id);
        ASSERT_NE(role, nullptr) << "role " << id;
        engine::GameObject* go = Make((*role)["resource"].get<std::string>());
        ASSERT_NE(go, nullptr) << (*role)["resource"];
        go->GetTransform().SetPosition(Vec3((*level)["npcPositions"][k]));
        go->GetTransform().SetEulerAngles(Vec3((*level)["npcRotations"][k]));
        go->GetTransform().SetLocalScale(Vec3((*level)["npcSclaes"][k]));
        engine.Frame(0.0f);
        std::vector<engine::Collider2D*> colliders;
        go->GetComponentsInChildren(colliders, true);
        for (const engine::Collider2D* c : colliders) {
            const engine::Bounds b = c->GetBounds();
            // The ground runs on past both edges: no gap shows at the sides of a wide screen.
            if (b.min.x < -kHalfViewWidth && b.max.x > kHalfViewWidth) continue;
            ++checked;
            EXPECT_GE(b.min.x, -kHalfViewWidth - 1e-3f)
                << "role " << id << " (npc " << k << ") reaches past the left edge";
            EXPECT_LE(b.max.x, kHalfViewWidth + 1e-3f)
                << "role " << id << " (npc " << k << ") reaches past the right edge";
        }
    }
    EXPECT_GT(checked, 0u) << "the level's stage has colliders to check";
}

INSTANTIATE_TEST_SUITE_P(Levels, StageOfLevel, ::testing::ValuesIn(LevelIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "level_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace game::test
