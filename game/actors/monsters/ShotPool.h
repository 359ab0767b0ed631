#pragma once
// Shots (the gunners', boomerang throwers' and cannons' projectiles) are pooled per template in
// ChildMonsterPools, keyed by the template's path. A shot is a pooled object: when it has hit
// or its round is reset, the engine takes it out of the scene as a destroy would and keeps it,
// and its Bullet hands it back to the pool; the next shot of the template takes it again, made
// as a new copy would be (placement, speed, instance ids), so that play goes on exactly as with
// a new copy, and allocates nothing.

#include <cstddef>
#include <string>

namespace engine {
class Engine;
class Template;
class Transform;
}  // namespace engine

namespace game {

class Bullet;

// A shot of the template at `path` (under `parent` when given), active, with its Bullet (fields
// at their defaults); null when the template cannot be built.
Bullet* TakeShot(engine::Engine& engine, const std::string& path, const engine::Template& tmpl,
                 engine::Transform* parent = nullptr);

// Makes hidden shots of the template until `count` are pooled under `path`. Nothing in them wakes
// until one is taken, so it starts in play exactly as a new copy would.
void ReadyShot(engine::Engine& engine, const std::string& path, const engine::Template& tmpl, size_t count);

}  // namespace game
