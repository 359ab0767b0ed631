/*
 * Checks the reading helpers of TemplateContext one by one, without files or a scene. Each test
 * parses a small JSON object, reads fields from it through the shared ctx, and compares either the
 * value or the text of the exception that ErrorOf catches. Much of the weight is on that text: it
 * has to name the file, object, component and full path of the field, including through nested
 * objects, list elements and references resolved later.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/TemplateContext.h"

namespace {

using engine::TemplateContext;
using nlohmann::json;

enum class Look { Round, Square };

// The engine is declared before ctx because ctx is constructed from it and must be destroyed
// first.
class TemplateContextTest : public ::testing::Test {
protected:
    TemplateContextTest() : ctx(engine, "Prefabs/x.json") {
        ctx.SetRoot(&engine.CreateGameObject("x"));
        // An empty object path stands for the root, which messages print as "(root)".
        ctx.SetPlace("", "Thing");
    }
    // Runs the callable and returns its exception's text, or "accepted" if it didn't throw. That
    // word matches none of the expected messages, so a read that wrongly succeeds fails both the
    // exact comparisons and the searches for a part of the text.
    template <class Fn>
    std::string ErrorOf(Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "accepted";
    }
    engine::Engine engine;
    TemplateContext ctx;
};

TEST_F(TemplateContextTest, NestedReadsNameTheWholeWayIn) {
    const json f = json::parse(R"({"parts": [{"size": [1, 2]}, {"inner": {"size": [1]}}]})");
    std::vector<glm::vec2> sizes;
    EXPECT_EQ(ErrorOf([&] {
                  ctx.ReadEach(f, "parts", [&](const json& part, size_t) {
                      // The second part has no size and so yields the default (0, 0), which is
                      // pushed before its inner object fails. That is why two sizes are expected
                      // below although the read ends in an error.
                      sizes.push_back(ctx.ReadVec2(part, "size", {0, 0}));
                      ctx.ReadObject(part, "inner", [&](const json& inner) {
                          ctx.ReadVec2(inner, "size", {0, 0});
                      });
                  });
              }),
              "Prefabs/x.json: object \"(root)\", component \"Thing\", field \"parts[1].inner.size\": "
              "expected [x, y], got [1]");
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], glm::vec2(1, 2));
    // The scope closes with the error: the next field is named alone again.
    EXPECT_EQ(ErrorOf([&] { ctx.Require<int>(f, "count"); }),
              "Prefabs/x.json: object \"(root)\", component \"Thing\", field \"count\": is required");
    // An element's own fault names the element.
    EXPECT_NE(ErrorOf([&] {
                  // Convert is given an empty field name, so the message ends at the element,
                  // parts[1], with nothing added after it. Element 0 is a number and passes.
                  ctx.ReadEach(json::parse(R"({"parts": [1, "a"]})"), "parts",
                               [&](const json& v, size_t) { ctx.Convert<float>(v, ""); });
              }).find("field \"parts[1]\": expected a number"),
              std::string::npos);
}

TEST_F(TemplateContextTest, AbsentNestedValuesReadNothingAndWrongKindsAreRefused) {
    bool called = false;
    EXPECT_FALSE(ctx.ReadObject(json::object(), "inner", [&](const json&) { called = true; }));
    EXPECT_FALSE(ctx.ReadEach(json::object(), "parts", [&](const json&, size_t) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_NE(ErrorOf([&] {
                  ctx.ReadObject(json::parse(R"({"inner": [1]})"), "inner", [](const json&) {});
              }).find("field \"inner\": expected an object, got [1]"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  ctx.ReadEach(json::parse(R"({"parts": {}})"), "parts", [](const json&, size_t) {});
              }).find("field \"parts\": expected an array"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  // The fault lies with the component's whole value, so the message names no
                  // field.
                  ctx.ExpectOnly(json::parse("[1]"), {"a"});
              }).find("component \"Thing\": expected an object of fields"),
              std::string::npos);
    // A default json is null, and that counts as a component without fields, unlike the array
    // above.
    EXPECT_NO_THROW(ctx.ExpectOnly(json(), {"a"}));
}

TEST_F(TemplateContextTest, ChoicesRangesAndLimits) {
    const json f =
        json::parse(R"({"look": "square", "bad": "oval", "one": 2, "two": [1, 3], "neg": -1, "big": 5})");
    // The error for an unknown word lists the choices in this order.
    const TemplateContext::Choices<Look> looks = {{"round", Look::Round}, {"square", Look::Square}};
    EXPECT_EQ(ctx.ReadChoice(f, "look", looks, Look::Round), Look::Square);
    EXPECT_EQ(ctx.ReadChoice(f, "absent", looks, Look::Round), Look::Round);
    EXPECT_NE(ErrorOf([&] {
                  ctx.ReadChoice(f, "bad", looks, Look::Round);
              }).find("field \"bad\": expected one of \"round\", \"square\", got \"oval\""),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { ctx.RequireChoice(f, "absent", looks); }).find("field \"absent\": is required"),
              std::string::npos);

    // A single number serves as both ends, so 2 becomes (2, 2), while the pair [1, 3] is taken as
    // it stands.
    EXPECT_EQ(ctx.ReadRange(f, "one", {0, 0}), glm::vec2(2, 2));
    EXPECT_EQ(ctx.ReadRange(f, "two", {0, 0}), glm::vec2(1, 3));
    EXPECT_EQ(ctx.ReadRange(f, "absent", {4, 5}), glm::vec2(4, 5));
    EXPECT_NE(ErrorOf([&] {
                  ctx.ReadRange(f, "look", {0, 0});
              }).find("expected a number or [min, max]"),
              std::string::npos);

    // The upper bound is included: 2 is accepted for the range 0 to 2.
    EXPECT_EQ(ctx.ReadWithin(f, "one", 0.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_NE(ErrorOf([&] { ctx.ReadWithin(f, "big", 0.0f, 0.0f, 1.0f); }).find("must be within 0..1, got 5"),
              std::string::npos);
    EXPECT_NE(
        ErrorOf([&] { ctx.ReadAtLeast(f, "neg", 0, 0); }).find("field \"neg\": must be at least 0, got -1"),
        std::string::npos);
    EXPECT_NE(ErrorOf([&] { ctx.ReadPositive(f, "neg", 1.0f); }).find("must be above 0, got -1"),
              std::string::npos);
    EXPECT_EQ(ctx.ReadPositive(f, "absent", 3.0f), 3.0f);
    // An absent field gives nullopt and not an error or a default, so the caller can tell it from
    // a value that was written.
    EXPECT_EQ(ctx.TryRead<int>(f, "absent"), std::nullopt);
    EXPECT_EQ(ctx.TryRead<int>(f, "big"), 5);
    EXPECT_NE(ErrorOf([&] {
                  // 1e39 fits a double, so the JSON parses, but it is past a float's largest value
                  // of about 3.4e38. The read must refuse it and not store infinity.
                  ctx.ReadVec2(json::parse(R"({"v": [1e39, 0]})"), "v", {0, 0});
              }).find("number out of range"),
              std::string::npos);
}

TEST_F(TemplateContextTest, AReferenceReadInsideAScopeIsNamedWithItWhenItResolves) {
    const json f = json::parse(R"({"link": {"target": "Nowhere"}})");
    // Reading only records the reference: the unknown path raises nothing until RunDeferred, and
    // the setter can stay empty because no object is found for it.
    ctx.ReadObject(f, "link",
                   [&](const json& link) { ctx.ReadReference(link, "target", [](engine::GameObject*) {}); });
    // The place is cleared and the "link" scope has already closed, so the names in the message
    // can only come from what was kept when the reference was read.
    ctx.SetPlace("", "");
    EXPECT_EQ(ErrorOf([&] { ctx.RunDeferred(); }),
              "Prefabs/x.json: object \"(root)\", component \"Thing\", field \"link.target\": "
              "no object at path \"Nowhere\"");
}

// Element names share one buffer as a list is read: the tenth and later elements, and the
// elements of a list inside a list, are still named right.
TEST_F(TemplateContextTest, LongListsNameTheirElementsRight) {
    json points = json::array();
    // Fills indexes 0 to 10 with valid points, so the bad one pushed next is number 11 and its
    // name needs two digits where the first ten needed one.
    for (int i = 0; i < 11; ++i) points.push_back({i, i});
    points.push_back({1});
    EXPECT_EQ(ErrorOf([&] {
                  ctx.ReadArray<glm::vec2>(json{{"points", points}}, "points");
              }),
              "Prefabs/x.json: object \"(root)\", component \"Thing\", field \"points[11]\": "
              "expected [x, y], got [1]");
    json parts = json::array();
    for (int i = 0; i < 10; ++i) parts.push_back(json{{"size", {1, 1}}});
    // The eleventh part is the only one with points; the others read as empty lists. Its first two
    // points are valid and the third is a string, which gives parts[10].points[2].
    parts.push_back(json{{"size", {1, 1}}, {"points", {{0, 0}, {0, 0}, "x"}}});
    EXPECT_EQ(ErrorOf([&] {
                  ctx.ReadEach(json{{"parts", parts}}, "parts", [&](const json& part, size_t) {
                      // Reading size first puts another name after parts[10], which must be gone
                      // again when points is named.
                      ctx.ReadVec2(part, "size", {0, 0});
                      ctx.ReadArray<glm::vec2>(part, "points");
                  });
              }),
              "Prefabs/x.json: object \"(root)\", component \"Thing\", field \"parts[10].points[2]\": "
              "expected [x, y], got \"x\"");
}

}  // namespace
