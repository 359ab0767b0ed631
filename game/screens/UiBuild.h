#pragma once
// Interface pieces made in code, for the screens whose contents follow the tables (a cell per
// level on the map, a card per hero in the wardrobe): centred rectangles under a parent, in
// canvas units, in the look of the authored screens (rounded, dark outline, bright fills).

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game::ui {

inline constexpr engine::Color kInk = engine::Color::FromBytes(0x2B, 0x2D, 0x42);
inline constexpr engine::Color kPaper = engine::Color::FromBytes(0xFF, 0xF8, 0xE7);
inline constexpr engine::Color kBlue = engine::Color::FromBytes(0x3A, 0x86, 0xFF);
inline constexpr engine::Color kGreen = engine::Color::FromBytes(0x38, 0xB0, 0x00);
inline constexpr engine::Color kOrange = engine::Color::FromBytes(0xFF, 0x9F, 0x1C);
inline constexpr engine::Color kGold = engine::Color::FromBytes(0xFF, 0xD1, 0x66);
inline constexpr engine::Color kGrey = engine::Color::FromBytes(0x9A, 0x9C, 0xAE);
inline constexpr engine::Color kRed = engine::Color::FromBytes(0xE6, 0x39, 0x46);

// An empty rectangle centred at `at` (from the parent's centre, y up) of `size`.
engine::GameObject& Box(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec2 at,
                        glm::vec2 size);
// A rectangle stretched over the whole parent.
engine::GameObject& Fill(engine::Engine& engine, engine::GameObject& parent, std::string name);
engine::Image& Panel(engine::GameObject& box, engine::Color fill, float cornerRadius, float outline = 0.0f);
engine::Text& Label(engine::GameObject& box, std::string_view text, float fontSize, engine::Color colour,
                    float outline = 0.0f);
// A rounded button with a white, outlined label over it; the label is the button's child "Label".
engine::Button& LabelledButton(engine::Engine& engine, engine::GameObject& parent, std::string name,
                               glm::vec2 at, glm::vec2 size, engine::Color fill, std::string_view text,
                               float fontSize);

}  // namespace game::ui
