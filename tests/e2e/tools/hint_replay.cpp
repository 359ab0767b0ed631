// Writes the drawing hint of one level as a replay (tools/HintReplay.h) into a file.
//   hint_replay LEVEL_TABLE LEVEL_ID OUT_FILE [SPACING SPEED] [nudge]
// SPACING (units between the pointer's samples along the stroke) and SPEED (units a second) set
// the pace; without them every dot is one sample, 25 ms apart. "nudge" traces only the hint a
// level opens with from level 6 on. Exit status 1 names what is wrong: an unreadable table, an
// unknown level, a level whose hint has no path.

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "tools/HintReplay.h"

int main(int argc, char** argv) {
    const bool nudge = argc > 4 && std::string(argv[argc - 1]) == "nudge";
    const int paceArgs = argc - 4 - (nudge ? 1 : 0);
    if (argc < 4 || (paceArgs != 0 && paceArgs != 2)) {
        std::cerr << "usage: hint_replay LEVEL_TABLE LEVEL_ID OUT_FILE [SPACING SPEED] [nudge]\n";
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
    std::optional<tools::HintPace> pace;
    if (paceArgs == 2) {
        pace = tools::HintPace{std::stof(argv[4]), std::stof(argv[5])};
        if (!(pace->spacing > 0.0f) || !(pace->speed > 0.0f)) {
            std::cerr << "hint_replay: SPACING and SPEED must be above 0\n";
            return 2;
        }
    }
    try {
        const game::ConfigTable table = game::ConfigMng::Parse<game::LevelConfig>(text.str());
        auto it = table.find(id);
        if (it == table.end()) {
            std::cerr << argv[1] << ": no level " << id << "\n";
            return 1;
        }
        const auto& level = static_cast<const game::LevelConfig&>(*it->second);
        const auto replay =
            tools::HintReplay(level, nudge ? game::HintExtent::Nudge : game::HintExtent::Whole, pace);
        if (!replay) {
            std::cerr << argv[1] << ": level " << id
                      << " has no \"helpPath\" to trace (its hint shows no stroke)\n";
            return 1;
        }
        std::ofstream out(argv[3]);
        out << *replay;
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
