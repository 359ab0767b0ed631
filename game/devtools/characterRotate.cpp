/*
 * Draws a fixed table of preview buttons and plays the clip of the one pressed. OnGUI passes the
 * pressed entry to PlayClip, which finds the animator on or below the target, sets the state's
 * looping and then cross-fades to it. Update only watches for Escape. Besides the target, the
 * panel keeps just one flag, which limits the missing-animator error to a single log line.
 */
#include "devtools/characterRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiSystem.h"

namespace game {
namespace {

// Supplies the 40-pixel height and the usual 70-pixel width, which equals the column step, so
// neighbours touch: "Idle" spans x 20 to 90, where "Walk" begins.
constexpr PreviewButton B(std::string_view label, float x, float y, std::string_view clip,
                          float width = 70.0f, bool once = false) {
    return {label, {x, y, width, 40.0f}, clip, once};
}

}  // namespace

const std::array<PreviewButton, 32>& characterRotate::Buttons() {
    // The size is written out here and in the header. Extra entries would not compile, while
    // missing ones would leave empty buttons at the end. Label and clip can differ: "Attack02"
    // plays the state "Attack01".
    static constexpr std::array<PreviewButton, 32> kButtons = {
        B("Idle", 20, 20, "Idle"),
        B("Walk", 90, 20, "Walk"),
        B("L_Walk", 160, 20, "L_Walk"),
        B("R_Walk", 230, 20, "R_Walk"),
        B("B_Walk", 300, 20, "B_Walk"),
        B("Talk", 370, 20, "Talk"),
        B("Run", 440, 20, "Run00"),
        B("L_Run", 510, 20, "L_Run00"),
        B("R_Run", 580, 20, "R_Run00"),
        B("B_Run", 650, 20, "B_Run00"),
        B("Jump", 720, 20, "Jump_NoBlade"),
        B("Draw Blade", 20, 65, "DrawBlade", 70.0f, true),
        B("AtkStandy", 90, 65, "AttackStandy"),
        B("Attack00", 160, 65, "Attack00"),
        B("Attack01", 230, 65, "Attack"),
        B("Block", 300, 65, "Block"),
        B("Attack02", 370, 65, "Attack01"),
        B("Combo", 440, 65, "ComboAttack"),
        B("Skill", 510, 65, "Skill"),
        B("M_Avoid", 580, 65, "M_Avoid"),
        B("L_Avoid", 650, 65, "L_Avoid"),
        B("R_Avoid", 720, 65, "R_Avoid"),
        B("Run01", 20, 110, "Run"),
        B("L_Run01", 90, 110, "L_Run"),
        B("R_Run01", 160, 110, "R_Run"),
        B("B_Run01", 230, 110, "B_Run"),
        B("Jump01", 300, 110, "jump"),
        B("PickUp", 370, 110, "Pickup"),
        B("Damage", 440, 110, "Damage"),
        B("Death", 510, 110, "Death"),
        B("GangnamStyle", 580, 110, "GanamStyle", 120.0f),
        B("Ver 2.0", 620, 470, "Idle", 120.0f),
    };
    return kButtons;
}

void characterRotate::Update() {
    const engine::Input* input = GetEngine().GetSystem<engine::Input>();
    if (input && input->GetKeyDown(engine::Key::Escape)) {
        engine::Log::Info("characterRotate: Escape, the application quits");
        GetEngine().RequestQuit();
    }
}

void characterRotate::OnGUI() {
    engine::UiSystem* ui = GetEngine().GetSystem<engine::UiSystem>();
    if (!ui) return;
    engine::Gui& gui = ui->GetGui();
    // Small enough for the labels to fit their 70-pixel buttons.
    gui.SetFontSize(kFontSize);
    for (const PreviewButton& b : Buttons())
        if (gui.Button(b.rect, b.label)) PlayClip(b);
}

// Searched afresh for each press, so the target may change while the panel runs. An animator on
// the target itself wins over one on its children.
engine::Animator* characterRotate::FindAnimator() const {
    engine::GameObject* target = frog.Get();
    if (!target) return nullptr;
    if (auto* a = target->GetComponent<engine::Animator>()) return a;
    return target->GetComponentInChildren<engine::Animator>(true);
}

void characterRotate::PlayClip(const PreviewButton& button) {
    engine::Animator* animator = FindAnimator();
    if (!animator) {
        // The flag is not reset, so the error is logged once in the component's life, however many
        // buttons are pressed.
        if (!m_reportedMissing)
            engine::Log::ErrorF("characterRotate on '{}': frog is not set or has no Animator", GetName());
        m_reportedMissing = true;
        return;
    }
    // An unknown state is logged by Play; the panel goes on with the other buttons.
    animator->SetStateLoop(button.clip, !button.once);
    // Looping is set beforehand, so the state has its mode when the fade begins.
    animator->CrossFade(button.clip, kCrossFadeSeconds);
}

}  // namespace game
