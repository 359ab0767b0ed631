#pragma once
// Template fields of the drawing components. Colours are "#rrggbb", "#rrggbbaa" or
// [r, g, b, a] with 0..1 floats (a optional); points and vectors are [x, y]. Every field is
// optional; an unknown shader, shape kind or property is an error naming the field.
//
// "Camera": {"orthographicSize": 5, "background": "#8ccdf2", "depth": 0}
//
// "SpriteRenderer": {
//   "sortingOrder": 0, "color": "#ffffff", "flipX": false,
//   "material": {"shader": "Sprites/Default", "color": "#ffffff", "mainTexture": "Prefabs/M/x"},
//   "sprite": "Sprites/crate", "spriteSize": [1, 1],          (a texture resource path)
//   "shapes": [
//     {"type": "polygon", "points": [[0,0],[1,0],[0,1]], ...common},
//     {"type": "circle", "radius": 0.2, ...common},
//     {"type": "roundedBox", "size": [0.4, 0.6], "cornerRadius": 0.08, ...common}
//   ]}        common: "fill", "outline" (colours), "outlineWidth", "offset" [x,y], "rotation" (deg)
//
// "LineRenderer": {"sortingOrder": 0, "positions": [[x,y] or [x,y,z], ...], "useWorldSpace": true,
//   "width": 0.05 (or "startWidth"/"endWidth"), "color": "#1e1a24", "loop": false,
//   "material": {...as above}}
//
// "ParticleSystem": {"sortingOrder": 10, "burstCount": 12, "rate": 0, "duration": 1, "loop": false,
//   "playOnAwake": true, "maxParticles": 200, "lifetime": [0.5, 1.0], "speed": [1, 2],
//   "gravity": 9.81, "drag": 0, "size": [0.05, 0.1], "endSizeFactor": 1, "endAlpha": 0,
//   "colors": ["#ff0000", ...], "shape": "point"|"circle"|"cone"|"box", "shapeRadius": 0.1,
//   "boxSize": [0.2, 0.2], "direction": 90, "spread": 360, "look": "circle"|"square",
//   "spinMax": 360}      (a single number for a range means min = max)
//
// "Animator": {"default": "Stand", "speed": 1, "states": [
//   {"name": "Walk", "length": 0.6, "loop": true, "next": "", "tracks": [
//     {"path": "body", "property": "position"|"rotation"|"scale"|"color",
//      "keys": [[time, value...], ...]}]}]}
//   key values: position/scale [t, x, y]; rotation [t, degrees]; color [t, "#rrggbb"] or
//   [t, r, g, b, a]; keys may also be objects {"t": 0, "v": [x, y] | deg | colour}.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine {

class ComponentRegistry;
class TemplateContext;

void RegisterRenderComponents(ComponentRegistry& registry);

// The "shader" field of a material object, for every factory that reads one: one of Material's
// shader names, `fallback` when absent, and an error naming the field for any other name (a
// misspelt shader would otherwise draw, silently, with the default one).
std::string_view ReadShaderName(const TemplateContext& ctx, const nlohmann::json& material,
                                std::string_view fallback);

}  // namespace engine
