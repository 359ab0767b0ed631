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

void InkFeedback::Update() {
    const DrawLine* draw = drawLine.Get();
    if (!draw) return;
    SoundTheStroke(*draw);
    FeelFinishedLines(*draw);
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
    engine::GameObject* father = draw.LineFather.Get();
    if (!father) return;
    for (engine::Transform* child : father->GetTransform().GetChildren()) {
        engine::GameObject& line = child->GetGameObject();
        if (line.GetComponent<engine::Rigidbody2D>() && !line.GetComponent<LineImpact>())
            line.AddComponent<LineImpact>();
    }
}

}  // namespace game
