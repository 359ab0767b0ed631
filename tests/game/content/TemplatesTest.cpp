// The packaged templates carry what the game's rules look for: names, layers, colliders, the
// animation states the rules play, and the parts they find by path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ContentFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace game::test {
namespace {

using engine::Animator;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;

// Returns the first StandInComponent on this object whose GetTypeName() equals type, or null when
// none does. An object can hold several, so each is compared by name; children are reached through
// Child() first.
const StandInComponent* StandIn(const GameObject& go, std::string_view type) {
    std::vector<StandInComponent*> all;
    go.GetComponents<StandInComponent>(all);
    for (const StandInComponent* c : all)
        if (c->GetTypeName() == type) return c;
    return nullptr;
}

// A path that finds nothing gives null, so callers check the result before they touch the part.
GameObject* Child(GameObject& go, std::string_view path) {
    engine::Transform* t = go.GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

// An ASSERT inside this helper leaves only the helper, not the test that called it. A test that
// goes on to use the Animator has to check it again, as the hero test does.
void ExpectStates(GameObject& go, std::initializer_list<const char*> states) {
    Animator* animator = go.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr) << go.GetName() << " has no Animator";
    for (const char* s : states) {
        EXPECT_TRUE(animator->HasState(s)) << go.GetName() << " lacks the state " << s;
        if (!animator->HasState(s)) continue;
        // A state the rules play must move something.
        for (const auto& state : animator->GetStates())
            if (state.name == s) {
                // A state without tracks would still satisfy HasState, so the tracks are checked
                // separately.
                EXPECT_FALSE(state.tracks.empty()) << s << " of " << go.GetName() << " is still";
            }
    }
}

class TemplatesTest : public ContentFixture {};

TEST_F(TemplatesTest, EveryTemplateTheTablesNameInstantiates) {
    const auto paths = TemplatesNamedByRoles();
    // With no paths the loop below would pass without checking a single template.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        GameObject* go = Make(path);
        // An EXPECT, not an ASSERT, so one missing template doesn't hide the others after it.
        EXPECT_NE(go, nullptr);
        if (go) {
            // Instantiating leaves a suffix on the name, so code that looks for a word in
            // GetName() has to search within it, as the hazard test does.
            EXPECT_TRUE(go->GetName().ends_with("(Clone)")) << go->GetName();
        }
    }
    // Every captured line becomes a failure, so a template that instantiates but logs a complaint
    // doesn't pass. The two Make calls further down come after this check, and what they log isn't
    // looked at.
    for (const std::string& line : log.Texts()) ADD_FAILURE() << "logged: " << line;
    // The substitutes and the black-death texture are loaded by the rules, not by the tables.
    EXPECT_NE(Make("Prefabs/NPC/hero_10_2"), nullptr);
    EXPECT_NE(Make("Prefabs/NPC/master_cry"), nullptr);
}

TEST_F(TemplatesTest, HeroCarriesBodySensorsAndDeathStates) {
    const auto roles = ReadTable("Role");
    const nlohmann::json* hero = FindRole(roles, 1001);
    ASSERT_NE(hero, nullptr);
    GameObject* go = Make((*hero)["resource"].get<std::string>());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetLayer(), 10);
    ExpectStates(*go, {"Stand", "Die(Left)", "Die(Right)", "DieBlack"});
    // Fetched and checked again because a failed ASSERT in ExpectStates doesn't stop this test.
    Animator* animator = go->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Nothing here has called Play, so this is the state the template starts in.
    EXPECT_EQ(animator->GetCurrentStateName(), "Stand");
    for (const auto& state : animator->GetStates())
        for (const auto& track : state.tracks)
            EXPECT_NE(track.path, "") << state.name << " animates the root, which the rules turn and mirror";

    auto* body = go->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->GetMass(), 1.0f, 0.01f);
    // The constraints are bit flags of a scoped enum, hence the casts. Only the rotation bit is
    // tested, so other frozen axes would not fail this.
    EXPECT_TRUE((static_cast<int>(body->GetConstraints()) &
                 static_cast<int>(engine::RigidbodyConstraints2D::FreezeRotation)) != 0);
    auto* capsule = go->GetComponent<engine::CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FALSE(capsule->IsTrigger());
    // Half of this size gives the limits the sensors are measured against: 0.5 / 2 = 0.25 upwards
    // and 0.3 / 2 = 0.15 to each side. Change the capsule and those limits have to follow.
    EXPECT_NEAR(capsule->GetSize().y, 0.5f, 0.05f);
    EXPECT_NEAR(capsule->GetSize().x, 0.3f, 0.05f);

    GameObject* mesh = Child(*go, "NPC01_1");
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->GetComponent<engine::SpriteRenderer>(), nullptr);

    // Pairs the child's path with the type name that StandIn() must find on it.
    struct Sensor {
        const char* name;
        const char* type;
    };
    // Filled in the order of the list below: 0 is topL, 1 is topR, 2 is topU. The comparisons
    // after the loop rely on that order, and the ASSERTs in the loop end the test before an
    // unfilled entry could be read.
    glm::vec2 centre[3];
    int i = 0;
    for (Sensor s :
         {Sensor{"topL", "HeroHeadL"}, Sensor{"topR", "HeroHeadR"}, Sensor{"topU", "HeroHeadUp"}}) {
        SCOPED_TRACE(s.name);
        GameObject* part = Child(*go, s.name);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetLayer(), 11);
        EXPECT_NE(StandIn(*part, s.type), nullptr);
        auto* c = part->GetComponent<Collider2D>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->IsTrigger());
        const engine::Bounds b = c->GetBounds();
        centre[i++] = b.GetCenter();
        // Each sensor reaches past the body, so what comes at the head meets it before the capsule stops it.
        const std::string_view name(s.name);
        // The limits are the capsule's half height and half width, which fits bounds measured with
        // the hero at the origin.
        if (name == "topU") {
            EXPECT_GT(b.max.y, 0.25f);
        } else if (name == "topL") {
            EXPECT_LT(b.min.x, -0.15f);
        } else {
            EXPECT_GT(b.max.x, 0.15f);
        }
    }
    EXPECT_LT(centre[0].x, 0.0f);
    EXPECT_GT(centre[1].x, 0.0f);
    // The upper sensor must be the highest of the three, above both side sensors.
    EXPECT_GT(centre[2].y, centre[0].y);
    EXPECT_GT(centre[2].y, centre[1].y);
    // The head is the top half: the sensors sit above the waist.
    for (glm::vec2 c : centre) EXPECT_GT(c.y, 0.0f);
}

TEST_F(TemplatesTest, SubstitutesCheerAndCry) {
    GameObject* win = Make("Prefabs/NPC/hero_10_2");
    ASSERT_NE(win, nullptr);
    ExpectStates(*win, {"Win"});
    EXPECT_EQ(win->GetComponent<Rigidbody2D>(), nullptr);
    // The cheering figure is a picture only: with neither body nor collider it can't be pushed or
    // block anything.
    EXPECT_EQ(win->GetComponentInChildren<Collider2D>(false), nullptr);

    GameObject* cry = Make("Prefabs/NPC/master_cry");
    ASSERT_NE(cry, nullptr);
    ExpectStates(*cry, {"cry"});
    const StandInComponent* heroCry = StandIn(*cry, "HeroCry");
    ASSERT_NE(heroCry, nullptr);
    // Guards the three indexed reads below, which also fix what each slot means: left eye, right
    // eye, top.
    ASSERT_EQ(heroCry->references.size(), 3u);
    const glm::vec3 eyeL = heroCry->references[0]->GetTransform().GetPosition();
    const glm::vec3 eyeR = heroCry->references[1]->GetTransform().GetPosition();
    const glm::vec3 top = heroCry->references[2]->GetTransform().GetPosition();
    // Swapping the two eye references would fail here, and the eyes must be level to within 0.01.
    EXPECT_LT(eyeL.x, eyeR.x);
    EXPECT_NEAR(eyeL.y, eyeR.y, 0.01f);
    EXPECT_GT(top.y, eyeL.y);
}

TEST_F(TemplatesTest, TeachingFigureShowsItsHintFirst) {
    const auto roles = ReadTable("Role");
    int teachers = 0;
    for (const auto& role : roles) {
        // The first decimal digit picks the role: 4001 gives '4' and is checked, 1001 gives '1'
        // and a row without an id gives '0', so both are skipped. The length of the id doesn't
        // matter.
        if (std::to_string(role.value("id", 0))[0] != '4') continue;
        ++teachers;
        GameObject* go = Make(role["resource"].get<std::string>());
        ASSERT_NE(go, nullptr);
        ExpectStates(*go, {"run", "stand"});
        ASSERT_GT(go->GetTransform().GetChildCount(), 0u);
        // The hint has to be the first child, not just present somewhere, so reordering the
        // template's children breaks this.
        GameObject& hint = go->GetTransform().GetChild(0).GetGameObject();
        EXPECT_EQ(hint.GetName(), "hint");
        std::vector<engine::SpriteRenderer*> parts;
        hint.GetComponentsInChildren<engine::SpriteRenderer>(parts, true);
        const bool hasLabel =
            std::any_of(parts.begin(), parts.end(), [](auto* r) { return r->GetSprite() != nullptr; });
        // One renderer with a sprite is enough. A hint with no renderers at all fails too, since
        // any_of is false on an empty list.
        EXPECT_TRUE(hasLabel) << "the hint's words are a picture";
    }
    // Without a matching role the loop would have checked nothing.
    EXPECT_GE(teachers, 1);
}

TEST_F(TemplatesTest, HazardsCannonAndSceneryAreBuiltForTheirRules) {
    const auto roles = ReadTable("Role");
    const std::vector<std::string> splinterWords{"mutou",  "shuinizhu", "bingkuai",
                                                 "gunshi", "lungu",     "tiekuang"};
    // Each row goes to the first branch that fits, so an id in the scenery range is never tested
    // as a hazard or cannon. Rows that fit no branch only prove that their template instantiates.
    for (const auto& role : roles) {
        const int id = role.value("id", 0);
        const int gongNeng = role.value("gongNeng", 0);
        const std::string path = role.value("resource", std::string());
        SCOPED_TRACE(path);
        GameObject* go = Make(path);
        ASSERT_NE(go, nullptr);
        // Null is allowed at this point: scenery and hazards assert a collider, while a cannon may
        // go without one.
        auto* collider = go->GetComponent<Collider2D>();
        if (id >= 5000 && id < 6000) {  // scenery
            EXPECT_EQ(go->GetLayer(), 13);
            ASSERT_NE(collider, nullptr);
            // Scenery tagged "fly" is what a swarm flies through: it blocks drawing, not bodies.
            EXPECT_EQ(collider->IsTrigger(), go->CompareTag("fly"));
            // The search covers children as well, so a body tucked into a part of the scenery also
            // fails.
            EXPECT_EQ(go->GetComponentInChildren<Rigidbody2D>(true), nullptr);
        } else if (gongNeng == 0 && role.value("haveRigidbody2D", 0) != 0) {  // falling hazard
            ASSERT_NE(collider, nullptr);
            EXPECT_FALSE(collider->IsTrigger());
            EXPECT_NE(go->GetComponent<engine::SpriteRenderer>(), nullptr);
            EXPECT_EQ(go->GetComponent<Rigidbody2D>(), nullptr) << "the game adds the body when play starts";
            const std::string name = go->GetName();
            EXPECT_TRUE(std::any_of(splinterWords.begin(), splinterWords.end(),
                                    [&](const std::string& w) { return name.find(w) != std::string::npos; }))
                << name << " breaks into splinters only when its name says what it is";
            const glm::vec2 size = collider->GetBounds().GetSize();
            // Only the longer side is bounded: 0.1 by 0.4 passes because the larger value is 0.4,
            // while 0.1 by 0.15 fails.
            EXPECT_GE(std::max(size.x, size.y), 0.2f);
            EXPECT_LE(std::max(size.x, size.y), 1.0f);
        } else if (gongNeng == 6) {  // cannon
            GameObject* muzzle = Child(*go, "shootPos");
            ASSERT_NE(muzzle, nullptr);
            const glm::vec3 p = muzzle->GetTransform().GetPosition();
            // The cannon's row names its shell by role id. If the field is absent the lookup is
            // for id 0, and the ASSERT reports it when no such row exists.
            const nlohmann::json* shell = FindRole(roles, role.value("bullteId", 0));
            ASSERT_NE(shell, nullptr);
            GameObject* ball = Make(shell->value("resource", std::string()));
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->GetTag(), "bullet");
            auto* circle = ball->GetComponent<engine::CircleCollider2D>();
            ASSERT_NE(circle, nullptr);
            EXPECT_NEAR(circle->GetRadius(), 0.08f, 0.02f);
            auto* body = ball->GetComponent<Rigidbody2D>();
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetBodyType(), engine::RigidbodyType2D::Dynamic);
            EXPECT_NEAR(body->GetMass(), 1.0f, 0.01f);
            // The shell leaves the muzzle clear of the cannon's own collider.
            if (collider) {
                const engine::Bounds b = collider->GetBounds();
                const float r = circle->GetRadius();
                // The shell is treated as the square around its circle, and a gap on any one axis
                // is enough. With r = 0.08, a muzzle at x = 0.4 and a collider ending at x = 0.3,
                // 0.32 > 0.3 makes it clear. Edges that just touch count as overlapping.
                const bool clear =
                    p.x - r > b.max.x || p.x + r < b.min.x || p.y - r > b.max.y || p.y + r < b.min.y;
                EXPECT_TRUE(clear) << "shootPos (" << p.x << ", " << p.y << ") overlaps the cannon";
            }
        }
    }
}

TEST_F(TemplatesTest, PicturesTheTablesAndRulesLoadExist) {
    auto* resources = engine.GetSystem<engine::Resources>();
    for (const auto& level : ReadTable("Level")) {
        const std::string bg = level.value("background", std::string());
        SCOPED_TRACE(bg);
        auto texture = resources->Load<engine::Texture>(bg);
        ASSERT_NE(texture, nullptr);
        // The comparison is strict, so a square picture fails as well.
        EXPECT_GT(texture->GetHeight(), texture->GetWidth()) << "backgrounds are portrait";
    }
    auto soot = resources->Load<engine::Texture>("Prefabs/M/npc03");
    ASSERT_NE(soot, nullptr);
    const engine::Color mean = soot->GetAverageColor();
    // The brightest channel of the average is tested, so a strong tint fails even when the other
    // channels are dark: (0.1, 0.1, 0.3) gives 0.3.
    EXPECT_LT(std::max({mean.r, mean.g, mean.b}), 0.2f) << "the black death needs a dark texture";
}

}  // namespace
}  // namespace game::test
