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
    if (auto* ui = GetEngine().GetSystem<engine::UiSystem>()) {
        ui->buttonClicked += Clicked::Connect<&TapSounds::OnButtonClicked>(this);
        m_listening = true;
    }
}

void TapSounds::OnDestroy() {
    if (!m_listening) return;
    if (auto* ui = GetEngine().GetSystem<engine::UiSystem>())
        ui->buttonClicked -= Clicked::Connect<&TapSounds::OnButtonClicked>(this);
    m_listening = false;
}

void TapSounds::OnButtonClicked(engine::Button& /*button*/) {
    PlaySoundEffect(AppConst::tapSound);
}

}  // namespace game
