/*
 * Checks which drawables a frame paints, in what order, and what surrounds them: overlay passes, a
 * drawable that throws, and the clear colour. Probe components record how often and in which space
 * they were drawn, and the render system reports the sequence of its latest draw. Where the result
 * is a colour, the test reads pixels from the frame that Draw returns, so a change to the scene
 * shows only after another Draw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

class Probe : public Drawable {
public:
    explicit Probe(DrawSpace space = DrawSpace::World) : m_space(space) {}
    DrawSpace GetDrawSpace() const override { return m_space; }
    void Draw(Painter& p) override {
        seenSpace = p.GetSpace();
        ++draws;
    }
    DrawSpace seenSpace = DrawSpace::World;
    int draws = 0;

private:
    DrawSpace m_space;
};

class Thrower : public Drawable {
public:
    void Draw(Painter&) override { throw std::runtime_error("broken art"); }
};

class DrawOrder : public RenderFixture {
protected:
    // Takes the sorting order and the depth separately, so a test can vary either sort key while
    // the other stays equal.
    Probe& Add(const char* name, int order, float z, DrawSpace space = DrawSpace::World) {
        GameObject& go = engine.CreateGameObject(name);
        go.GetTransform().SetPosition({0, 0, z});
        auto& p = go.AddComponent<Probe>(space);
        p.SetSortingOrder(order);
        return p;
    }
};

TEST_F(DrawOrder, SortsByOrderThenFarToNearThenCreation) {
    Probe& ui = Add("ui", -100, 0, DrawSpace::Screen);
    Probe& front = Add("front", 1, 0);
    Probe& farLow = Add("farLow", 0, 5);
    Probe& nearLow = Add("nearLow", 0, -5);
    Probe& sameA = Add("sameA", 0, 0);
    Probe& sameB = Add("sameB", 0, 0);
    Draw();
    // Order 0 comes before order 1. Within order 0, larger z is farther away, so z 5, 0, 0, -5 is
    // the painting order, and sameA precedes sameB by creation. The ui probe has order -100 yet
    // comes last, because screen space is painted after the world.
    const std::vector<Drawable*> expected{&farLow, &sameA, &sameB, &nearLow, &front, &ui};
    EXPECT_EQ(render->GetLastDrawOrder(), expected);
    EXPECT_EQ(front.seenSpace, DrawSpace::World);
    EXPECT_EQ(ui.seenSpace, DrawSpace::Screen);
}

TEST_F(DrawOrder, SkipsInactiveDisabledAndDestroyed) {
    Probe& shown = Add("shown", 0, 0);
    Probe& hidden = Add("hidden", 0, 0);
    Probe& disabled = Add("disabled", 0, 0);
    Probe& gone = Add("gone", 0, 0);
    hidden.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    engine.Destroy(gone.GetGameObject());
    Draw();
    EXPECT_EQ(render->GetLastDrawOrder(), std::vector<Drawable*>{&shown});
    EXPECT_EQ(render->GetLastDrawCount(), 1u);
}

TEST_F(DrawOrder, HigherOrderPaintsOverLowerOnes) {
    auto square = [&](const char* name, Color c, int order) {
        auto& r = engine.CreateGameObject(name).AddComponent<SpriteRenderer>();
        Shape s;
        // Both squares cover the same area around the origin, so the pixel there shows whichever
        // was painted last.
        s.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        s.fill = c;
        r.AddShape(s);
        r.SetSortingOrder(order);
    };
    square("top", Color::FromBytes(255, 0, 0), 3);  // created first, drawn last
    square("bottom", Color::FromBytes(0, 0, 255), 1);
    const auto frame = Draw();
    EXPECT_TRUE(Near(At(*frame, *camera, {0, 0}), Color::FromBytes(255, 0, 0)));
}

TEST_F(DrawOrder, OverlayPassesRunAfterDrawablesInScreenSpaceAndCanBeRemoved) {
    std::vector<std::string> calls;
    Add("world", 0, 0);
    // The handle is kept so that this pass alone can be removed later while the other one stays.
    const auto first = render->AddOverlayPass([&](Painter& p) {
        calls.push_back(p.GetSpace() == DrawSpace::Screen ? "gui(screen)" : "gui(world)");
        p.FillPolygon(std::vector<glm::vec2>{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, Color::Black());
    });
    render->AddOverlayPass([&](Painter&) { calls.push_back("debug"); });
    auto frame = Draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"gui(screen)", "debug"}));
    // The pass fills 20 units up from the bottom, but GetPixel counts rows from the top, so row
    // kHeight - 5 lies inside the square.
    EXPECT_EQ(frame->GetPixel(5, kHeight - 5), Color::Black()) << "screen origin is the bottom left";
    render->RemoveOverlayPass(first);
    calls.clear();
    frame = Draw();
    EXPECT_EQ(calls, std::vector<std::string>{"debug"});
    EXPECT_EQ(frame->GetPixel(5, kHeight - 5), Color::White());
}

TEST_F(DrawOrder, AFailingDrawableIsLoggedAndTheRestStillDraw) {
    LogCapture log;
    engine.CreateGameObject("bad").AddComponent<Thrower>();
    Probe& after = Add("after", 1, 0);
    Draw();
    EXPECT_EQ(after.draws, 1);
    // The text carried by the exception must reach the log, so the broken drawable can be traced
    // although the frame went on.
    EXPECT_TRUE(LinesWith(log, "broken art") > 0);
}

TEST_F(DrawOrder, ClearsWithTheMainCameraBackground) {
    GameObject& other = engine.CreateGameObject("Other");
    other.AddComponent<Camera>().SetBackgroundColor({0, 1, 0, 1});
    camera->SetBackgroundColor({0, 0, 1, 1});
    auto frame = Draw();
    EXPECT_EQ(frame->GetPixel(3, 3), Color::FromBytes(0, 0, 255));
    camera->GetGameObject().SetTag("Untagged");
    frame = Draw();
    EXPECT_EQ(frame->GetPixel(3, 3), Color::FromBytes(0, 0, 255)) << "first camera when none is tagged";
    camera->SetEnabled(false);
    frame = Draw();
    EXPECT_EQ(frame->GetPixel(3, 3), Color::FromBytes(0, 255, 0));
}

}  // namespace
}  // namespace engine::test
