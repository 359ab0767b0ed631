/*
 * Opens a haptic device as an opaque pointer and plays rumble on it at strength 0.6 for the given
 * milliseconds; playing and closing do nothing on null, so a failed open needs no special
 * handling.
 */
#include "Rumble.h"

#include <SDL.h>

namespace engine {

void* OpenRumble() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return nullptr;
    SDL_Haptic* device = SDL_HapticOpen(0);
    if (device && SDL_HapticRumbleInit(device) != 0) {
        SDL_HapticClose(device);
        device = nullptr;
    }
    return device;
}

void Rumble(void* device, int ms) {
    if (device) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device), 0.6f, static_cast<Uint32>(ms));
}

void CloseRumble(void* device) {
    if (device) SDL_HapticClose(static_cast<SDL_Haptic*>(device));
}

}  // namespace engine
