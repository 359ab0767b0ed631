#pragma once
// The hint button of the in-level screen: it sells the level's whole winning stroke. With
// enough gold a press pays Prices::kFullHint once and keeps the hint bought for that level
// (ProgressKeys::HintBought in the preferences, so every retry and every later start of the
// game shows it again for nothing). With too little gold the button offers a rewarded ad
// instead: only a completed ad grants the hint, once; a skipped or failed ad, an answer that
// comes after the player left the level, or a second answer gives nothing. Each press of a
// bought hint shows it again. After kPulseAfterLosses losses in a row the button pulses.
//
// It shows nothing itself: `wholeHintWanted` asks the level controller to show the whole stroke.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "screens/AdWait.h"

namespace engine {
class Button;
class GameObject;
class Preferences;
class Text;
}  // namespace engine

namespace game {

class HintShop : public engine::Component {
public:
    static constexpr int kPulseAfterLosses = 3;
    // The pulse: a beat this many seconds long that swells the button by kPulseGrow.
    static constexpr float kPulsePeriod = 0.8f;
    static constexpr float kPulseGrow = 0.14f;
    // An ad that has not even loaded by then is withdrawn, so that the button works again.
    static constexpr float kAdLoadLimit = 8.0f;

    // Whether the player owns `level`'s whole stroke, as the preferences say (false without them).
    static bool IsHintBought(const engine::Preferences* prefs, int level);
    bool IsHintBought(int level) const;

    void Start() override;
    void Update() override;

    // The level controller, at every set-up: the level on the field and the losses in a row on
    // it. An ad offered on another level stops counting.
    void SetLevel(int level, int lossesInARow);
    // The button's handler.
    void OnPress();

    bool IsWaitingForAd() const { return m_ad.IsWaiting(); }
    bool IsPulsing() const { return m_lossesInARow >= kPulseAfterLosses && !m_owned; }
    int Level() const { return m_level; }

    // Raised with the level whenever its whole stroke is to be shown: bought now, or owned.
    engine::Event<int> wholeHintWanted;

    // Widgets, set when the screen is authored.
    engine::Ref<engine::Button> button;
    // The price, shown while gold pays for the hint.
    engine::Ref<engine::GameObject> priceTag;
    engine::Ref<engine::Text> priceText;
    // The ad mark, shown instead of the price while the gold is short.
    engine::Ref<engine::GameObject> adBadge;
    // Shown once the level's hint is owned.
    engine::Ref<engine::GameObject> ownedMark;

private:
    engine::Preferences* Prefs() const;
    void Grant(int level);
    void AdEnd(AdFinishStatus status, int level);
    void ShowState();
    void Pulse();
    void GiveUpOnAnUnloadedAd();

    int m_level = 0;
    // Whether the level on the field has its hint bought (read at each set-up, not each frame).
    bool m_owned = false;
    bool m_shownAffordable = false;
    int m_lossesInARow = 0;
    float m_pulseTime = 0.0f;
    float m_adWaited = 0.0f;
    AdWait m_ad;
    engine::ScopedConnection m_click;
};

}  // namespace game
