#pragma once
// The size of the screen in pixels. The window or the offscreen target sets it; without either
// it is the portrait reference screen.

#include "engine/core/EngineSystem.h"

namespace engine {

class Screen : public EngineSystem {
public:
    static constexpr int kReferenceWidth = 750;
    static constexpr int kReferenceHeight = 1664;

    Screen() = default;
    Screen(int width, int height) : m_width(width), m_height(height) {}

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetSize(int width, int height) {
        m_width = width;
        m_height = height;
    }

private:
    int m_width = kReferenceWidth;
    int m_height = kReferenceHeight;
};

// The engine's screen, or the reference screen when there is none.
class Engine;
struct ScreenSize {
    int width;
    int height;
};
ScreenSize GetScreenSize(const Engine& engine);

}  // namespace engine
