#pragma once
// Immediate-mode GUI for developer panels. Components call these functions from OnGUI while the
// UiSystem's GUI pass has bound the Gui to a painter and the frame's pointer. Rectangles are in
// GUI coordinates: screen pixels, origin at the TOP left, y down. Outside a pass every call does
// nothing and Button returns false.
//
// The font size, the spacing and the layout start afresh for every component's OnGUI.

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/PointerState.h"

namespace engine {

class Painter;

struct GuiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const GuiRect&) const = default;
};

class Gui {
public:
    static constexpr float kDefaultFontSize = 20.0f;
    static constexpr float kDefaultSpacing = 4.0f;

    // True on the frame the pointer comes up over the button it went down on.
    bool Button(const GuiRect& rect, std::string_view label);
    void Label(const GuiRect& rect, std::string_view text);
    // A plain panel background with an optional title at its top.
    void Box(const GuiRect& rect, std::string_view title = {});

    void SetFontSize(float px) { m_fontSize = px; }
    float GetFontSize() const { return m_fontSize; }
    // Gap between laid-out controls.
    void SetSpacing(float px) { m_spacing = px; }

    // Controls one under the other, as wide as the area. Without BeginVertical the layout
    // functions use the whole screen.
    void BeginVertical(const GuiRect& area);
    // The rectangle the next laid-out control of that height gets.
    GuiRect LayoutRect(float height);
    bool LayoutButton(std::string_view label, float height);
    void LayoutLabel(std::string_view text, float height);
    void Space(float px);
    void EndVertical();

    bool IsInPass() const { return m_painter != nullptr; }
    GuiRect GetScreenRect() const { return {0.0f, 0.0f, m_screenSize.x, m_screenSize.y}; }
    // The pointer in GUI coordinates.
    glm::vec2 GetPointerPosition() const { return m_pointerGui; }
    // Whether a control of the last pass covers this screen point (bottom-left origin).
    bool IsOverControl(glm::vec2 screenPoint) const;

    // ---- driven by the UiSystem
    void BeginPass(Painter& painter, const PointerState& pointer, glm::vec2 screenSize);
    void BeginOwner(int ownerId);
    void EndOwner();
    void EndPass();

    Color buttonColor{0.16f, 0.16f, 0.18f, 0.88f};
    Color buttonPressedColor{0.34f, 0.34f, 0.38f, 0.95f};
    Color boxColor{0.08f, 0.08f, 0.1f, 0.7f};
    Color borderColor{0.6f, 0.6f, 0.65f, 1.0f};
    Color textColor = Color::White();

private:
    struct ControlId {
        int owner = 0;
        int index = -1;
        bool operator==(const ControlId&) const = default;
    };
    struct Group {
        GuiRect area;
        float cursor = 0.0f;
    };

    void FillRect(const GuiRect& rect, Color color);
    void StrokeRect(const GuiRect& rect, Color color);
    glm::vec2 ToPainter(glm::vec2 gui) const { return {gui.x, m_screenSize.y - gui.y}; }
    Group& CurrentGroup();

    Painter* m_painter = nullptr;
    PointerState m_pointer;
    glm::vec2 m_pointerGui{0.0f};
    glm::vec2 m_screenSize{0.0f};
    float m_fontSize = kDefaultFontSize;
    float m_spacing = kDefaultSpacing;
    int m_owner = 0;
    int m_nextIndex = 0;
    bool m_downTaken = false;
    bool m_reportedUnbalanced = false;
    ControlId m_hot;
    std::vector<Group> m_groups;
    Group m_rootGroup;
    std::vector<GuiRect> m_controls;      // this pass
    std::vector<GuiRect> m_lastControls;  // the finished pass
};

}  // namespace engine
