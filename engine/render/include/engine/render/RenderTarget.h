#pragma once
// Where frames go: a window on screen or an offscreen image. Both are Painters; the render
// system opens a frame, lets every Drawable paint, and closes it.

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class Texture;

// The world rectangle the frame shows: what the main camera sees.
struct WorldView {
    glm::vec2 center{0.0f, 0.0f};
    glm::vec2 size{1.0f, 1.0f};  // width and height in world units
};

// The triangles frames sent to the renderer, in pixels, each corner with its colour (RGBA bytes,
// red lowest); for measuring a frame against the renderer's own floor.
struct TriangleLog {
    std::vector<glm::vec2> positions;
    std::vector<uint32_t> colors;
    std::vector<int> indices;  // three a triangle, into positions
    void Clear() {
        positions.clear();
        colors.clear();
        indices.clear();
    }
};

struct WindowOptions {
    std::string title = "Inkguard";
    // The window on the desktop; drawing happens at the logical size and is scaled to fit.
    int windowWidth = 375;
    int windowHeight = 832;
    int logicalWidth = 750;
    int logicalHeight = 1664;
    bool vsync = true;
    // Draw at the screen's own pixels (the renderer's output size, high density) instead of the
    // logical size: the browser's page, where a phone has several device pixels per CSS pixel.
    bool devicePixels = false;
};

class RenderTarget : public Painter {
public:
    // Drawing size in pixels (the logical size of a window).
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // A window follows the screen size the input module reports; offscreen targets keep theirs.
    virtual void Resize(int width, int height) = 0;

    // Clears and sets the world view; the space starts as World.
    virtual void BeginFrame(Color clear, const WorldView& view) = 0;
    // Shows the frame (window) or keeps it as the last frame (offscreen).
    virtual void EndFrame() = 0;

    // The last finished frame, or null when none was drawn.
    virtual std::shared_ptr<Texture> CaptureFrame() = 0;
    // Writes the last finished frame as PNG; false (logged) when there is none or writing fails.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // From now on every triangle drawn is also added to `log` (null: no more); a target that
    // draws no triangles adds none.
    virtual void LogTriangles(TriangleLog* log) { (void)log; }
    // For measuring what a target's own fill of flat colours saves: with `on`, they go through
    // the renderer's geometry call like everything else. A target that has no fill of its own
    // ignores it.
    virtual void FillFlatThroughRenderer(bool on) { (void)on; }

    // Opens a window with its accelerated renderer (software when none); throws
    // std::runtime_error with SDL's message when that fails.
    static std::unique_ptr<RenderTarget> CreateWindowTarget(const WindowOptions& options = {});
    // A software-rendered image of that size; needs no display.
    static std::unique_ptr<RenderTarget> CreateOffscreenTarget(int width, int height);
};

}  // namespace engine
