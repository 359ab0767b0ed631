// Writes the drawing hint of one level as a replay: its dots, in order, drawn as one stroke the
// way a player tracing them would draw it, at a chosen pace.
//   hint_replay LEVEL_TABLE LEVEL_ID OUT_FILE [SPACING SPEED] [nudge]
// SPACING (units between the pointer's samples along the stroke) and SPEED (units a second) set
// the pace; without them every dot is one sample, 25 ms apart. "nudge" traces only the hint a
// level opens with from level 6 on. Exit status 1 names what is wrong: an unreadable table, an
// unknown level, a level whose hint has no path.

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "level/DrawingHint.h"

namespace {

// The stroke starts once the level is up.
constexpr double kStart = 0.5;
constexpr double kDotStep = 0.025;

// Points every `spacing` units along the polyline through `dots`, its first and last included.
std::vector<glm::vec2> Resample(const std::vector<glm::vec2>& dots, float spacing) {
    std::vector<glm::vec2> out{dots.front()};
    float carried = 0.0f;  // distance walked since the last sample
    for (size_t i = 1; i < dots.size(); ++i) {
        const glm::vec2 a = dots[i - 1];
        const float leg = glm::distance(a, dots[i]);
        if (leg <= 0.0f) continue;
        float at = spacing - carried;
        for (; at < leg; at += spacing) out.push_back(a + (dots[i] - a) * (at / leg));
        carried = leg - (at - spacing);
    }
    if (glm::distance(out.back(), dots.back()) > 1e-4f) out.push_back(dots.back());
    return out;
}

}  // namespace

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
    const float spacing = paceArgs == 2 ? std::stof(argv[4]) : 0.0f;
    const float speed = paceArgs == 2 ? std::stof(argv[5]) : 0.0f;
    if (paceArgs == 2 && (!(spacing > 0.0f) || !(speed > 0.0f))) {
        std::cerr << "hint_replay: SPACING and SPEED must be above 0\n";
        return 2;
    }
    try {
        const game::ConfigTable table = game::ConfigMng::Parse<game::LevelConfig>(text.str());
        auto it = table.find(id);
        if (it == table.end()) {
            std::cerr << argv[1] << ": no level " << id << "\n";
            return 1;
        }
        const auto& level = static_cast<const game::LevelConfig&>(*it->second);
        const auto extent = nudge ? game::HintExtent::Nudge : game::HintExtent::Whole;
        const auto dots = game::DrawingHint::WorldDots(level, extent);
        if (dots.size() < 2) {
            std::cerr << argv[1] << ": level " << id
                      << " has no \"helpPath\" to trace (its hint shows no stroke)\n";
            return 1;
        }
        const std::vector<glm::vec2> samples = paceArgs == 2 ? Resample(dots, spacing) : dots;
        const double step = paceArgs == 2 ? spacing / speed : kDotStep;
        std::ofstream out(argv[3]);
        if (paceArgs == 2)
            out << fmt::format("# The {} of level {}, traced {} units apart at {} units a second.\n",
                               nudge ? "opening nudge" : "whole hint", id, spacing, speed);
        else
            out << fmt::format("# The {} of level {}, traced dot by dot.\n",
                               nudge ? "opening nudge" : "whole hint", id);
        for (size_t i = 0; i < samples.size(); ++i) {
            const char* what = i == 0 ? "down" : "move";
            out << fmt::format("{:.4f} {} {:.4f} {:.4f}\n", kStart + step * i, what, samples[i].x,
                               samples[i].y);
        }
        out << fmt::format("{:.4f} up {:.4f} {:.4f}\n", kStart + step * samples.size(), samples.back().x,
                           samples.back().y);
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
