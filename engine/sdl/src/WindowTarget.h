#pragma once
// A desktop window. Frames are drawn into a canvas texture at the logical size, then scaled
// (letterboxed) onto the window and presented; the canvas can be read back at any time.
// In the browser the drawing is the page's device pixels instead, straight onto the screen: the
// window is made high-density and the drawing size follows the renderer's output through every
// resize and rotation; such a window keeps no frame to read back.

#include <string>

#include "SdlPainter.h"

namespace engine {

// Window data set on a window whose drawing size is its renderer's output size: the event source
// then reports that size to the Screen on resizes.
inline constexpr const char* kDrawsAtDevicePixels = "inkguard.devicePixels";

class WindowTarget : public SdlPainter {
public:
    explicit WindowTarget(const WindowOptions& options);
    ~WindowTarget() override;

    void Resize(int width, int height) override;
    void BeginFrame(Color clear, const WorldView& view) override;
    std::shared_ptr<Texture> CaptureFrame() override;

protected:
    void Finish() override;

private:
    void MakeCanvas(int width, int height);

    SDL_Window* m_window = nullptr;
    SDL_Texture* m_canvas = nullptr;
    bool m_videoStarted = false;
    bool m_direct = false;  // draws at the device pixels, straight onto the screen
};

}  // namespace engine
