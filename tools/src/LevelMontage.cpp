/*
 * Builds one picture of the start frames of a range of levels. Each level is played by a headless
 * child run that saves a screenshot into a temporary folder; the frames are then loaded back,
 * drawn into an offscreen grid with their numbers, and saved. The level number in the file name is
 * what ties a run to its cell, so TakeFrames and LayOut must name the files alike.
 */
#include "tools/LevelMontage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AssetsLocator.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "host/ChildRuns.h"
#include "host/LevelRange.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// The level waits for its first stroke while the replay still has something to come.
constexpr const char* kWaitingReplay =
    "# waits: nothing is drawn before the frame is taken\n30.000 move 0.0 0.0\n";
// The loading screen is over and the level is up (about two seconds of game time).
constexpr const char* kFrameSeconds = "2.5";
constexpr int kColumns = 8;
constexpr int kCellWidth = 150;  // a fifth of the game's 750 × 1664 frame
constexpr int kCellHeight = 333;
constexpr int kLabel = 30;
constexpr int kGap = 8;

// Every level's start frame, each from a headless run of its own: level-N.png in `work`. False
// (said why) when the runs could not be started.
bool TakeFrames(const fs::path& assets, std::pair<int, int> range, const fs::path& work, int jobs) {
    const fs::path replay = work / "wait.replay";
    std::ofstream(replay) << kWaitingReplay;
    std::vector<host::ChildRun> runs;
    for (int level = range.first; level <= range.second; ++level) {
        const fs::path shot = work / fmt::format("level-{}.png", level);
        runs.push_back(host::ChildRun{
            {"--headless", "--level", std::to_string(level), "--replay", replay.string(), "--seconds",
             kFrameSeconds, "--screenshot", shot.string(), "--assets", assets.string()},
            work / fmt::format("level-{}.out", level),
            work / fmt::format("level-{}.err", level)});
    }
    try {
        host::RunChildren(runs, jobs, {});
    } catch (const std::exception& e) {
        engine::Log::ErrorF("--montage: {}", e.what());
        return false;
    }
    // The runs' exit statuses are not looked at here: a run that failed shows up later as a
    // picture LayOut cannot load.
    return true;
}

// The frames in a grid, each with its level's number under it; `missing` counts the levels that
// gave none.
std::unique_ptr<engine::RenderTarget> LayOut(std::pair<int, int> range, const fs::path& work, int& missing) {
    const int count = range.second - range.first + 1;
    const int columns = std::min(kColumns, count);
    // Rounded up, so a part-filled last line still gets its room: 10 levels in 8 columns make 2
    // lines, and a picture 1272 wide and 750 high.
    const int lines = (count + columns - 1) / columns;
    const int width = columns * (kCellWidth + kGap) + kGap;
    const int height = lines * (kCellHeight + kLabel + kGap) + kGap;
    auto target = engine::RenderTarget::CreateOffscreenTarget(width, height);
    target->BeginFrame(engine::Color::FromBytes(250, 248, 240), engine::WorldView{{0, 0}, {1, 1}});
    target->SetSpace(engine::DrawSpace::Screen);
    missing = 0;
    for (int i = 0; i < count; ++i) {
        const int level = range.first + i;
        const float left = static_cast<float>(kGap + (i % columns) * (kCellWidth + kGap));
        const float top = static_cast<float>(height - kGap - (i / columns) * (kCellHeight + kLabel + kGap));
        const float bottom = top - kCellHeight;
        const auto frame = engine::Texture::LoadFile(work / fmt::format("level-{}.png", level));
        if (!frame) {
            // The cell stays blank and the others keep their places, as a cell's position comes
            // from i and not from the frames loaded so far.
            ++missing;
            continue;
        }
        const glm::vec2 corners[4] = {
            {left, bottom}, {left + kCellWidth, bottom}, {left + kCellWidth, top}, {left, top}};
        target->DrawTexture(*frame, corners, engine::Color::White());
        target->DrawText(fmt::format("{}", level), {left + kCellWidth / 2.0f, bottom - kLabel / 2.0f}, 22,
                         engine::Color::FromBytes(40, 40, 48), engine::TextAlign::Center);
    }
    target->EndFrame();
    return target;
}

}  // namespace

// Returns 2 when the assets or the level range are no good, 1 when the work itself fails, and 0
// once the picture is saved.
int WriteLevelMontage(const host::HostOptions& run, const ToolOptions& options) {
    const auto assets = engine::AssetsLocator::Locate(run.assetsDir);
    if (!assets) return 2;
    const auto range = host::ReadLevelRange(*assets, options.levels, "--montage");
    if (!range) return 2;
    const auto work = engine::DataFolder::MakeTemporary();
    if (!work) return 1;
    if (!TakeFrames(*assets, *range, *work, options.jobs > 0 ? options.jobs : host::DefaultParallelRuns()))
        return 1;
    int missing = 0;
    const auto target = LayOut(*range, *work, missing);
    // One missing frame is enough to give up the picture. Returning before the folder is removed
    // keeps each run's .out and .err files for a look at the cause.
    if (missing > 0) {
        engine::Log::ErrorF("--montage: {} of {} levels gave no frame; their runs are kept in {}", missing,
                            range->second - range->first + 1, work->string());
        return 1;
    }
    std::error_code ignored;
    // The frames are already drawn into the target, so their files are no longer needed for
    // saving.
    fs::remove_all(*work, ignored);
    if (!target->SaveScreenshot(options.montage)) return 1;
    engine::Log::InfoF("montage: {}", options.montage);
    return 0;
}

}  // namespace tools
