#pragma once
// The hazards of the packaged content on the test field: the real templates (copied from
// assets/) and the real Role table, with a few test roles added for timings the tests pin.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ActorFixture.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::test {

// Roles only the tests use: a cloud with round numbers, a kinematic one, a sprayer, a strong
// pad, a weak wind and a wall.
inline constexpr const char* kHazardTestRoles = R"(
 {"id": 2290, "resource": "Prefabs/NPC/yun_rain", "gongNeng": 3, "moveSpeed": 0.8, "bullteId": 3201, "times": [1.0, 5.0, 0.5]},
 {"id": 2291, "resource": "Prefabs/NPC/yun_rain", "gongNeng": 3, "moveSpeed": 0.8, "isKinematic": true, "bullteId": 3201, "times": [1.0, 5.0, 0.5]},
 {"id": 2292, "resource": "Prefabs/NPC/penquan", "gongNeng": 3, "upForce": 40.0, "isKinematic": true, "bullteId": 3201, "times": [0.5, 3.0, 0.5]},
 {"id": 2293, "resource": "Prefabs/NPC/tanhuang_pad", "gongNeng": 9, "force": 0.0, "upForce": 12000.0},
 {"id": 2294, "resource": "Prefabs/NPC/feng_wind", "gongNeng": 7, "force": 8.0, "upForce": 0.0},
 {"id": 2295, "resource": "Prefabs/NPC/yun_rain", "gongNeng": 3, "moveSpeed": 0.8, "bullteId": 3201, "times": [1.0, 1.2, 0.5]}
)";

class HazardFixture : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        const auto real = std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources";
        std::filesystem::copy(
            real / "Prefabs", m_dir / "Resources/Prefabs",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(real / "ConfigJson/Role.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string roles = text.str();
        roles = roles.substr(0, roles.rfind(']')) + "," + kHazardTestRoles + "]";
        m_roles = roles;
        PublishTables(m_roles.c_str(), kTestLevels);
        SetState(Globals::GameType::GameReday);
    }

    // A drawn line as the drawing component leaves it: "Line", layer 0, a heavy body.
    engine::GameObject& Line(glm::vec2 at, glm::vec2 size) {
        engine::GameObject& line = Box("Line", PhysicsLayers::FinishedLine, at, size);
        auto& body = line.AddComponent<engine::Rigidbody2D>();
        body.SetMass(DrawLine::kMass);
        body.SetDrag(0.5f);
        return line;
    }
    static glm::vec2 At(const engine::GameObject& obj) {
        const glm::vec3 p = obj.GetTransform().GetPosition();
        return {p.x, p.y};
    }

    std::string m_roles;
};

}  // namespace game::test
