// The SDL pump against a real (dummy-driver) window that draws at a logical size: SDL hands the
// pointer over in logical pixels, and the pump must not scale it a second time.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine::test {
namespace {

TEST(SdlPointer, LogicalCoordinatesAreTakenAsTheyComeAndAResizeKeepsTheScreen) {
    WindowOptions options;
    options.windowWidth = 375;
    options.windowHeight = 832;
    options.logicalWidth = 750;
    options.logicalHeight = 1664;
    options.vsync = false;
    Engine engine;
    auto& input = engine.EmplaceSystem<Input>();
    input.AddSource(MakeSdlEventSource());
    engine.EmplaceSystem<RenderSystem>(RenderTarget::CreateWindowTarget(options));
    Uint32 windowId = 0;
    for (Uint32 id = 1; id < 16 && !windowId; ++id)
        if (SDL_GetWindowFromID(id)) windowId = id;
    ASSERT_NE(windowId, 0u) << "the window exists";
    engine.Frame(0.016f);  // one frame drawn and shown, as in the game's steady state

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.windowID = windowId;
    resize.window.data1 = 375;
    resize.window.data2 = 832;
    SDL_PushEvent(&resize);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = windowId;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.which = 0;
    // Window pixels, top-left origin; SDL's renderer turns them into logical ones as the event
    // enters the queue, as it does for the real mouse.
    press.button.x = 130;
    press.button.y = 607;
    SDL_PushEvent(&press);
    engine.Frame(0.016f);

    EXPECT_EQ(engine.GetSystem<Screen>()->GetWidth(), 750) << "the logical screen stays";
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_FLOAT_EQ(input.GetPointerPosition().x, 260.0f);
    EXPECT_FLOAT_EQ(input.GetPointerPosition().y, 1664.0f - 1214.0f);
}

}  // namespace
}  // namespace engine::test
