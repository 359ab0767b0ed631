// Every level's par is the stroke count of its bundled solution replay: a player who solves it as
// the solution does earns three stars. The strokes counted are those the game turns into bodies
// (a press, moves through more than two points, a release).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/ReplayReader.h"

namespace game::test {
namespace {

int StrokesOf(const std::vector<engine::ReplayEvent>& events) {
    int strokes = 0;
    int points = 0;  // of the stroke open, 0 when none is
    glm::vec2 last{0.0f};
    for (const auto& e : events) {
        if (e.type == engine::PointerEventType::Down) {
            points = 1;
            last = e.world;
        } else if (e.type == engine::PointerEventType::Move && points > 0) {
            if (last != e.world) ++points;
            last = e.world;
        } else if (e.type == engine::PointerEventType::Up && points > 0) {
            if (points > 2) ++strokes;
            points = 0;
        }
    }
    return strokes;
}

TEST(Par, EachLevelsParIsItsSolutionsStrokeCount) {
    const std::filesystem::path source(INKGUARD_SOURCE_DIR);
    std::ifstream in(std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/ConfigJson/Level.json");
    ASSERT_TRUE(in) << "the Level table";
    const nlohmann::json levels = nlohmann::json::parse(in);
    ASSERT_FALSE(levels.empty());
    for (const nlohmann::json& level : levels) {
        const int id = level.at("id").get<int>();
        const auto replay = source / "tests/e2e/solutions" / ("level-" + std::to_string(id) + ".replay");
        ASSERT_TRUE(std::filesystem::exists(replay)) << replay;
        const int strokes = StrokesOf(engine::ReplayReader::Load(replay));
        ASSERT_TRUE(level.contains("par"))
            << "level " << id << " has no \"par\"; its solution has " << strokes << " strokes";
        EXPECT_EQ(level.at("par").get<int>(), strokes)
            << "level " << id << ": \"par\" is " << level.at("par").get<int>() << " but "
            << replay.filename().string() << " has " << strokes << " strokes";
    }
}

}  // namespace
}  // namespace game::test
