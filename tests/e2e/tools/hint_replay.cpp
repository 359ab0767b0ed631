// Writes the drawing hint of one level as a replay: the hint's dots, in order, drawn as one
// stroke the way a player tracing them would draw it.
//   hint_replay LEVEL_TABLE LEVEL_ID OUT_FILE
// Exit status 1 names what is wrong: an unreadable table, an unknown level, a level whose hint
// has no path.

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "level/DrawingHint.h"

namespace {

// The stroke starts once the level is up and moves on one dot every 25 ms.
constexpr double kStart = 0.5;
constexpr double kStep = 0.025;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: hint_replay LEVEL_TABLE LEVEL_ID OUT_FILE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const int id = std::stoi(argv[2]);
    try {
        const game::ConfigTable table = game::ConfigMng::Parse<game::LevelConfig>(text.str());
        auto it = table.find(id);
        if (it == table.end()) {
            std::cerr << argv[1] << ": no level " << id << "\n";
            return 1;
        }
        const auto& level = static_cast<const game::LevelConfig&>(*it->second);
        const auto dots = game::DrawingHint::WorldDots(level);
        if (dots.size() < 2) {
            std::cerr << argv[1] << ": level " << id
                      << " has no \"helpPath\" to trace (its hint shows no stroke)\n";
            return 1;
        }
        std::ofstream out(argv[3]);
        out << fmt::format("# The drawing hint of level {}, traced dot by dot.\n", id);
        for (size_t i = 0; i < dots.size(); ++i) {
            const char* what = i == 0 ? "down" : "move";
            out << fmt::format("{:.3f} {} {:.3f} {:.3f}\n", kStart + kStep * i, what, dots[i].x, dots[i].y);
        }
        out << fmt::format("{:.3f} up {:.3f} {:.3f}\n", kStart + kStep * dots.size(), dots.back().x,
                           dots.back().y);
        if (!out) {
            std::cerr << argv[3] << ": cannot be written\n";
            return 1;
        }
    } catch (const game::ConfigError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
