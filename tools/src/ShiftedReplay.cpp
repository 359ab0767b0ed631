/*
 * Copies a text replay with each stroke moved by a random offset of at most `reach`; comments and
 * lines that are not a down, move or up with a position pass through unchanged.
 */
#include "tools/ShiftedReplay.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace tools {

std::string ShiftedReplay(std::string_view replay, engine::Random& random, float reach) {
    std::istringstream in{std::string(replay)};
    std::string out;
    std::string line;
    float dx = 0.0f;
    float dy = 0.0f;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string time;
        std::string kind;
        float x = 0.0f;
        float y = 0.0f;
        if (line.empty() || line[0] == '#' || !(fields >> time >> kind >> x >> y) ||
            (kind != "down" && kind != "move" && kind != "up")) {
            out += line + "\n";
            continue;
        }
        // A new offset is drawn only at a "down" and kept for the moves and the "up" after it, so
        // the stroke is displaced but keeps its form.
        if (kind == "down") {
            // Even over the disc: the square root of a uniform radius.
            const float r = reach * std::sqrt(random.Value());
            const float a = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            dx = r * std::cos(a);
            dy = r * std::sin(a);
        }
        out += fmt::format("{} {} {:.4f} {:.4f}\n", time, kind, x + dx, y + dy);
    }
    return out;
}

}  // namespace tools
