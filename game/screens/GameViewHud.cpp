// GameView: the HUD over the play field: the gear and its sound and vibration switches, the
// start button.

#include "screens/GameView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "screens/PlayerSwitches.h"
#include "screens/SoundToggle.h"
#include "screens/WidgetShow.h"
#include "shell/AudioManager.h"
#include "shell/Globals.h"
#include "shell/Math.h"

namespace game {
namespace {

// Z angles of the gear, in degrees, for the closed and open settings panel.
constexpr float kGearClosedAngle = 180.0f;
constexpr float kGearOpenAngle = 90.0f;

}  // namespace

// The panel's Y scale is the only record of whether it is open. At 1 the press closes it: the
// panel goes to 0 and the gear to 180. At any other value, or without a panel, the press opens it:
// the panel goes to 1 and the gear to 90.
void GameView::openSetViewBtnListener() {
    if (m_btnOnClickIng) return;
    m_btnOnClickIng = true;
    engine::RectTransform* panel = switchBgRect.Get();
    engine::GameObject* gear = switchChiLun.Get();
    engine::TweenSystem* tweens = Tweens();
    // 0.6 - 0.1 gives a 0.5 second tween, shorter than the lock, so the panel has time to settle
    // before the next press reads its scale.
    const float duration = m_btnOnClickTime - 0.1f;
    const bool open = panel && panel->GetTransform().GetLocalScale().y == 1.0f;
    const float panelTo = open ? 0.0f : 1.0f;
    const glm::vec3 gearTo{0.0f, 0.0f, open ? kGearClosedAngle : kGearOpenAngle};
    if (!tweens) {
        if (panel) {
            // Only Y carries the open state, so X and Z are kept.
            glm::vec3 s = panel->GetTransform().GetLocalScale();
            panel->GetTransform().SetLocalScale({s.x, panelTo, s.z});
        }
        if (gear) gear->GetTransform().SetLocalEulerAngles(gearTo);
        return;
    }
    engine::TweenHandle& panelTween = open ? m_doCloseSetTween : m_doOpenSetTween;
    engine::TweenHandle& gearTween = open ? m_doCloseRotateSetTween : m_doOpenRotateSetTween;
    if (panel) panelTween = tweens->DoScaleY(panel->GetTransform(), panelTo, duration).SetAutoKill(true);
    if (gear) gearTween = tweens->DoLocalRotate(gear->GetTransform(), gearTo, duration).SetAutoKill(true);
}

// Used when a line begins and when restart is pressed. It leaves the gear's angle alone;
// BeginDrawLine turns the gear itself.
void GameView::CloseSettingsPanelAtOnce() {
    if (engine::RectTransform* panel = switchBgRect.Get())
        panel->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
    // Lock and clock are cleared together: the gear answers at once, and its next press gets the
    // full 0.6 seconds.
    m_btnOnClickIng = false;
    m_btnSetTime = 0.0f;
}

void GameView::BeginDrawLine(Msg& /*msg*/) {
    if (engine::GameObject* bottom = bottomObj.Get(); bottom && bottom->ActiveSelf())
        bottom->SetActive(false);
    CloseSettingsPanelAtOnce();
    if (engine::GameObject* gear = switchChiLun.Get())
        gear->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, kGearClosedAngle});
}

void GameView::openSoundEvent() {
    AudioManager* audio = Globals::Instance().audioManager();
    if (!audio) {
        engine::Log::Error("GameView: no audio manager; the sound switch does nothing");
        return;
    }
    float music = audio->bgVolume();
    float effects = audio->efVolume();
    // ToggleSound works on the local volumes, so both must be written back to the manager
    // afterwards.
    const bool muted = ToggleSound(music, effects);
    audio->bgVolume(music);
    audio->efVolume(effects);
    SetShown(soundClose, muted);
    // The stored value means "sound on", hence the negation.
    PlayerSwitches::KeepSound(GetEngine().GetSystem<engine::Preferences>(), !muted);
}

void GameView::openshockEvent() {
    // The icon is chosen from the state before the flip: with vibration on, the press shows
    // shockClose, and the flag then becomes false.
    if (Math::IsShock) {
        SetShown(shockClose, true);
        engine::Log::Info("关闭震动");
    } else {
        SetShown(shockClose, false);
        engine::Log::Info("打开震动");
    }
    Math::IsShock = !Math::IsShock;
    // Must follow the flip, so that the new state is the one stored.
    PlayerSwitches::KeepShock(GetEngine().GetSystem<engine::Preferences>(), Math::IsShock);
}

// The switches as the player left them in an earlier run; a switch left on changes nothing.
void GameView::RestoreSwitches() {
    const auto* prefs = GetEngine().GetSystem<engine::Preferences>();
    if (!PlayerSwitches::SoundOn(prefs)) {
        // Without an audio manager the volumes are skipped, but the icon still shows the stored
        // choice.
        if (AudioManager* audio = Globals::Instance().audioManager()) {
            audio->bgVolume(0.0f);
            audio->efVolume(0.0f);
        }
        SetShown(soundClose, true);
    }
    if (!PlayerSwitches::ShockOn(prefs)) {
        Math::IsShock = false;
        SetShown(shockClose, true);
    }
}

// Runs from Start as well as from the start button, so the screen begins with the bottom area and
// that button hidden and the game type at GameReday.
void GameView::startGameEvent() {
    if (engine::GameObject* bottom = bottomObj.Get(); bottom && bottom->ActiveSelf())
        bottom->SetActive(false);
    hitShowStartBtn(false);
}

}  // namespace game
