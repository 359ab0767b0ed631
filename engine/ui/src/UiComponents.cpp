#include "engine/ui/UiComponents.h"

#include "UiJsonFields.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

using uijson::Fields;

namespace {

// Every field is read before the component is added, so a bad field leaves the object untouched.
Component& MakeCanvas(GameObject& target, const nlohmann::json& json, TemplateContext&) {
    const Fields f("Canvas", json, {"referenceResolution", "matchWidthOrHeight", "sortingOrder"});
    const glm::vec2 reference = f.Vec2("referenceResolution", {750.0f, 1664.0f});
    const float match = f.Number("matchWidthOrHeight", 0.0f);
    const int order = f.Integer("sortingOrder", 0);
    if (reference.x <= 0.0f || reference.y <= 0.0f)
        throw std::runtime_error("Canvas.referenceResolution: both sides must be positive");
    if (match < 0.0f || match > 1.0f) throw std::runtime_error("Canvas.matchWidthOrHeight: must be within 0..1");
    Canvas& c = target.AddComponent<Canvas>();
    c.SetReferenceResolution(reference);
    c.SetMatchWidthOrHeight(match);
    c.SetSortingOrder(order);
    return c;
}

Component& MakeRectTransform(GameObject& target, const nlohmann::json& json, TemplateContext&) {
    const Fields f("RectTransform", json, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"});
    const glm::vec2 anchorMin = f.Vec2("anchorMin", {0.5f, 0.5f});
    const glm::vec2 anchorMax = f.Vec2("anchorMax", {0.5f, 0.5f});
    const glm::vec2 pivot = f.Vec2("pivot", {0.5f, 0.5f});
    const glm::vec2 position = f.Vec2("anchoredPosition", {0.0f, 0.0f});
    const glm::vec2 size = f.Vec2("sizeDelta", {100.0f, 100.0f});
    RectTransform& rt = target.AddComponent<RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Component& MakeImage(GameObject& target, const nlohmann::json& json, TemplateContext&) {
    const Fields f("Image", json,
                   {"color", "texture", "raycastTarget", "cornerRadius", "outlineWidth", "outlineColor"});
    const Color color = f.ColorValue("color", Color::White());
    std::string texture = f.String("texture", "");
    const bool raycast = f.Boolean("raycastTarget", true);
    const float radius = f.Number("cornerRadius", 0.0f);
    const float outline = f.Number("outlineWidth", 0.0f);
    const Color outlineColor = f.ColorValue("outlineColor", Color::Black());
    if (radius < 0.0f) throw std::runtime_error("Image.cornerRadius: must not be negative");
    if (outline < 0.0f) throw std::runtime_error("Image.outlineWidth: must not be negative");
    Image& img = target.AddComponent<Image>();
    img.SetColor(color);
    img.SetTextureName(std::move(texture));
    img.SetRaycastTarget(raycast);
    img.SetCornerRadius(radius);
    img.SetOutlineWidth(outline);
    img.SetOutlineColor(outlineColor);
    return img;
}

Component& MakeText(GameObject& target, const nlohmann::json& json, TemplateContext&) {
    const Fields f("Text", json,
                   {"text", "fontSize", "color", "alignment", "shrinkToFit", "raycastTarget", "outlineWidth",
                    "outlineColor", "shadowOffset", "shadowColor"});
    std::string text = f.String("text", "");
    const float size = f.Number("fontSize", 32.0f);
    const Color color = f.ColorValue("color", Color::White());
    const TextAlign align = f.Alignment("alignment", TextAlign::Center);
    const bool shrink = f.Boolean("shrinkToFit", false);
    const bool raycast = f.Boolean("raycastTarget", false);
    const float outline = f.Number("outlineWidth", 0.0f);
    const Color outlineColor = f.ColorValue("outlineColor", Color::Black());
    const glm::vec2 shadowOffset = f.Vec2("shadowOffset", {0.0f, 0.0f});
    const Color shadowColor = f.ColorValue("shadowColor", {0.0f, 0.0f, 0.0f, 0.5f});
    if (size <= 0.0f) throw std::runtime_error("Text.fontSize: must be positive");
    if (outline < 0.0f) throw std::runtime_error("Text.outlineWidth: must not be negative");
    Text& t = target.AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(align);
    t.SetShrinkToFit(shrink);
    t.SetRaycastTarget(raycast);
    t.SetOutlineWidth(outline);
    t.SetOutlineColor(outlineColor);
    t.SetShadowOffset(shadowOffset);
    t.SetShadowColor(shadowColor);
    return t;
}

Component& MakeButton(GameObject& target, const nlohmann::json& json, TemplateContext&) {
    const Fields f("Button", json, {"interactable", "pressedTint", "disabledTint", "pressedScale"});
    const bool interactable = f.Boolean("interactable", true);
    const Color pressed = f.ColorValue("pressedTint", Button::kDefaultPressedTint);
    const Color disabled = f.ColorValue("disabledTint", Button::kDefaultDisabledTint);
    const float scale = f.Number("pressedScale", Button::kDefaultPressedScale);
    if (scale <= 0.0f) throw std::runtime_error("Button.pressedScale: must be positive");
    Button& b = target.AddComponent<Button>();
    b.SetInteractable(interactable);
    b.SetPressedTint(pressed);
    b.SetDisabledTint(disabled);
    b.SetPressedScale(scale);
    return b;
}

Component& MakeCanvasGroup(GameObject& target, const nlohmann::json& json, TemplateContext&) {
    const Fields f("CanvasGroup", json, {"alpha", "interactable", "blocksRaycasts"});
    const float alpha = f.Number("alpha", 1.0f);
    const bool interactable = f.Boolean("interactable", true);
    const bool blocks = f.Boolean("blocksRaycasts", true);
    if (alpha < 0.0f || alpha > 1.0f) throw std::runtime_error("CanvasGroup.alpha: must be within 0..1");
    CanvasGroup& g = target.AddComponent<CanvasGroup>();
    g.SetAlpha(alpha);
    g.SetInteractable(interactable);
    g.SetBlocksRaycasts(blocks);
    return g;
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register("Canvas", MakeCanvas);
    registry.Register("RectTransform", MakeRectTransform);
    registry.Register("Image", MakeImage);
    registry.Register("Text", MakeText);
    registry.Register("Button", MakeButton);
    registry.Register("CanvasGroup", MakeCanvasGroup);
}

}  // namespace engine
