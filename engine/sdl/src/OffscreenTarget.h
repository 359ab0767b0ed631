#pragma once
// Frames drawn by SDL's software renderer into an in-memory surface: no window, no display.

#include "SdlPainter.h"

namespace engine {

class OffscreenTarget : public SdlPainter {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;

    void Resize(int width, int height) override;
    std::shared_ptr<Texture> CaptureFrame() override;

protected:
    void Finish() override {}

private:
    SDL_Surface* m_surface = nullptr;
};

}  // namespace engine
