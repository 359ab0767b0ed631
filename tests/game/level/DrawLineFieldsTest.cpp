// The stroke maker's template fields: nested material objects are read with the engine's scoped
// readers, so a fault names the whole way in, and a shader must be one the engine knows.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "actors/DrawLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "level/GameplayComponents.h"

namespace {

// Splices each table row into a one-component template, instantiates it and compares the captured
// log with the row's expected fault. An empty fault turns the expectation round: an object must be
// built and the log must hold no errors. The rows prove only what is refused or accepted, so a
// separate test at the end loads valid values and reads them back from the built component.
struct Row {
    const char* name;
    const char* fields;  // the DrawLine component's fields after "type"
    // Looked up as a substring, so a row may stop early: BadColour gives only the field's path and
    // leaves the wording after it free.
    const char* fault;   // the end of the logged fault, "" when the template loads
};

// GoogleTest finds this overload by the argument's type and uses it to show a failing row by name
// instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The numeric rows cover three kinds of bound: friction has a lower one only, bounciness must lie
// within 0..1, and a line width of exactly 0 is already refused.
const std::vector<Row> kRows = {
    {"Defaults", "", ""},
    {"UnknownShader", R"("material": {"shader": "Sprites/Defualt"})",
     R"(field "material.shader": expected one of "Sprites/Default", "Sprites/Black", "Standard", got "Sprites/Defualt")"},
    {"UnknownMaterialField", R"("material": {"mainTexture": "Prefabs/M/x"})",
     R"(field "material.mainTexture": unknown field)"},
    {"MaterialNotAnObject", R"("material": "Sprites/Default")",
     R"(field "material": expected an object, got "Sprites/Default")"},
    {"BadColour", R"("material": {"color": "red"})", R"(field "material.color")"},
    {"NegativeFriction", R"("material2D": {"friction": -0.5})",
     R"(field "material2D.friction": must be at least 0, got -0.5)"},
    {"BouncinessAboveOne", R"("material2D": {"bounciness": 1.5})",
     R"(field "material2D.bounciness": must be within 0..1, got 1.5)"},
    {"UnknownPhysicsField", R"("material2D": {"density": 2})",
     R"(field "material2D.density": unknown field)"},
    {"ZeroWidth", R"("lineWidth": 0)", R"(field "lineWidth": must be above 0, got 0)"},
};

class DrawLineFields : public testing::TestWithParam<Row> {
protected:
    DrawLineFields() {
        // Must come before Build, because the template refers to the component only by the string
        // "DrawLine".
        game::RegisterGameplayComponents(m_engine.EmplaceSystem<engine::ComponentRegistry>());
    }

    engine::GameObject* Build(const Row& row) {
        std::string component = R"({"type": "DrawLine")";
        // The comma goes in only when fields follow. Without this check the Defaults row would end
        // in ", }", which is not valid JSON.
        if (*row.fields) component += std::string(", ") + row.fields;
        component += "}";
        auto tmpl = engine::Template::Parse("Test/Stroke",
                                            R"({"name": "Stroke", "components": [)" + component + "]}");
        return engine::Instantiate(m_engine, *tmpl);
    }

    // Declared before the engine, so it is constructed first and destroyed last and is there for
    // the engine's whole life.
    engine::LogCapture m_log;
    engine::Engine m_engine;
};

TEST_P(DrawLineFields, AFaultNamesTheNestedFieldAndBuildsNothing) {
    const Row& row = GetParam();
    engine::GameObject* built = Build(row);
    const std::vector<std::string> errors = m_log.Errors();
    if (!*row.fault) {
        // front() on an empty vector is undefined, hence the test for errors before the message is
        // put together.
        ASSERT_NE(built, nullptr) << (errors.empty() ? "" : errors.front());
        EXPECT_TRUE(errors.empty());
        return;
    }
    EXPECT_EQ(built, nullptr);
    // One mistake must give one error, not a chain of them. It is an ASSERT because the lines
    // below index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Test/Stroke.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(row.fault), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Templates, DrawLineFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs the names to be unique, so a new row's name must keep to
                             // that.
                             return std::string(info.param.name);
                         });

TEST(DrawLineFieldsRead, TheMaterialsReachTheComponent) {
    engine::LogCapture log;
    engine::Engine e;
    game::RegisterGameplayComponents(e.EmplaceSystem<engine::ComponentRegistry>());
    auto tmpl =
        engine::Template::Parse("Test/Stroke", R"({"name": "Stroke", "components": [{"type": "DrawLine",
        "lineWidth": 0.1, "material": {"shader": "Sprites/Black", "color": "#ff0000"},
        "material2D": {"friction": 0.6, "bounciness": 0.25}}]})");
    engine::GameObject* built = engine::Instantiate(e, *tmpl);
    ASSERT_NE(built, nullptr);
    const game::DrawLine* draw = built->GetComponent<game::DrawLine>();
    ASSERT_NE(draw, nullptr);
    EXPECT_FLOAT_EQ(draw->lineWidth, 0.1f);
    ASSERT_NE(draw->material, nullptr);
    EXPECT_EQ(draw->material->GetShaderName(), engine::Material::kBlackShader);
    // "#ff0000" has red at 255 of 255, which is 1.0, and green at 0.
    EXPECT_FLOAT_EQ(draw->material->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(draw->material->GetColor().g, 0.0f);
    ASSERT_NE(draw->material2D, nullptr);
    EXPECT_FLOAT_EQ(draw->material2D->friction, 0.6f);
    EXPECT_FLOAT_EQ(draw->material2D->bounciness, 0.25f);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
