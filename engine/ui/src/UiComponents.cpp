/*
 * Builds interface components from template JSON and registers one factory per type name. The
 * factories share a path: name the accepted fields, read each value with its fallback and range,
 * add the component, then pass the values to its setters. The fallbacks in the read calls are
 * therefore what a template gets when it leaves a field out.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using Json = nlohmann::json;

Color ReadColor(const TemplateContext& ctx, const Json& f, std::string_view field, Color fallback) {
    // The context works with a plain vec4, so the fallback is unpacked and the result packed
    // again, in r, g, b, a order.
    const glm::vec4 c = ctx.ReadColor(f, field, {fallback.r, fallback.g, fallback.b, fallback.a});
    return {c.r, c.g, c.b, c.a};
}

// Every field is read before the component is added, so a bad field leaves the object untouched.
Component& MakeCanvas(GameObject& target, const Json& f, TemplateContext& ctx) {
    // This list and the reads below belong together: a new field has to be added to both.
    ctx.ExpectOnly(f, {"referenceResolution", "matchWidthOrHeight", "sortingOrder"});
    const glm::vec2 reference = ctx.ReadVec2(f, "referenceResolution", {750.0f, 1664.0f});
    // Canvas::GetScaleFactor answers 1 for such a size, so the canvas would quietly stop scaling;
    // reporting it here names the field.
    if (reference.x <= 0.0f || reference.y <= 0.0f)
        ctx.Fail("referenceResolution", "both sides must be positive");
    // 0 scales by width alone and 1 by height alone; values between blend the two.
    const float match = ctx.ReadWithin(f, "matchWidthOrHeight", 0.0f, 0.0f, 1.0f);
    const int order = ctx.ReadInt(f, "sortingOrder", 0);
    Canvas& c = target.AddComponent<Canvas>();
    c.SetReferenceResolution(reference);
    c.SetMatchWidthOrHeight(match);
    c.SetSortingOrder(order);
    return c;
}

Component& MakeRectTransform(GameObject& target, const Json& f, TemplateContext& ctx) {
    ctx.ExpectOnly(f, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"});
    // An entry without fields gives a 100x100 rectangle at the parent's centre, whereas an object
    // with no RectTransform at all fills its parent.
    const glm::vec2 anchorMin = ctx.ReadVec2(f, "anchorMin", {0.5f, 0.5f});
    const glm::vec2 anchorMax = ctx.ReadVec2(f, "anchorMax", {0.5f, 0.5f});
    const glm::vec2 pivot = ctx.ReadVec2(f, "pivot", {0.5f, 0.5f});
    const glm::vec2 position = ctx.ReadVec2(f, "anchoredPosition", {0.0f, 0.0f});
    // Added to the distance between the anchors, so it is the plain size only when they coincide.
    // Anchors 0 and 1 in a parent 400 wide with this default give 500; a template that wants an
    // exact fill must set it to [0, 0].
    const glm::vec2 size = ctx.ReadVec2(f, "sizeDelta", {100.0f, 100.0f});
    RectTransform& rt = target.AddComponent<RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Component& MakeImage(GameObject& target, const Json& f, TemplateContext& ctx) {
    ctx.ExpectOnly(f, {"color", "texture", "raycastTarget", "cornerRadius", "outlineWidth", "outlineColor"});
    const Color color = ReadColor(ctx, f, "color", Color::White());
    std::string texture = ctx.ReadString(f, "texture", "");
    // Images catch the pointer by default.
    const bool raycast = ctx.ReadBool(f, "raycastTarget", true);
    // There is no upper bound here because Image limits the radius to half the shorter side when
    // it draws.
    const float radius = ctx.ReadAtLeast(f, "cornerRadius", 0.0f, 0.0f);
    const float outline = ctx.ReadAtLeast(f, "outlineWidth", 0.0f, 0.0f);
    const Color outlineColor = ReadColor(ctx, f, "outlineColor", Color::Black());
    Image& img = target.AddComponent<Image>();
    img.SetColor(color);
    img.SetTextureName(std::move(texture));
    img.SetRaycastTarget(raycast);
    img.SetCornerRadius(radius);
    img.SetOutlineWidth(outline);
    img.SetOutlineColor(outlineColor);
    return img;
}

Component& MakeText(GameObject& target, const Json& f, TemplateContext& ctx) {
    ctx.ExpectOnly(f, {"text", "fontSize", "color", "alignment", "shrinkToFit", "raycastTarget",
                       "outlineWidth", "outlineColor", "shadowOffset", "shadowColor"});
    std::string text = ctx.ReadString(f, "text", "");
    // In layout units: the drawn pixel size also depends on the canvas scale and on shrinkToFit.
    // Zero would make the text draw nothing.
    const float size = ctx.ReadPositive(f, "fontSize", 32.0f);
    const Color color = ReadColor(ctx, f, "color", Color::White());
    const TextAlign align = ctx.ReadChoice(
        f, "alignment",
        {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}},
        TextAlign::Center);
    const bool shrink = ctx.ReadBool(f, "shrinkToFit", false);
    // Off by default, unlike for images, so a label lying over a button's image lets the hit
    // through to it.
    const bool raycast = ctx.ReadBool(f, "raycastTarget", false);
    // Zero width here and a zero shadow offset below switch those layers off, so their colours
    // matter only once these are set.
    const float outline = ctx.ReadAtLeast(f, "outlineWidth", 0.0f, 0.0f);
    const Color outlineColor = ReadColor(ctx, f, "outlineColor", Color::Black());
    const glm::vec2 shadowOffset = ctx.ReadVec2(f, "shadowOffset", {0.0f, 0.0f});
    const Color shadowColor = ReadColor(ctx, f, "shadowColor", {0.0f, 0.0f, 0.0f, 0.5f});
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

Component& MakeButton(GameObject& target, const Json& f, TemplateContext& ctx) {
    ctx.ExpectOnly(f, {"interactable", "pressedTint", "disabledTint", "pressedScale"});
    const bool interactable = ctx.ReadBool(f, "interactable", true);
    // The fallbacks come from Button's own constants, so a changed default there reaches templates
    // as well.
    const Color pressed = ReadColor(ctx, f, "pressedTint", Button::kDefaultPressedTint);
    const Color disabled = ReadColor(ctx, f, "disabledTint", Button::kDefaultDisabledTint);
    // A scale of 0 would collapse the pressed button to a quad with no inside, which the hit test
    // can never find.
    const float scale = ctx.ReadPositive(f, "pressedScale", Button::kDefaultPressedScale);
    Button& b = target.AddComponent<Button>();
    // SetInteractable refreshes the look at once, before the tints and scale below are set; a
    // later refresh, such as the one in Update, shows the template's values.
    b.SetInteractable(interactable);
    b.SetPressedTint(pressed);
    b.SetDisabledTint(disabled);
    b.SetPressedScale(scale);
    return b;
}

Component& MakeCanvasGroup(GameObject& target, const Json& f, TemplateContext& ctx) {
    ctx.ExpectOnly(f, {"alpha", "interactable", "blocksRaycasts"});
    // Alphas multiply down the tree, so within 0..1 a group can only fade what is below it: 0.5
    // inside 0.5 gives 0.25.
    const float alpha = ctx.ReadWithin(f, "alpha", 1.0f, 0.0f, 1.0f);
    // Keeps buttons below from being clicked, while their graphics can still catch the pointer.
    const bool interactable = ctx.ReadBool(f, "interactable", true);
    // When false, the hit test skips the whole subtree and the pointer reaches what lies behind.
    const bool blocks = ctx.ReadBool(f, "blocksRaycasts", true);
    CanvasGroup& g = target.AddComponent<CanvasGroup>();
    g.SetAlpha(alpha);
    g.SetInteractable(interactable);
    g.SetBlocksRaycasts(blocks);
    return g;
}

}  // namespace

// The strings are the names under which templates ask for a component, so they are part of the
// template format and should not follow a class rename.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register("Canvas", MakeCanvas);
    registry.Register("RectTransform", MakeRectTransform);
    registry.Register("Image", MakeImage);
    registry.Register("Text", MakeText);
    registry.Register("Button", MakeButton);
    registry.Register("CanvasGroup", MakeCanvasGroup);
}

}  // namespace engine
