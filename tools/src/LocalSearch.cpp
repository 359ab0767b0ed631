/*
 * Proposes strokes for a level and learns from how the games went. Next hands out a batch of
 * shapes, at first random and later small changes of m_best; the caller plays them, and Report
 * feeds each result back into m_best, the first win and the simplest win. One seeded generator
 * supplies the randomness, so the order of the draws decides which shapes a seed gives.
 */
#include "LocalSearch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SegmentDistance.h"

namespace tools {
namespace {

// How far from the hero the shapes start, and how far a corner moves in one step.
constexpr float kReach = 1.2f;
constexpr float kMove = 0.25f;
// A stroke drawn across the hero kills him before the round starts: no player keeps trying
// that, so shapes keep this far from his middle.
constexpr float kHeroClearance = 0.32f;
constexpr int kTries = 24;

}  // namespace

int CornerCount(const Shape& shape) {
    int n = 0;
    for (const auto& stroke : shape) n += static_cast<int>(stroke.size());
    return n;
}

LocalSearch::LocalSearch(const StageGeometry& stage, uint64_t seed, int budget)
    : m_stage(stage), m_random(seed), m_budget(std::max(0, budget)) {}

// Braces evaluate from left to right, so x is drawn before y and a seed keeps giving the same
// points. The clamps pull a corner back to the stage edge when the hero stands near it.
glm::vec2 LocalSearch::Near() {
    return {std::clamp(m_stage.hero.x + m_random.Range(-kReach, kReach), m_stage.left, m_stage.right),
            std::clamp(m_random.Range(m_stage.bottom, m_stage.Head() + 1.0f), m_stage.bottom, m_stage.top)};
}

bool LocalSearch::ClearOfHero(const Shape& shape) const {
    for (const auto& stroke : shape)
        for (size_t i = 0; i < stroke.size(); ++i) {
            const glm::vec2 a = stroke[i];
            // The last corner is paired with itself, so a stroke of one corner is still tested, as
            // a point.
            const glm::vec2 b = i + 1 < stroke.size() ? stroke[i + 1] : a;
            if (engine::PointSegmentDistance(m_stage.hero, a, b) < kHeroClearance) return false;
        }
    return true;
}

Shape LocalSearch::RandomShape() {
    Shape shape;
    // The integer ranges leave out their upper end: one or two strokes of two to five corners.
    // When all tries fail the last shape is returned, still too near the hero, so the loop always
    // ends.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        shape.assign(static_cast<size_t>(m_random.Range(1, 3)), {});
        for (auto& stroke : shape) {
            const int corners = m_random.Range(2, 6);
            for (int i = 0; i < corners; ++i) stroke.push_back(Near());
        }
        if (ClearOfHero(shape)) break;
    }
    return shape;
}

Shape LocalSearch::Moved(const Shape& shape) {
    Shape out;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        out = MovedOnce(shape);
        if (ClearOfHero(out)) break;
    }
    return out;
}

// Picks stroke and corner by index, so the shape needs a stroke and that stroke a corner.
// RandomShape provides both, and a move never changes the counts.
Shape LocalSearch::MovedOnce(const Shape& shape) {
    Shape out = shape;
    auto& stroke = out[static_cast<size_t>(m_random.Range(0, static_cast<int>(out.size())))];
    const glm::vec2 step{m_random.Range(-kMove, kMove), m_random.Range(-kMove, kMove)};
    if (m_random.Value() < 0.25f) {
        for (glm::vec2& c : stroke) c += step;  // the whole stroke
    } else {
        stroke[static_cast<size_t>(m_random.Range(0, static_cast<int>(stroke.size())))] += step;
    }
    for (glm::vec2& c : stroke)
        c = {std::clamp(c.x, m_stage.left, m_stage.right), std::clamp(c.y, m_stage.bottom, m_stage.top)};
    return out;
}

std::vector<Shape> LocalSearch::Next(int count) {
    std::vector<Shape> out;
    // Only Report raises m_played, so a batch should be reported before the next is asked for.
    // With a budget of 10 and 8 played, a count of 4 yields 2 shapes.
    for (int i = 0; i < count && m_played + static_cast<int>(out.size()) < m_budget; ++i)
        out.push_back(!m_best || m_played + static_cast<int>(out.size()) < kRandomStarts ? RandomShape()
                                                                                         : Moved(*m_best));
    return out;
}

void LocalSearch::Report(const Shape& shape, bool won, double survived) {
    ++m_played;
    if (won) {
        if (m_firstWin < 0) m_firstWin = m_played;
        const auto simpler = [](const Shape& a, const Shape& b) {
            return a.size() != b.size() ? a.size() < b.size() : CornerCount(a) < CornerCount(b);
        };
        if (!m_simplest || simpler(shape, *m_simplest)) m_simplest = shape;
    }
    const double score = won ? 1e6 : survived;
    // A win scores 1e6 to rank above survival times. Equal scores replace the best too, which lets
    // the search drift across a plateau instead of staying on one shape.
    if (score >= m_bestSurvived) {
        m_bestSurvived = score;
        m_best = shape;
    }
}

std::vector<Stroke> LocalSearch::StrokesOf(const Shape& shape) const {
    std::vector<Stroke> out;
    for (const auto& corners : shape) {
        Stroke s = Through(m_stage, corners);
        if (s.size() >= 2) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace tools
