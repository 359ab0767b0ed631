/*
 * Polls DrawLine's stop counter once per update and turns a change into a flash and a sound. One
 * mark object, built hidden when the component wakes, serves all stops: a new stop moves it, shows
 * it and restarts its clock, and later updates advance the clock until the mark is hidden again.
 */
#include "actors/BlockedStrokeMark.h"

#include <algorithm>

#include "actors/DrawLine.h"
#include "actors/Feedback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/AppConst.h"

namespace game {
namespace {

// In front of the lines and the scenery, behind nothing on the field.
constexpr float kDepth = -0.3f;
const engine::Color kInk{0.169f, 0.176f, 0.259f, 1.0f};
const engine::Color kRed{0.937f, 0.278f, 0.435f, 1.0f};

// The corner radius is half the bar's height (0.18 of 0.36 radii), so the ends are fully round.
engine::Shape Bar(float angle) {
    engine::Shape bar;
    bar.kind = engine::ShapeKind::RoundedBox;
    bar.size = {BlockedStrokeMark::kRadius * 1.5f, BlockedStrokeMark::kRadius * 0.36f};
    bar.cornerRadius = BlockedStrokeMark::kRadius * 0.18f;
    bar.fill = engine::Color::White();
    bar.rotation = angle;
    return bar;
}

}  // namespace

void BlockedStrokeMark::Awake() {
    if (!drawLine) drawLine = GetGameObject().GetComponent<DrawLine>();
    // Stops counted before this component woke are taken as seen and raise no cue.
    if (const DrawLine* draw = drawLine.Get()) m_seenStops = draw->StopCount();
    MakeMark();
}

void BlockedStrokeMark::MakeMark() {
    engine::GameObject& mark = GetEngine().CreateGameObject(kMarkName, &GetTransform());
    auto& renderer = mark.AddComponent<engine::SpriteRenderer>();
    engine::Shape disc;
    disc.kind = engine::ShapeKind::Circle;
    disc.radius = kRadius;
    disc.fill = kRed;
    disc.outline = kInk;
    disc.outlineWidth = 0.018f;
    renderer.AddShape(disc);
    // A small cross: "not here".
    renderer.AddShape(Bar(45.0f));
    renderer.AddShape(Bar(-45.0f));
    mark.SetActive(false);
    m_mark = &mark;
}

void BlockedStrokeMark::Update() {
    engine::GameObject* mark = m_mark.Get();
    const DrawLine* draw = drawLine.Get();
    if (!draw || !mark) return;
    // Several stops between two updates are answered by a single cue, placed at the last of them.
    if (draw->StopCount() != m_seenStops) {
        m_seenStops = draw->StopCount();
        ++m_cues;
        PlaySoundEffect(AppConst::blockedSound);
        mark->GetTransform().SetPosition({draw->LastStop(), kDepth});
        mark->SetActive(true);
        m_shownFor = 0.0f;
    } else if (mark->ActiveSelf()) {
        m_shownFor += GetEngine().GetTime().deltaTime;
        if (m_shownFor >= kShowTime) mark->SetActive(false);
    }
    if (!mark->ActiveSelf()) return;
    // A pop that settles: a little large at first, its own size by a third of its time.
    const float t = std::min(1.0f, m_shownFor / (kShowTime / 3.0f));
    // With kShowTime 0.6 the pop lasts 0.2 s: the scale is 1.35 at 0 s, 1.175 at 0.1 s and 1 from
    // 0.2 s on.
    const float scale = 1.0f + 0.35f * (1.0f - t);
    mark->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
