/*
 * Builds a scrolling grid of level buttons once, then refreshes its locks, stars and colours at
 * each showing. Build lays out titles and cells from the top down and records each centre as a
 * distance from the content's top; scrolling and hiding work from those distances alone. Update
 * turns pointer movement into scroll and sets the drag flag, which the tap handlers consult before
 * they call the delegates in the view data. Build must run before Refresh and ScrollTo, which need
 * the cells and the scroll limit.
 */
#include "screens/LevelMapView.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "config/ConfigManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UiBuild.h"
#include "shell/LevelProgress.h"

namespace game {
namespace {

// 560 - (-690) = 1250 canvas units.
constexpr float kViewHeight = LevelMapView::kViewTop - LevelMapView::kViewBottom;

std::string StarText(int stars) {
    std::string text;
    for (int i = 0; i < 3; ++i) text += i < stars ? "\u2605" : "\u2606";
    return text;
}

}  // namespace

void LevelMapView::ShowView(std::shared_ptr<ViewDataBase> data) {
    ViewBase::ShowView(data);
    m_data = std::dynamic_pointer_cast<LevelMapViewData>(data);
    if (!m_built) Build();
    Refresh();
    // The chapter of the level that play continues at comes into view.
    const int current = LevelProgress::Current(GetEngine().GetSystem<engine::Preferences>(), LevelCount());
    // Half the view's height is taken off so that the cell lands in the middle; ScrollTo clamps
    // the result, so the first and last rows sit nearer an edge. With no matching cell the map
    // opens at the top.
    float target = 0.0f;
    for (const Cell& cell : m_cells)
        if (cell.level == current) target = cell.y - kViewHeight * 0.5f;
    ScrollTo(target);
    m_pressing = false;
    m_dragged = false;
}

void LevelMapView::Build() {
    m_built = true;
    engine::Engine& engine = GetEngine();
    engine::GameObject& root = GetGameObject();
    ui::Panel(ui::Fill(engine, root, "Backdrop"), engine::Color::FromBytes(0x8E, 0xCA, 0xE6), 0.0f);

    engine::GameObject& header = ui::Box(engine, root, "Header", {0.0f, 690.0f}, {680.0f, 190.0f});
    ui::Panel(header, ui::kBlue, 44.0f, 8.0f);
    ui::Label(ui::Box(engine, header, "Title", {0.0f, 30.0f}, {600.0f, 90.0f}), "Levels", 76.0f,
              engine::Color::White(), 6.0f);
    engine::GameObject& total = ui::Box(engine, header, "Total", {0.0f, -48.0f}, {600.0f, 60.0f});
    m_total = &ui::Label(total, "", 46.0f, ui::kGold, 5.0f);

    // The box has no height, so its position is also its top edge, and everything inside is placed
    // at a negative y below it.
    engine::GameObject& content = ui::Box(engine, root, "Content", {0.0f, kViewTop}, {700.0f, 0.0f});
    m_content = &content;
    const int count = ConfigManager::GetLevelConfigCount();
    float y = 0.0f;  // down from the content's top
    const float rowStep = kCellSize + kCellGap;
    // The x of the first column, which centres the row: with a step of 132 it is -264, and the
    // five columns stand at -264, -132, 0, 132 and 264.
    const float left = -(kColumns - 1) * rowStep * 0.5f;
    for (int first = 1; first <= count; first += kChapterSize) {
        const int chapter = (first - 1) / kChapterSize + 1;
        // The last chapter may be short: 23 levels give 1-10, 11-20 and 21-23.
        const int last = std::min(first + kChapterSize - 1, count);
        // Here y moves to the title's centre, and after the title to the top of the first row: 43,
        // then 43 + 43 + 14 = 100 in the first chapter.
        y += kChapterTitle * 0.5f;
        engine::GameObject& title = ui::Box(engine, content, fmt::format("Chapter{}", chapter), {0.0f, -y},
                                            {620.0f, kChapterTitle - 10.0f});
        ui::Panel(title, ui::kPaper, 30.0f, 6.0f);
        ui::Label(ui::Box(engine, title, "Label", {0.0f, 2.0f}, {560.0f, 70.0f}),
                  fmt::format("Chapter {}   {}-{}", chapter, first, last), 44.0f, ui::kInk);
        m_titles.push_back({y, &title});
        y += kChapterTitle * 0.5f + kCellGap;
        for (int level = first; level <= last; ++level) {
            const int column = (level - first) % kColumns;
            // y stays at the top of the current row and moves on only when a further row begins,
            // so the step after the loop adds the last row's height just once. In the first
            // chapter the rows start at 100 and 232, and the next chapter at 232 + 118 + 34 = 384.
            if (column == 0 && level != first) y += rowStep;
            const float cy = y + kCellSize * 0.5f;
            engine::GameObject& obj =
                ui::Box(engine, content, fmt::format("Level{}", level),
                        {left + static_cast<float>(column) * rowStep, -cy}, {kCellSize, kCellSize});
            Cell cell;
            cell.level = level;
            cell.y = cy;
            cell.obj = &obj;
            cell.face = &ui::Panel(obj, ui::kBlue, 28.0f, 6.0f);
            auto& button = obj.AddComponent<engine::Button>();
            button.SetPressedScale(0.92f);
            cell.button = &button;
            cell.number = &ui::Label(ui::Box(engine, obj, "Number", {0.0f, 14.0f}, {100.0f, 70.0f}),
                                     std::to_string(level), 54.0f, engine::Color::White(), 5.0f);
            cell.stars = &ui::Label(ui::Box(engine, obj, "Stars", {0.0f, -34.0f}, {104.0f, 36.0f}),
                                    StarText(0), 30.0f, ui::kGold, 3.0f);
            m_cells.push_back(cell);
        }
        y += kCellSize + kChapterGap;
    }
    for (Cell& cell : m_cells) Listen(cell);
    // Zero when everything fits, which leaves the map fixed. Four full chapters take 4 * 384 =
    // 1536 units, so the scroll may reach 286.
    m_maxScroll = std::max(0.0f, y - kViewHeight);

    m_back = &ui::LabelledButton(engine, root, "BackBtn", {0.0f, -520.0f}, {300.0f, 100.0f}, ui::kOrange,
                                 "Back", 56.0f);
    m_clicks.push_back(
        m_back.Get()->onClick.Add(engine::Delegate<void()>::Connect<&LevelMapView::BackClicked>(this)));
}

// The handler keeps the level number and not the cell, so it does not depend on where the vector
// holds its elements.
void LevelMapView::Listen(Cell& cell) {
    const int level = cell.level;
    m_clicks.push_back(cell.button.Get()->onClick.Add(
        engine::Delegate<void()>::FromCallable([this, level] { TapLevel(level); }, this)));
}

// Reads progress afresh and writes it both to the widgets and to the cells' `open` and
// `shownStars`, which IsOpen and ShownStars answer from until the next showing.
void LevelMapView::Refresh() {
    const auto* prefs = GetEngine().GetSystem<engine::Preferences>();
    const int count = LevelCount();
    const int reached = LevelProgress::Reached(prefs, count);
    const int current = LevelProgress::Current(prefs, count);
    for (Cell& cell : m_cells) {
        cell.open = cell.level <= reached;
        cell.shownStars = cell.open ? LevelProgress::BestStars(prefs, cell.level) : 0;
        if (engine::Image* face = cell.face.Get()) {
            face->SetColor(!cell.open ? ui::kGrey : cell.level == current ? ui::kOrange : ui::kBlue);
            face->SetOutlineColor(ui::kInk);
            face->SetOutlineWidth(cell.level == current ? 10.0f : 6.0f);
        }
        if (engine::Text* number = cell.number.Get())
            number->SetColor(cell.open ? engine::Color::White() : engine::Color::FromBytes(0xD8, 0xD9, 0xE2));
        if (engine::Text* stars = cell.stars.Get()) {
            stars->SetText(cell.open ? StarText(cell.shownStars) : "\u2022\u2022\u2022");
            stars->SetColor(cell.open ? ui::kGold : engine::Color::FromBytes(0x6E, 0x70, 0x82));
        }
        if (engine::Button* button = cell.button.Get()) button->SetInteractable(cell.open);
    }
    if (engine::Text* total = m_total.Get())
        total->SetText(fmt::format("\u2605 {} / {}", LevelProgress::TotalStars(prefs, count), 3 * count));
}

void LevelMapView::ScrollTo(float scroll) {
    m_scroll = std::clamp(scroll, 0.0f, m_maxScroll);
    PlaceContent();
}

// The content moves up by the scroll; what lies outside the scrolled area is hidden (the
// interface has no clipping, and a hidden cell cannot be tapped through the header).
void LevelMapView::PlaceContent() {
    if (auto* rect = m_content.Get() ? m_content.Get()->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({0.0f, kViewTop + m_scroll});
    const auto visible = [this](float y, float half) {
        // The item's top edge measured from the top of the view. It must fit whole, give or take
        // one unit, so that an item lying exactly on an edge is not lost to rounding: a first-row
        // cell (centre 159, half 59) shows at scroll 100 but is hidden at 102.
        const float top = y - m_scroll - half;
        return top >= -1.0f && top + 2.0f * half <= kViewHeight + 1.0f;
    };
    for (Cell& cell : m_cells)
        if (engine::GameObject* obj = cell.obj.Get()) obj->SetActive(visible(cell.y, kCellSize * 0.5f));
    for (Title& title : m_titles)
        if (engine::GameObject* obj = title.obj.Get()) obj->SetActive(visible(title.y, kChapterTitle * 0.5f));
}

void LevelMapView::Update() {
    auto* input = GetEngine().GetSystem<engine::Input>();
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!input || !rect) return;
    const float canvasHeight = rect->GetRect().height;
    const float screenHeight = rect->GetScreenRect().height;
    // Converts pointer distances to canvas units: a canvas 1664 high on a screen rectangle of 832
    // gives 2, so the tap limit of 14 is 7 screen units. A rectangle without height falls back to
    // 1 and avoids a division by zero.
    const float perScreenUnit = screenHeight > 0.0f ? canvasHeight / screenHeight : 1.0f;
    const float y = input->GetPointerPosition().y;
    if (input->GetPointerDown()) {
        m_pressing = true;
        m_dragged = false;
        m_pressY = y;
        m_pressScroll = m_scroll;
    }
    if (m_pressing && input->GetPointer()) {
        // Screen y grows downwards: a finger moving up pulls the later chapters into view.
        const float moved = (m_pressY - y) * perScreenUnit;
        // Once set, the flag stays for the rest of the press, so a finger that returns to its
        // starting point still counts as dragging.
        if (std::abs(moved) > kTapSlop) m_dragged = true;
        // The scroll is worked out from where the press began, not added up frame by frame, so the
        // content stays under the finger without drift.
        if (m_dragged) ScrollTo(m_pressScroll + moved);
    }
    if (input->GetPointerUp()) m_pressing = false;
}

bool LevelMapView::IsOpen(int level) const {
    for (const Cell& cell : m_cells)
        if (cell.level == level) return cell.open;
    return false;
}

int LevelMapView::ShownStars(int level) const {
    for (const Cell& cell : m_cells)
        if (cell.level == level) return cell.shownStars;
    return 0;
}

engine::Button* LevelMapView::CellButton(int level) const {
    for (const Cell& cell : m_cells)
        if (cell.level == level) return cell.button.Get();
    return nullptr;
}

void LevelMapView::TapLevel(int level) {
    if (m_dragged) return;  // the release of a drag, not a tap
    // Checked here as well as through the button's interactable state, since this method is
    // public; a level without a cell counts as locked.
    if (!IsOpen(level)) {
        engine::Log::InfoF("LevelMapView: level {} is locked", level);
        return;
    }
    if (m_data && m_data->playLevel) m_data->playLevel(level);
}

void LevelMapView::BackClicked() {
    if (m_dragged) return;
    if (m_data && m_data->back) m_data->back();
}

// Forgets a press cut short by hiding the map; otherwise a pointer still held when it is enabled
// again would go on scrolling from the old starting point.
void LevelMapView::OnDisable() {
    ViewBase::OnDisable();
    m_pressing = false;
}

// Drops the connections, whose handlers point at this view.
void LevelMapView::OnDestroy() {
    m_clicks.clear();
}

}  // namespace game
