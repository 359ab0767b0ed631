#pragma once
// The callable references of the shell: an operation bound to an object (or a free one), equal
// when they bind the same operation to the same object.

#include "engine/core/Delegate.h"

namespace game {

class MyTimer;

// A subscriber of the per-frame update; the argument is the frame's delta time in seconds.
using FloatValueHandler = engine::Delegate<void(float deltime)>;
// No arguments, no result.
using CallbackHandler = engine::Delegate<void()>;
// Called with the timer that fired; it may read and change that timer's fields.
using TimerHandler = engine::Delegate<void(MyTimer& timer)>;

}  // namespace game
