#pragma once
// The engine functions lent to the SDL back ends (engine/render/SdlBackends.h).

#include "engine/render/SdlBackends.h"

namespace engine {

const SdlHost& EngineSdlHost();

}  // namespace engine
