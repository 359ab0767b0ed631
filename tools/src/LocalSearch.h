#pragma once
// A seeded local search for a stroke that wins a level: it starts from random one- and
// two-stroke shapes near the hero (none across him: that kills him at once) and then moves the corners of the
// best shape so far (the one the hero survived longest under) a little at a time, keeping a move that does no
// worse. It counts the games it needed to find its first win and keeps the simplest win it saw (fewest
// strokes, then fewest corners). The caller plays the games, several at once.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "tools/AttemptFamilies.h"

namespace tools {

using Shape = std::vector<std::vector<glm::vec2>>;  // strokes, each by its corners

class LocalSearch {
public:
    // Shapes tried from nothing before the search starts moving corners.
    static constexpr int kRandomStarts = 4;

    LocalSearch(const StageGeometry& stage, uint64_t seed, int budget);

    // True once a game was won or the budget is spent.
    bool Done() const { return m_firstWin > 0 || m_played >= m_budget; }
    // Up to `count` shapes to play next (fewer when the budget is nearly spent).
    std::vector<Shape> Next(int count);
    // The outcome of a shape Next gave, in the order Next gave them.
    void Report(const Shape& shape, bool won, double survived);

    // Games played up to and including the first win; -1 when none won.
    int FirstWin() const { return m_firstWin; }
    int Budget() const { return m_budget; }
    const std::optional<Shape>& Simplest() const { return m_simplest; }
    // The shape as strokes to draw.
    std::vector<Stroke> StrokesOf(const Shape& shape) const;

private:
    Shape RandomShape();
    Shape Moved(const Shape& shape);
    Shape MovedOnce(const Shape& shape);
    bool ClearOfHero(const Shape& shape) const;
    glm::vec2 Near();

    StageGeometry m_stage;
    engine::Random m_random;
    int m_budget;
    int m_played = 0;
    int m_firstWin = -1;
    std::optional<Shape> m_best;
    double m_bestSurvived = -1.0;
    std::optional<Shape> m_simplest;
};

// Corners in all of a shape's strokes.
int CornerCount(const Shape& shape);

}  // namespace tools
