#pragma once
// The recording painter, a fixture with a screen, a UiSystem fed by a test pointer, and helpers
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
#include "support/RecordingPainter.h"

namespace engine::test {

using PaintCall = Painted;

// Draws the screen-space drawables the way the render system does: by sorting order, ties in
// creation order.
inline void DrawScreenSpace(engine::Engine& engine, engine::Painter& painter) {
    engine.PrepareToDraw();  // as the renderer does before it draws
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
