/*
 * Subscribes to the interface system's click signal and answers each press with one sound effect.
 */
#include "screens/TapSounds.h"

#include "actors/Feedback.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "shell/AppConst.h"

namespace game {
namespace {

using Clicked = engine::Delegate<void(engine::Button&)>;

}  // namespace

void TapSounds::Start() {
    // Without an interface system nothing is attached.
    if (auto* ui = GetEngine().GetSystem<engine::UiSystem>())
        m_buttonClicked = ui->buttonClicked.Add(Clicked::Connect<&TapSounds::OnButtonClicked>(this));
}

void TapSounds::OnDestroy() {
    // The delegate is bound to this component, so the subscription must end with it.
    m_buttonClicked.Release();
}

void TapSounds::OnButtonClicked(engine::Button& /*button*/) {
    PlaySoundEffect(AppConst::tapSound);
}

}  // namespace game
