/*
 * Draws the rating rows as a line chart into an offscreen target and saves it to a file. The grid
 * and the axis labels go down first, so that the curves of the families lie on top of them, and
 * each family's legend entry is drawn along with its curve. The two lambdas x and y turn a level
 * and a share into pixels for everything in the plot area. Rows must be sorted by rising level,
 * because the first and last row set the ends of the axis.
 */
#include "RatingPlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"

namespace tools {
namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 760;
// The plot area inside the picture, in pixels from the bottom left.
constexpr float kLeft = 90.0f;
// The 210 pixels to the right of this edge hold the legend.
constexpr float kRight = 1190.0f;
constexpr float kBottom = 80.0f;
constexpr float kTop = 700.0f;

constexpr engine::Color kInk = engine::Color::FromBytes(40, 40, 48);
constexpr engine::Color kGrid = engine::Color::FromBytes(214, 214, 222);

// One colour a family, told apart at a glance; the scribble, the baseline, in grey.
constexpr engine::Color kFamilyColors[] = {
    engine::Color::FromBytes(220, 60, 50),  engine::Color::FromBytes(240, 120, 150),
    engine::Color::FromBytes(160, 40, 90),  engine::Color::FromBytes(40, 120, 220),
    engine::Color::FromBytes(90, 190, 230), engine::Color::FromBytes(20, 60, 140),
    engine::Color::FromBytes(240, 160, 20), engine::Color::FromBytes(40, 170, 90),
    engine::Color::FromBytes(150, 70, 200), engine::Color::FromBytes(120, 80, 30),
    engine::Color::FromBytes(190, 190, 40), engine::Color::FromBytes(150, 150, 150),
};
// This checks the number of colours only. Their order must follow the values of AttemptFamily,
// since a family's value is used as the index.
static_assert(std::size(kFamilyColors) == kAttemptFamilies.size());

}  // namespace

bool WriteRatingPlot(const std::vector<LevelRatingRow>& rows, const std::filesystem::path& file) {
    std::unique_ptr<engine::RenderTarget> target;
    // Only a failure to create the target is caught here; an exception from the drawing below
    // passes on to the caller.
    try {
        target = engine::RenderTarget::CreateOffscreenTarget(kWidth, kHeight);
    } catch (const std::exception& e) {  // no renderer for the picture: said, not a crash
        engine::Log::ErrorF("rate-levels: cannot draw {}: {}", file.string(), e.what());
        return false;
    }
    target->BeginFrame(engine::Color::White(), engine::WorldView{{0, 0}, {1, 1}});
    target->SetSpace(engine::DrawSpace::Screen);
    engine::Painter& p = *target;

    const int first = rows.empty() ? 1 : rows.front().level;
    const int last = rows.empty() ? 1 : rows.back().level;
    // At least 1, so that levels that are all the same do not divide by zero. For levels 1 to 40
    // the span is 39, which puts level 1 at pixel 90 and level 40 at 1190; a single row goes to
    // the middle, 640.
    const float span = static_cast<float>(std::max(1, last - first));
    auto x = [&](int level) {
        return rows.size() <= 1 ? (kLeft + kRight) / 2
                                : kLeft + (kRight - kLeft) * static_cast<float>(level - first) / span;
    };
    // A share of 0.5 lands at 80 + 620 * 0.5 = 390 pixels.
    auto y = [](double share) { return kBottom + (kTop - kBottom) * static_cast<float>(share); };

    for (int percent = 0; percent <= 100; percent += 10) {
        const float gy = y(percent / 100.0);
        const glm::vec2 line[] = {{kLeft, gy}, {kRight, gy}};
        p.StrokePolyline(line, percent == 50 || percent == 60 ? 2.0f : 1.0f, percent == 0 ? kInk : kGrid,
                         false);
        p.DrawText(fmt::format("{}%", percent), {kLeft - 12, gy}, 18, kInk, engine::TextAlign::Right);
    }
    // With more than 20 rows only the first level and the multiples of five get a number, so the
    // labels do not run into each other; every row keeps its tick.
    const int labelEvery = rows.size() > 20 ? 5 : 1;
    for (const LevelRatingRow& row : rows) {
        const float gx = x(row.level);
        const glm::vec2 tick[] = {{gx, kBottom - 6}, {gx, kBottom}};
        p.StrokePolyline(tick, 1.0f, kInk, false);
        if (row.level == first || row.level % labelEvery == 0)
            p.DrawText(std::to_string(row.level), {gx, kBottom - 22}, 18, kInk, engine::TextAlign::Center);
    }
    p.DrawText("level", {(kLeft + kRight) / 2, 22}, 20, kInk, engine::TextAlign::Center);
    p.DrawText("share of attempts won, by attempt family", {kLeft, kTop + 30}, 24, kInk,
               engine::TextAlign::Left);

    for (AttemptFamily family : kAttemptFamilies) {
        const engine::Color color = kFamilyColors[static_cast<size_t>(family)];
        std::vector<glm::vec2> points;
        for (const LevelRatingRow& row : rows) points.push_back({x(row.level), y(row.Share(family))});
        // A line needs two points, so a single row shows as dots alone.
        if (points.size() >= 2) p.StrokePolyline(points, 3.0f, color, false);
        for (glm::vec2 point : points) p.FillCircle(point, 4.5f, color);
        // The legend runs down from the top, 28 pixels an entry, in the order of the family
        // values.
        const float ly = kTop - 28.0f * static_cast<float>(family);
        const glm::vec2 swatch[] = {{kRight + 30, ly}, {kRight + 70, ly}};
        p.StrokePolyline(swatch, 4.0f, color, false);
        p.DrawText(FamilyName(family), {kRight + 80, ly}, 20, kInk, engine::TextAlign::Left);
    }
    // The frame is ended before the picture is read back, and the result of the save becomes the
    // result of the function.
    target->EndFrame();
    return target->SaveScreenshot(file);
}

}  // namespace tools
