/*
 * Immediate-mode controls: each call draws at once and answers from the pointer state captured in
 * BeginPass. A pass is BeginPass, then BeginOwner, the controls and EndOwner for each owner, then
 * EndPass, which clears the painter so that later control calls do nothing. Between passes m_hot
 * remembers which button took the press, by owner and call index, and m_lastControls keeps the
 * finished pass's rectangles for IsOverControl.
 */
#include "engine/ui/Gui.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace engine {

void Gui::BeginPass(Painter& painter, const PointerState& pointer, glm::vec2 screenSize) {
    m_painter = &painter;
    m_pointer = pointer;
    m_screenSize = screenSize;
    // GUI y grows downward from the top while the pointer's grows upward: on a screen 600 high,
    // 580 becomes 20.
    m_pointerGui = {pointer.position.x, screenSize.y - pointer.position.y};
    m_downTaken = false;
    m_controls.clear();
    // A press that starts outside every control lets go of the one held from before.
    if (pointer.down) m_hot = {};
}

void Gui::BeginOwner(int ownerId) {
    m_owner = ownerId;
    // Ids depend on call order: a button that appears or vanishes shifts the ids of the owner's
    // later buttons, and a held press goes with the index.
    m_nextIndex = 0;
    m_fontSize = kDefaultFontSize;
    m_spacing = kDefaultSpacing;
    m_groups.clear();
    m_rootGroup = {GetScreenRect(), 0.0f};
}

void Gui::EndOwner() {
    // Logged once, not on every pass, since an unbalanced OnGUI would repeat the message each
    // time.
    if (!m_groups.empty() && !m_reportedUnbalanced) {
        m_reportedUnbalanced = true;
        Log::Error("Gui: BeginVertical without a matching EndVertical in an OnGUI; closed it");
    }
    m_groups.clear();
}

void Gui::EndPass() {
    // Ends the hold even when the held button was not called in this pass.
    if (m_pointer.up) m_hot = {};
    // The swap also hands the older list back, and BeginPass empties it for reuse.
    m_lastControls.swap(m_controls);
    m_painter = nullptr;
}

// During a pass this still answers from the previous one. Labels are not recorded, so they do not
// count as controls.
bool Gui::IsOverControl(glm::vec2 screenPoint) const {
    const glm::vec2 p{screenPoint.x, m_screenSize.y - screenPoint.y};
    for (const GuiRect& r : m_lastControls)
        if (r.Contains(p)) return true;
    return false;
}

void Gui::FillRect(const GuiRect& r, Color color) {
    // In GUI coordinates y + height is the lower edge, so the corners run from bottom-left to
    // bottom-right, top-right and top-left.
    const std::array<glm::vec2, 4> pts = {ToPainter({r.x, r.y + r.height}),
                                          ToPainter({r.x + r.width, r.y + r.height}),
                                          ToPainter({r.x + r.width, r.y}), ToPainter({r.x, r.y})};
    m_painter->FillPolygon(pts, color);
}

void Gui::StrokeRect(const GuiRect& r, Color color) {
    const std::array<glm::vec2, 4> pts = {ToPainter({r.x, r.y + r.height}),
                                          ToPainter({r.x + r.width, r.y + r.height}),
                                          ToPainter({r.x + r.width, r.y}), ToPainter({r.x, r.y})};
    m_painter->StrokePolyline(pts, 1.0f, color, true);
}

bool Gui::Button(const GuiRect& rect, std::string_view label) {
    if (!m_painter) return false;
    const ControlId id{m_owner, m_nextIndex++};
    m_controls.push_back(rect);
    const bool over = rect.Contains(m_pointerGui);
    // Where buttons overlap, the one called first takes the press.
    if (m_pointer.down && over && !m_downTaken) {
        m_hot = id;
        m_downTaken = true;
    }
    bool clicked = false;
    // Read after the press is handled, so a press and release arriving in the same pass still make
    // a click.
    const bool hot = m_hot == id;
    if (hot && m_pointer.up) {
        // Releasing outside the button lets go of it without a click.
        clicked = over;
        m_hot = {};
    }
    const bool pressedLook = hot && m_pointer.held && over;
    FillRect(rect, pressedLook ? buttonPressedColor : buttonColor);
    StrokeRect(rect, borderColor);
    if (!label.empty())
        m_painter->DrawText(label, ToPainter({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}),
                            m_fontSize, textColor, TextAlign::Center);
    return clicked;
}

void Gui::Label(const GuiRect& rect, std::string_view text) {
    if (!m_painter || text.empty()) return;
    // Top-aligned: the first line's centre sits half a line below the top.
    const float lineHeight = m_painter->MeasureText(text, m_fontSize).y;
    m_painter->DrawText(text, ToPainter({rect.x, rect.y + lineHeight * 0.5f}), m_fontSize, textColor,
                        TextAlign::Left);
}

void Gui::Box(const GuiRect& rect, std::string_view title) {
    if (!m_painter) return;
    // A box counts for IsOverControl but uses no index, so adding one does not shift button ids.
    m_controls.push_back(rect);
    FillRect(rect, boxColor);
    StrokeRect(rect, borderColor);
    if (!title.empty()) {
        const float lineHeight = m_painter->MeasureText(title, m_fontSize).y;
        m_painter->DrawText(title,
                            ToPainter({rect.x + rect.width * 0.5f, rect.y + lineHeight * 0.5f + m_spacing}),
                            m_fontSize, textColor, TextAlign::Center);
    }
}

Gui::Group& Gui::CurrentGroup() {
    // Returned by reference so that callers move the stored cursor; a later BeginVertical may
    // invalidate it.
    return m_groups.empty() ? m_rootGroup : m_groups.back();
}

void Gui::BeginVertical(const GuiRect& area) {
    if (!m_painter) return;
    m_groups.push_back({area, area.y});
}

void Gui::EndVertical() {
    if (!m_painter || m_groups.empty()) return;
    m_groups.pop_back();
}

GuiRect Gui::LayoutRect(float height) {
    Group& g = CurrentGroup();
    const GuiRect r{g.area.x, g.cursor, g.area.width, height};
    // With spacing 4, a 30 high control at y 10 puts the next one at 44. The area's height is not
    // a limit: controls can run past its bottom.
    g.cursor += height + m_spacing;
    return r;
}

bool Gui::LayoutButton(std::string_view label, float height) {
    if (!m_painter) return false;
    return Button(LayoutRect(height), label);
}

void Gui::LayoutLabel(std::string_view text, float height) {
    if (!m_painter) return;
    Label(LayoutRect(height), text);
}

void Gui::Space(float px) {
    if (!m_painter) return;
    CurrentGroup().cursor += px;
}

}  // namespace engine
