#include "actors/InkFeedback.h"

#include "actors/DrawLine.h"
#include "actors/Feedback.h"
#include "actors/LineImpact.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/AppConst.h"

namespace game {

void InkFeedback::Awake() {
    if (!drawLine) drawLine = GetGameObject().GetComponent<DrawLine>();
}

engine::LineStyle InkFeedback::InkStyle() {
    engine::LineStyle ink;
    ink.taperLength = 0.12f;
    ink.taperTo = 0.35f;
    ink.waver = 0.08f;
    ink.sheenWidth = 0.25f;
    // Opaque: where the sheen's legs overlap no darker spots show.
    ink.sheenColor = engine::Color{0.3f, 0.28f, 0.47f, 1.0f};
    ink.sheenOffset = {-0.005f, 0.007f};
    return ink;
}

void InkFeedback::Update() {
    const DrawLine* draw = drawLine.Get();
    if (!draw) return;
    StyleTheStroke(*draw);
    SoundTheStroke(*draw);
    FeelFinishedLines(*draw);
}

void InkFeedback::StyleTheStroke(const DrawLine& draw) {
    engine::LineRenderer* open = draw.line.Get();
    if (!open || open == m_styled.Get()) return;
    open->SetStyle(InkStyle());
    m_styled = open;
}

void InkFeedback::SoundTheStroke(const DrawLine& draw) {
    // `count` rises with every point of the open stroke and starts again with the next one.
    const bool grew = draw.line && draw.count > m_lastCount;
    m_lastCount = draw.line ? draw.count : 0;
    if (!grew) return;
    const double now = GetEngine().GetTime().time;
    if (now - m_lastDrawSound < kDrawSoundGap) return;
    m_lastDrawSound = now;
    ++m_drawSounds;
    PlaySoundEffect(AppConst::drawSound);
}

void InkFeedback::FeelFinishedLines(const DrawLine& draw) {
    // A finished line gets its body as a component: until the hierarchy changes there is no new
    // line to look at.
    const uint64_t revision = GetEngine().GetHierarchyRevision();
    if (revision == m_seenRevision) return;
    m_seenRevision = revision;
    engine::GameObject* father = draw.LineFather.Get();
    if (!father) return;
    for (engine::Transform* child : father->GetTransform().GetChildren()) {
        engine::GameObject& line = child->GetGameObject();
        if (line.GetComponent<engine::Rigidbody2D>() && !line.GetComponent<LineImpact>())
            line.AddComponent<LineImpact>();
    }
}

}  // namespace game
