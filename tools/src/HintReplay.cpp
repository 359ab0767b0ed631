/*
 * Turns a level's hint dots into replay text: one press at the first point, timed moves through
 * the rest, and a release one step after the last. Without a pace the dots are used as they come,
 * 25 ms apart; with one, Resample first spaces them evenly so that equal time steps give a steady
 * speed.
 */
#include "tools/HintReplay.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <vector>

namespace tools {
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
        // Distance left over from one leg is carried round the corner. With spacing 1 and legs of
        // 2.5 and 2, samples fall at 1 and 2 on the first leg, 0.5 is carried, and the second
        // leg's fall at 0.5 and 1.5.
        float at = spacing - carried;
        for (; at < leg; at += spacing) out.push_back(a + (dots[i] - a) * (at / leg));
        carried = leg - (at - spacing);
    }
    if (glm::distance(out.back(), dots.back()) > 1e-4f) out.push_back(dots.back());
    return out;
}

}  // namespace

std::optional<std::string> HintReplay(const game::LevelConfig& level, game::HintExtent extent,
                                      const std::optional<HintPace>& pace) {
    const std::vector<glm::vec2> dots = game::DrawingHint::WorldDots(level, extent);
    if (dots.size() < 2) return std::nullopt;
    const bool nudge = extent == game::HintExtent::Nudge;
    const std::vector<glm::vec2> samples = pace ? Resample(dots, pace->spacing) : dots;
    // Seconds between samples: 0.1 units apart at 2 units a second gives 0.05.
    const double step = pace ? pace->spacing / pace->speed : kDotStep;
    std::string out =
        pace ? fmt::format("# The {} of level {}, traced {} units apart at {} units a second.\n",
                           nudge ? "opening nudge" : "whole hint", level.Id(), pace->spacing, pace->speed)
             : fmt::format("# The {} of level {}, traced dot by dot.\n",
                           nudge ? "opening nudge" : "whole hint", level.Id());
    for (size_t i = 0; i < samples.size(); ++i) {
        const char* what = i == 0 ? "down" : "move";
        out += fmt::format("{:.4f} {} {:.4f} {:.4f}\n", kStart + step * i, what, samples[i].x, samples[i].y);
    }
    out += fmt::format("{:.4f} up {:.4f} {:.4f}\n", kStart + step * samples.size(), samples.back().x,
                       samples.back().y);
    return out;
}

}  // namespace tools
