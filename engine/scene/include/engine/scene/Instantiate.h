#pragma once
// Copies a template into the scene. The whole tree is built and every field set before any of
// its components wakes (Awake, OnEnable). A faulty template builds nothing: the fault is logged
// ("Template \"<path>\" couldn't be instantiated: <fault>") and the result is null.

#include "engine/scene/Template.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// The copy's root is named after the template followed by "(Clone)"; with a parent, the
// template's pose is local to it. Needs a ComponentRegistry system in the engine.
GameObject* Instantiate(Engine& engine, const Template& tmpl, Transform* parent = nullptr);

}  // namespace engine
