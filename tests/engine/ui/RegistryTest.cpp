/*
 * Checks that the UI component factories turn JSON fields into component state and turn bad fields
 * into precise errors. The fixture registers the factories, and Make then finds one by type name
 * and runs it on an object, with a context that supplies the file and place for messages. Tests of
 * good input cast the result to its real type and read it back through getters. Tests of bad input
 * look at the exception's text and at what is left on the object.
 */
#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"
#include "engine/ui/UiComponents.h"

namespace {

using namespace engine;
using engine::test::UiFixture;
using nlohmann::json;

class RegistryTest : public UiFixture {
protected:
    // Has to come before the first Make, which finds its factories in this registry.
    RegistryTest() { RegisterUiComponents(registry); }
    // As a template file would build it: `go` is the file's root.
    Component& Make(std::string_view type, GameObject& go, const json& fields) {
        const ComponentRegistry::Factory* f = registry.Find(type);
        // In the test of bad fields this is caught like other errors, but its text matches none of
        // the expected messages, so a missing type still fails there.
        if (!f) throw std::runtime_error("no factory");
        TemplateContext context(engine, "Prefabs/UI/test.json");
        context.SetRoot(&go);
        // The empty path stands for the root, which messages show as "(root)".
        context.SetPlace("", std::string(type));
        return (*f)(go, fields, context);
    }
    ComponentRegistry registry;
};

TEST_F(RegistryTest, BuildsComponentsFromTheirFields) {
    for (const char* t : {"Canvas", "RectTransform", "Image", "Text", "Button", "CanvasGroup"})
        EXPECT_TRUE(registry.Has(t)) << t;

    GameObject& go = engine.CreateGameObject("btn", &canvasObject->GetTransform());
    auto& rt = dynamic_cast<RectTransform&>(Make("RectTransform", go, json::parse(R"({
        "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -30], "sizeDelta": [-40, 120]})")));
    // Width is 750 - 40 = 710, centred, so x is 20. The pivot is the top edge, 30 below 1664, and
    // the height of 120 puts the bottom at 1634 - 120 = 1514.
    EXPECT_EQ(rt.GetScreenRect(), (UiRect{20, 1664 - 150, 710, 120}));

    auto& img = dynamic_cast<Image&>(Make("Image", go, json::parse(R"({
        "color": "#FF8000", "texture": "ui/btn", "cornerRadius": 12, "outlineWidth": 2,
        "outlineColor": [0, 0, 0, 0.5], "raycastTarget": true})")));
    // Hex 80 is 128, and six digits without alpha give full opacity.
    EXPECT_EQ(img.GetColor(), (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(img.GetTextureName(), "ui/btn");
    EXPECT_FLOAT_EQ(img.GetCornerRadius(), 12.0f);
    EXPECT_EQ(img.GetOutlineColor(), (Color{0, 0, 0, 0.5f}));

    auto& text = dynamic_cast<Text&>(Make("Text", go, json::parse(R"({
        "text": "关卡 1", "fontSize": 48, "alignment": "right", "shadowOffset": [2, -2], "shrinkToFit": true})")));
    EXPECT_EQ(text.GetText(), "关卡 1");
    EXPECT_EQ(text.GetAlignment(), TextAlign::Right);
    // Not among the fields above: a Text does not take rays by default.
    EXPECT_FALSE(text.GetRaycastTarget());

    auto& button = dynamic_cast<Button&>(
        Make("Button", go, json::parse(R"({"interactable": false, "pressedScale": 0.9})")));
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FLOAT_EQ(button.GetPressedScale(), 0.9f);

    GameObject& root = engine.CreateGameObject("root2");
    auto& c = dynamic_cast<Canvas&>(
        Make("Canvas", root, json::parse(R"({"matchWidthOrHeight": 1, "sortingOrder": 3})")));
    EXPECT_FLOAT_EQ(c.GetMatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(c.GetSortingOrder(), 3);

    // No fields at all gives the defaults.
    auto& plain = dynamic_cast<Image&>(Make("Image", root, json::object()));
    EXPECT_EQ(plain.GetColor(), Color::White());
}

TEST_F(RegistryTest, BadFieldsAreNamedAndAddNothing) {
    struct Case {
        const char* type;
        const char* fields;
        const char* message;
    };
    // Each message is matched as a part of the whole text, so most rows leave out the file and
    // object. The last row spells out the full beginning.
    const Case cases[] = {
        {"Image", R"({"colour": [1, 0, 0]})", "component \"Image\", field \"colour\": unknown field"},
        {"Image", R"({"color": "#12345"})", "component \"Image\", field \"color\": expected a colour"},
        {"Image", R"({"color": [1, 2, 0]})", "component \"Image\", field \"color\": expected a colour"},
        {"Image", R"({"cornerRadius": -1})",
         "component \"Image\", field \"cornerRadius\": must be at least 0"},
        {"RectTransform", R"({"sizeDelta": [1]})",
         "component \"RectTransform\", field \"sizeDelta\": expected [x, y]"},
        {"Text", R"({"alignment": "middle"})",
         "component \"Text\", field \"alignment\": expected one of \"left\", \"center\", \"right\", got "
         "\"middle\""},
        {"Text", R"({"fontSize": 0})", "component \"Text\", field \"fontSize\": must be above 0, got 0"},
        {"Button", R"({"interactable": 1})",
         "component \"Button\", field \"interactable\": expected true or false"},
        {"Canvas", R"({"matchWidthOrHeight": 2})",
         "component \"Canvas\", field \"matchWidthOrHeight\": must be within 0..1, got 2"},
        {"Canvas", R"({"referenceResolution": [750, 0]})",
         "field \"referenceResolution\": both sides must be positive"},
        {"CanvasGroup", R"({"alpha": -0.5})",
         "component \"CanvasGroup\", field \"alpha\": must be within 0..1"},
        {"Canvas", R"([1, 2])",
         "Prefabs/UI/test.json: object \"(root)\", component \"Canvas\": expected an object of fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A fresh object for each row, so the final check sees what this row alone left behind.
        GameObject& go = engine.CreateGameObject("bad");
        try {
            Make(c.type, go, json::parse(c.fields));
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A factory that throws must not leave a half-configured component on the object.
        EXPECT_TRUE(go.GetComponents().empty());
    }
}

}  // namespace

namespace {

// A template hands each factory its whole component entry, the type name included.
TEST_F(RegistryTest, TheTypeNameBesideTheFieldsIsAccepted) {
    GameObject& go = engine.CreateGameObject("entry", &canvasObject->GetTransform());
    for (const char* t : {"RectTransform", "Image", "Text", "Button", "CanvasGroup"}) {
        json fields = json::object();
        // The extra key must not be reported as an unknown field.
        fields["type"] = t;
        EXPECT_NO_THROW(Make(t, go, fields)) << t;
    }
    // Accepting "type" does not loosen the check: a misspelt field beside it is still refused.
    EXPECT_THROW(Make("Image", go, json::parse(R"({"type": "Image", "colour": "#fff"})")), std::exception);
}

}  // namespace
