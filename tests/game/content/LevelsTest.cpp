// Every level, built from the tables the way the game places it, and played out in the physics
// with the rules that matter for its threats: hazards get their bodies when the round starts,
// the cannon fires its one shell, finished strokes become heavy bodies. Idling must lose after
// the first second; the level's solution replay must keep the head clear until the clock ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "ContentFixture.h"
#include "engine/input/ReplayReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::test {
namespace {

using engine::GameObject;
using nlohmann::json;

// Build sets out the hero and the level's npcs without starting the round, and Play then steps the
// engine frame by frame, bringing in strokes, bodies and shells as their times come. Replay files
// become input for Play through Strokes, and the result comes back as an Outcome that is empty
// when the hero lasts the round. Play relies on the hero, npcs and roles that Build stored in the
// fixture, so Build must run first, once for each test. The set-up test uses Build alone and
// measures the still scene.
constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kSolutions = std::filesystem::path(INKGUARD_SOURCE_DIR) / "tests/e2e/solutions";

glm::vec3 Vec3(const json& a) {
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

struct Stroke {
    double end = 0.0;
    std::vector<glm::vec2> points;
};

// Folds pointer events into finished strokes. Moves and releases with no press before them are
// ignored, a second press discards the stroke still open, and a stroke never released is dropped.
std::vector<Stroke> Strokes(const std::vector<engine::ReplayEvent>& events) {
    std::vector<Stroke> out;
    std::optional<Stroke> open;
    for (const auto& e : events) {
        if (e.type == engine::PointerEventType::Down) {
            open = Stroke{};
            open->points.push_back(e.world);
        } else if (e.type == engine::PointerEventType::Move && open) {
            // A pointer that rests repeats its position; only a change from the last point counts,
            // so resting cannot lengthen a stroke.
            if (open->points.back() != e.world) open->points.push_back(e.world);
        } else if (e.type == engine::PointerEventType::Up && open) {
            open->end = e.time;
            // Three points are the least that count: a press and two distinct moves are kept, a
            // tap or a press with one move is not.
            if (open->points.size() > 2) out.push_back(*open);
            open.reset();
        }
    }
    return out;
}

struct Outcome {
    std::optional<float> hitAt;  // seconds of play when something entered the head
    std::string what;
};

class LevelsTest : public ContentFixture {
protected:
    // The ASSERTs leave only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // before playing a half-built level. The npc arrays run in parallel: entry k of each one
    // describes the same npc.
    void Build(const json& level) {
        roles = ReadTable("Role");
        hero = Make((*FindRole(roles, 1001))["resource"].get<std::string>());
        ASSERT_NE(hero, nullptr);
        hero->GetTransform().SetPosition(
            {level["playerPos"][0].get<float>(), level["playerPos"][1].get<float>(), 0});
        // The hero stays out of the simulation until Play starts the round, so he cannot fall
        // while the first stroke is being drawn.
        hero->GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
        for (size_t k = 0; k < level["npcs"].size(); ++k) {
            const json* role = FindRole(roles, level["npcs"][k].get<int>());
            ASSERT_NE(role, nullptr);
            GameObject* go = Make((*role)["resource"].get<std::string>());
            ASSERT_NE(go, nullptr);
            go->GetTransform().SetPosition(Vec3(level["npcPositions"][k]));
            go->GetTransform().SetEulerAngles(Vec3(level["npcRotations"][k]));
            go->GetTransform().SetLocalScale(Vec3(level["npcSclaes"][k]));
            npcs.push_back({go, role});
        }
    }

    // Plays the round: `strokes` are drawn at their times; the first finished one starts it.
    Outcome Play(const json& level, const std::vector<Stroke>& strokes) {
        const float roundTime = level["time"].get<float>();
        // Replay time and round time differ by this offset. If the first stroke ends at 2 s and
        // the level lasts 10 s, the loop runs until 12 s; with no strokes the round starts at
        // once.
        const double start = strokes.empty() ? 0.0 : strokes.front().end;
        size_t nextStroke = 0;
        bool started = false;
        std::vector<std::pair<GameObject*, const json*>> cannons;
        for (double t = 0.0; t < start + roundTime; t += kFrame) {
            // Strokes go in before the start check below, so the first line is already in place in
            // the frame that sets the hero and hazards moving. Several strokes may land in one
            // frame.
            while (nextStroke < strokes.size() && strokes[nextStroke].end <= t)
                AddLine(strokes[nextStroke++]);
            if (!started && t >= start) {
                started = true;
                hero->GetComponent<engine::Rigidbody2D>()->SetSimulated(true);
                for (auto [go, role] : npcs) {
                    // Zero adds no body, 1 takes the mass from the collider's area, and other
                    // values are the mass itself: 40 gives a mass of 40.
                    const int body = role->value("haveRigidbody2D", 0);
                    if (body != 0) {
                        auto& rb = go->AddComponent<engine::Rigidbody2D>();
                        if (body == 1) {
                            rb.SetUseAutoMass(true);
                        } else {
                            rb.SetMass(static_cast<float>(body));
                        }
                    }
                    if (role->value("gongNeng", 0) == 6) cannons.push_back({go, role});
                }
            }
            if (started) {
                for (auto it = cannons.begin(); it != cannons.end();) {
                    // The delay counts from the start of the round, not of the replay. Erasing the
                    // cannon once it has fired keeps it to one shell, and erase hands back the
                    // next entry to go on with.
                    if (t - start >= (*it->second)["times"][0].get<double>()) {
                        Fire(*it->first, *it->second);
                        it = cannons.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
            engine.Frame(kFrame);
            for (const char* sensor : {"topL", "topR", "topU"}) {
                auto* part =
                    hero->GetTransform().Find(sensor)->GetGameObject().GetComponent<StandInComponent>();
                // The time is that of the frame's beginning, as t has not moved on yet: a hit in
                // the round's first frame reads about 0 s.
                if (!part->entered.empty()) return {static_cast<float>(t - start), part->entered.front()};
            }
            // Dropping off the stage loses as well, even when nothing has touched the head.
            if (hero->GetTransform().GetPosition().y < -1.4f)
                return {static_cast<float>(t - start), "(fell)"};
        }
        return {};
    }

    // Closes the open stroke into a polygon: the points go out in drawing order, then a sparser,
    // shifted row comes back from the end to give the line thickness.
    void AddLine(const Stroke& s) {
        GameObject& line = engine.CreateGameObject("Line");
        std::vector<glm::vec2> outline = s.points;
        const size_t n = s.points.size();
        for (size_t i = n; i-- > 0;) {
            // Takes the last point and each ninth one before it. With 20 points these are 19, 10
            // and 1, so the outline has 23 points; with 3 points only the last is added.
            if ((n - 1 - i) % 9 == 0) outline.push_back(s.points[i] + glm::vec2(0.04f, 0.03f));
        }
        auto& poly = line.AddComponent<engine::PolygonCollider2D>();
        poly.SetOffset({-0.015f, -0.015f});
        poly.SetPoints(outline);
        auto& rb = line.AddComponent<engine::Rigidbody2D>();
        rb.SetUseAutoMass(false);
        rb.SetMass(90.0f);
        // Continuous detection keeps a thin, heavy line from passing through other colliders
        // between two frames.
        rb.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    }

    void Fire(GameObject& cannon, const json& role) {
        const json* shellRole = FindRole(roles, role["bullteId"].get<int>());
        GameObject* shell = Make((*shellRole)["resource"].get<std::string>());
        shell->SetName("3001");
        const glm::vec3 muzzle = cannon.GetTransform().Find("shootPos")->GetPosition();
        shell->GetTransform().SetPosition(muzzle);
        // Aims at the side where the hero stands at the moment of firing; only the sideways force
        // is mirrored, the upward one is used as it is.
        const float dir =
            hero->GetTransform().GetPosition().x > cannon.GetTransform().GetPosition().x ? 1.0f : -1.0f;
        shell->GetComponent<engine::Rigidbody2D>()->AddForce(
            {dir * role["force"].get<float>(), role["upForce"].get<float>()});
    }

    // The role pointers in npcs point into this table, so it must stay unchanged while they are in
    // use.
    json roles;
    GameObject* hero = nullptr;
    std::vector<std::pair<GameObject*, const json*>> npcs;
};

TEST_F(LevelsTest, TablesHoldEnoughFairLevels) {
    const json levels = ReadTable("Level");
    const json roleTable = ReadTable("Role");
    // EachLevel reads the first six rows, so the table may not be shorter.
    ASSERT_GE(levels.size(), 6u);
    for (const auto& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level["id"].get<int>()));
        // Short rounds: a clock ends soon after the last threat is spent (the rating checks how
        // soon), but a round is never over before the player has looked at it.
        EXPECT_GE(level["time"].get<int>(), 3);
        EXPECT_LE(level["time"].get<int>(), 25);
        for (const auto& id : level["npcs"]) {
            const json* role = FindRole(roleTable, id.get<int>());
            ASSERT_NE(role, nullptr);
            const int kind = role->value("gongNeng", 0);
            // Every character kind is built; the play below models falling hazards and the
            // cannon, the real game plays the others (tests/e2e).
            EXPECT_TRUE(kind == 0 || (kind >= 1 && kind <= 12 && kind != 4 && kind != 5))
                << "role " << id << " is of no character kind";
        }
    }
    const auto& first = levels[0];
    ASSERT_TRUE(first.contains("teachingPos"));
    // The third number holds a role id stored as a float. It is cut to an integer before its first
    // digit is read, so 4001.0 gives '4'.
    EXPECT_EQ(std::to_string(static_cast<int>(first["teachingPos"][2].get<float>()))[0], '4');
}

class EachLevel : public LevelsTest, public ::testing::WithParamInterface<int> {
protected:
    // Level n is read from row n - 1, so the rows must stand in level order. The table is loaded
    // once and shared by the cases; at() throws if the row is absent.
    const json& Level() {
        static const json levels = ReadTable("Level");
        return levels.at(static_cast<size_t>(GetParam() - 1));
    }
    void ExpectWin(const std::filesystem::path& file);
};

TEST_P(EachLevel, StandsClearAndInView) {
    ASSERT_NO_FATAL_FAILURE(Build(Level()));
    // A frame of no length lets the engine take in the new placements before the bounds are read,
    // without playing any of the round.
    engine.Frame(0.0f);
    const float feet = hero->GetTransform().GetPosition().y - 0.25f;
    bool standing = false;
    std::vector<engine::Collider2D*> sensors;
    for (const char* s : {"topL", "topR", "topU"})
        sensors.push_back(hero->GetTransform().Find(s)->GetGameObject().GetComponent<engine::Collider2D>());
    for (auto [go, role] : npcs) {
        SCOPED_TRACE(go->GetName());
        const engine::Bounds b = go->GetComponent<engine::Collider2D>()->GetBounds();
        const bool scenery = go->GetLayer() == 13;
        // Every threat is on screen before it moves: the game camera sees y up to 6, and the
        // top unit of that is under the in-level screen's label and buttons.
        if (!scenery) {
            EXPECT_GE(b.min.x, -2.25f);
            EXPECT_LE(b.max.x, 2.25f);
            EXPECT_LE(b.max.y, 5.0f);
        }
        const glm::vec3 hp = hero->GetTransform().GetPosition();
        // Scenery carries the hero if its top is within 0.03 of his feet and it spans his x. At y
        // = 0 his feet are at -0.25, so a top at -0.24 counts and one at -0.20 does not.
        if (scenery && std::abs(b.max.y - feet) < 0.03f && b.min.x < hp.x && b.max.x > hp.x) standing = true;
        for (auto* s : sensors) {
            const engine::Bounds h = s->GetBounds();
            // Compares upright bounding boxes, so a tilted shape may fail though its own outline
            // is clear. Edges that just meet do not count as overlap.
            const bool overlap =
                b.min.x < h.max.x && b.max.x > h.min.x && b.min.y < h.max.y && b.max.y > h.min.y;
            EXPECT_FALSE(overlap) << "touches the hero's head at set-up";
        }
    }
    EXPECT_TRUE(standing) << "the hero's feet rest on scenery";
}

TEST_P(EachLevel, IdlingLosesButNotInTheFirstSecond) {
    ASSERT_NO_FATAL_FAILURE(Build(Level()));
    const auto idle = Strokes(engine::ReplayReader::Load(kSolutions / "idle.replay"));
    const Outcome out = Play(Level(), idle);
    ASSERT_TRUE(out.hitAt.has_value()) << "the hero survives without help";
    // A fall counts here too, so the stage must also hold the hero up for the first second.
    EXPECT_GE(*out.hitAt, 1.0f) << out.what << " strikes in the first second";
}

TEST_P(EachLevel, SolutionWins) {
    ASSERT_NO_FATAL_FAILURE(Build(Level()));
    const auto file = kSolutions / ("level-" + std::to_string(GetParam()) + ".replay");
    ExpectWin(file);
}

// A good level has more than one answer: the other way ships next to the solution.
TEST_P(EachLevel, AnotherWayWinsToo) {
    ASSERT_NO_FATAL_FAILURE(Build(Level()));
    const auto file = kSolutions / ("level-" + std::to_string(GetParam()) + ".alt.replay");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    ExpectWin(file);
}

void EachLevel::ExpectWin(const std::filesystem::path& file) {
    SCOPED_TRACE(file.filename().string());
    const auto strokes = Strokes(engine::ReplayReader::Load(file));
    // Without a stroke the round would start at time 0 and test idling instead of a solution.
    ASSERT_GE(strokes.size(), 1u);
    ASSERT_LE(strokes.size(), 3u);
    const Outcome out = Play(Level(), strokes);
    EXPECT_FALSE(out.hitAt.has_value())
        << out.what << " reaches the head at " << out.hitAt.value_or(0) << " s";
}

// The upper end is left out: the cases are levels 1 to 6.
INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Range(1, 7));

}  // namespace
}  // namespace game::test
