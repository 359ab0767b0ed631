/*
 * Stands in for a real painter: each draw call is appended to one list as a plain record, and
 * nothing is rendered. A test passes the object to drawing code, then queries the list by kind,
 * text or rectangle. Records keep call order, so paint order can be checked too. The draw space is
 * held apart from the records, so they don't tell which space was active.
 */
#pragma once
// A painter that records what is drawn, for tests of the interface, overlays and immediate-GUI
// panels.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"

namespace engine::test {

struct Painted {
    enum Kind { Fill, Stroke, Circle, Texture, Text } kind;
    std::vector<glm::vec2> points;
    engine::Color color;
    std::string text;
    // Depends on kind: stroke width, circle radius or text height in px. Fills and textures store
    // 0.
    float size = 0.0f;
    engine::TextAlign align = engine::TextAlign::Left;
};

class RecordingPainter : public engine::Painter {
public:
    void SetSpace(engine::DrawSpace s) override { space = s; }
    engine::DrawSpace GetSpace() const override { return space; }
    // The points are copied, so the record stays valid after the caller's span is gone.
    void FillPolygon(std::span<const glm::vec2> pts, engine::Color c) override {
        calls.push_back({Painted::Fill, {pts.begin(), pts.end()}, c, {}, 0.0f, {}});
    }
    // The final bool is not recorded.
    void StrokePolyline(std::span<const glm::vec2> pts, float width, engine::Color c, bool) override {
        calls.push_back({Painted::Stroke, {pts.begin(), pts.end()}, c, {}, width, {}});
    }
    void FillCircle(glm::vec2 center, float r, engine::Color c) override {
        calls.push_back({Painted::Circle, {center}, c, {}, r, {}});
    }
    void DrawTexture(const engine::Texture&, const glm::vec2 (&corners)[4], engine::Color tint) override {
        calls.push_back(
            {Painted::Texture, {corners[0], corners[1], corners[2], corners[3]}, tint, {}, 0.0f, {}});
    }
    void DrawText(std::string_view utf8, glm::vec2 anchor, float px, engine::Color c,
                  engine::TextAlign a) override {
        calls.push_back({Painted::Text, {anchor}, c, std::string(utf8), px, a});
    }
    // Every character is half as wide as the size, lines are as high as the size.
    glm::vec2 MeasureText(std::string_view utf8, float px) override {
        // Counts bytes, not glyphs: "Save" at 10 px gives 20 by 10, while a two-byte UTF-8
        // character counts twice.
        return {0.5f * px * static_cast<float>(utf8.size()), px};
    }

    // Returns copies in draw order, which outlive a later Clear().
    std::vector<Painted> Of(Painted::Kind kind) const {
        std::vector<Painted> out;
        for (const Painted& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Painted& c : calls)
            if (c.kind == Painted::Text) out.push_back(c.text);
        return out;
    }
    // The whole string of a single draw call must match, not a part of it.
    bool HasText(std::string_view text) const {
        for (const Painted& c : calls)
            if (c.kind == Painted::Text && c.text == text) return true;
        return false;
    }
    // A filled axis-aligned rectangle with these corners (bottom-left origin), within 0.5 px.
    bool HasFilledRect(glm::vec2 min, glm::vec2 max) const {
        for (const Painted& c : calls) {
            if (c.kind != Painted::Fill || c.points.size() != 4) continue;
            // Compares the bounding box of the four points, so their order doesn't matter. The
            // limit is strict: for a min x of 10, 10.4 matches and 10.5 does not.
            glm::vec2 lo = c.points[0], hi = c.points[0];
            for (glm::vec2 p : c.points) lo = glm::min(lo, p), hi = glm::max(hi, p);
            if (glm::all(glm::lessThan(glm::abs(lo - min), glm::vec2(0.5f))) &&
                glm::all(glm::lessThan(glm::abs(hi - max), glm::vec2(0.5f))))
                return true;
        }
        return false;
    }
    // Leaves the draw space as it was last set.
    void Clear() { calls.clear(); }

    engine::DrawSpace space = engine::DrawSpace::World;
    std::vector<Painted> calls;
};

}  // namespace engine::test
