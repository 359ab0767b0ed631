/*
 * Makes interface pieces in layers: Box creates a child object with a centred rectangle, Fill
 * stretches such a box, Panel and Label put an image or a text on a box that exists, and
 * LabelledButton combines them. The pieces belong to the scene, and callers receive references to
 * them.
 */
#include "screens/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::ui {

engine::GameObject& Box(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec2 at,
                        glm::vec2 size) {
    engine::GameObject& obj = engine.CreateGameObject(std::move(name), &parent.GetTransform());
    auto& rect = obj.AddComponent<engine::RectTransform>();
    // Both anchors share the parent's centre, so the size delta is the full size and the position
    // is an offset from that centre.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return obj;
}

engine::GameObject& Fill(engine::Engine& engine, engine::GameObject& parent, std::string name) {
    // The zeros matter: once the anchors reach the parent's corners, the size delta is added to
    // the parent's size, so zero fits it exactly.
    engine::GameObject& obj = Box(engine, parent, std::move(name), {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* rect = obj.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    return obj;
}

engine::Image& Panel(engine::GameObject& box, engine::Color fill, float cornerRadius, float outline) {
    auto& image = box.AddComponent<engine::Image>();
    image.SetColor(fill);
    image.SetCornerRadius(cornerRadius);
    if (outline > 0.0f) {
        image.SetOutlineWidth(outline);
        image.SetOutlineColor(kInk);
    }
    return image;
}

engine::Text& Label(engine::GameObject& box, std::string_view text, float fontSize, engine::Color colour,
                    float outline) {
    auto& label = box.AddComponent<engine::Text>();
    label.SetText(std::string(text));
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.SetShrinkToFit(true);
    // The shadow comes with the outline; a label without one gets neither.
    if (outline > 0.0f) {
        label.SetOutlineWidth(outline);
        label.SetOutlineColor(kInk);
        label.SetShadowOffset({0.0f, -3.0f});
        label.SetShadowColor({0.0f, 0.0f, 0.0f, 0.25f});
    }
    return label;
}

engine::Button& LabelledButton(engine::Engine& engine, engine::GameObject& parent, std::string name,
                               glm::vec2 at, glm::vec2 size, engine::Color fill, std::string_view text,
                               float fontSize) {
    engine::GameObject& box = Box(engine, parent, std::move(name), at, size);
    // A radius of half the height makes the ends round: a height of 104 gives 52.
    Panel(box, fill, size.y * 0.5f, 6.0f);
    auto& button = box.AddComponent<engine::Button>();
    button.SetPressedScale(0.92f);
    // Leaves 15 units free on each side: a button 300 wide has a label 270 wide.
    engine::GameObject& label = Box(engine, box, "Label", {0.0f, 3.0f}, {size.x - 30.0f, size.y});
    Label(label, text, fontSize, engine::Color::White(), 5.0f);
    return button;
}

}  // namespace game::ui
