#pragma once
// The map of every level, in chapters of ten: each level a cell with its number and its best
// stars, open up to the level reached (the current one ringed) and locked beyond. A tap on an open
// cell plays that level; a drag scrolls the chapters that do not fit, by finger or mouse alike, and
// a drag is never taken for a tap. The cells are made from the Level table when the map is first
// shown, and their stars and locks are read from the preferences at every showing.

#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "screens/LevelMapViewData.h"
#include "shell/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelMapView : public ViewBase {
public:
    static constexpr int kChapterSize = 10;
    static constexpr int kColumns = 5;
    static constexpr float kCellSize = 118.0f;
    static constexpr float kCellGap = 14.0f;
    static constexpr float kChapterTitle = 86.0f;
    static constexpr float kChapterGap = 34.0f;
    // The scrolled area: below the header, above the banner strip (canvas units of 1664).
    static constexpr float kViewTop = 560.0f;
    static constexpr float kViewBottom = -690.0f;
    // How far a press may move, in canvas units, and still be a tap.
    static constexpr float kTapSlop = 14.0f;

    void ShowView(std::shared_ptr<ViewDataBase> data) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The player's taps, as the cells and the back button call them.
    void TapLevel(int level);
    void BackClicked();

    // What is on screen, for tests and tools.
    int LevelCount() const { return static_cast<int>(m_cells.size()); }
    bool IsOpen(int level) const;
    int ShownStars(int level) const;
    float Scroll() const { return m_scroll; }
    float MaxScroll() const { return m_maxScroll; }
    void ScrollTo(float scroll);
    engine::Button* CellButton(int level) const;
    engine::Button* BackButton() const { return m_back.Get(); }

private:
    struct Cell {
        int level = 0;
        float y = 0.0f;  // centre in the content, from its top
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> number;
        engine::Ref<engine::Text> stars;
        engine::Ref<engine::Button> button;
        bool open = false;
        int shownStars = 0;
    };
    struct Title {
        float y = 0.0f;
        engine::Ref<engine::GameObject> obj;
    };

    void Build();
    void Refresh();
    void PlaceContent();
    void Listen(Cell& cell);

    std::shared_ptr<LevelMapViewData> m_data;
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::Text> m_total;
    engine::Ref<engine::Button> m_back;
    std::vector<Cell> m_cells;
    std::vector<Title> m_titles;
    std::vector<engine::ScopedConnection> m_clicks;
    bool m_built = false;
    float m_scroll = 0.0f;
    float m_maxScroll = 0.0f;
    // The drag under way: where it began (screen y) and the scroll then; whether it moved too far to
    // be a tap (kept until the next press, so the release's click is refused).
    bool m_pressing = false;
    float m_pressY = 0.0f;
    float m_pressScroll = 0.0f;
    bool m_dragged = false;
};

}  // namespace game
