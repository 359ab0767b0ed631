#pragma once
// A recording painter, a fixture with a screen, a UiSystem fed by a test pointer, and helpers
// that build canvas children.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

struct PaintCall {
    enum Kind { Fill, Stroke, Circle, Texture, Text } kind;
    std::vector<glm::vec2> points;
    engine::Color color;
    std::string text;
    float size = 0.0f;
    engine::TextAlign align = engine::TextAlign::Left;
};

class RecordingPainter : public engine::Painter {
public:
    void SetSpace(engine::DrawSpace s) override { space = s; }
    engine::DrawSpace GetSpace() const override { return space; }
    void FillPolygon(std::span<const glm::vec2> pts, engine::Color c) override {
        calls.push_back({PaintCall::Fill, {pts.begin(), pts.end()}, c, {}, 0.0f, {}});
    }
    void StrokePolyline(std::span<const glm::vec2> pts, float width, engine::Color c, bool) override {
        calls.push_back({PaintCall::Stroke, {pts.begin(), pts.end()}, c, {}, width, {}});
    }
    void FillCircle(glm::vec2 center, float r, engine::Color c) override {
        calls.push_back({PaintCall::Circle, {center}, c, {}, r, {}});
    }
    void DrawTexture(const engine::Texture&, const glm::vec2 (&corners)[4], engine::Color tint) override {
        calls.push_back(
            {PaintCall::Texture, {corners[0], corners[1], corners[2], corners[3]}, tint, {}, 0.0f, {}});
    }
    void DrawText(std::string_view utf8, glm::vec2 anchor, float px, engine::Color c,
                  engine::TextAlign a) override {
        calls.push_back({PaintCall::Text, {anchor}, c, std::string(utf8), px, a});
    }
    // Every character is half as wide as the size, lines are as high as the size.
    glm::vec2 MeasureText(std::string_view utf8, float px) override {
        return {0.5f * px * static_cast<float>(utf8.size()), px};
    }
    std::vector<PaintCall> Of(PaintCall::Kind kind) const {
        std::vector<PaintCall> out;
        for (const PaintCall& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

    engine::DrawSpace space = engine::DrawSpace::World;
    std::vector<PaintCall> calls;
};

// Draws the screen-space drawables the way the render system does: by sorting order, ties in
// creation order.
inline void DrawScreenSpace(engine::Engine& engine, engine::Painter& painter) {
    std::vector<engine::Drawable*> list;
    for (engine::Component* c : engine.GetAllComponents())
        if (auto* d = dynamic_cast<engine::Drawable*>(c);
            d && d->IsActiveAndEnabled() && d->GetDrawSpace() == engine::DrawSpace::Screen)
            list.push_back(d);
    std::stable_sort(list.begin(), list.end(),
                     [](auto* a, auto* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    painter.SetSpace(engine::DrawSpace::Screen);
    for (engine::Drawable* d : list) d->Draw(painter);
}

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        screen = &engine.EmplaceSystem<engine::Screen>(750, 1664);
        ui = &engine.EmplaceSystem<engine::UiSystem>();
        ui->SetPointerSource([this] {
            engine::PointerState s = pointer;
            pointer.down = pointer.up = false;  // edges last one frame
            return s;
        });
        canvasObject = &engine.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    engine::GameObject& Element(const std::string& name, engine::GameObject* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        engine::GameObject& go =
            engine.CreateGameObject(name, &(parent ? parent : canvasObject)->GetTransform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        return go;
    }
    // A centred box of `size` at `position` from the canvas centre, with an image.
    engine::Image& Box(const std::string& name, glm::vec2 position, glm::vec2 size,
                       engine::GameObject* parent = nullptr) {
        engine::GameObject& go =
            Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return go.AddComponent<engine::Image>();
    }

    // Screen point of a canvas-centre-relative position at the reference screen.
    static glm::vec2 At(glm::vec2 fromCentre) { return glm::vec2(375.0f, 832.0f) + fromCentre; }

    void Down(glm::vec2 p) {
        pointer = {true, true, false, p};
        engine.Frame(0.016f);
    }
    void Hold(glm::vec2 p) {
        pointer = {false, true, false, p};
        engine.Frame(0.016f);
    }
    void Up(glm::vec2 p) {
        pointer = {false, false, true, p};
        engine.Frame(0.016f);
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }
    void Idle() {
        pointer = {false, false, false, pointer.position};
        engine.Frame(0.016f);
    }

    engine::Engine engine;
    engine::Screen* screen = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::PointerState pointer;
};

}  // namespace engine::test
