/*
 * Sells a level's hint for gold or, when the gold is short, for a finished rewarded ad. Both ways
 * end in Grant, which records the purchase, redraws the button and raises `wholeHintWanted`.
 * SetLevel has to come first, because a press does nothing while the level is 0. Update keeps the
 * price tag in step with the gold, runs the pulse and times an ad that is slow to load.
 */
#include "screens/HintShop.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/WidgetShow.h"
#include "shell/Globals.h"
#include "shell/ProgressKeys.h"
#include "shell/Purse.h"

namespace game {

bool HintShop::IsHintBought(const engine::Preferences* prefs, int level) {
    return prefs && prefs->GetInt(ProgressKeys::HintBought(level), 0) == 1;
}

bool HintShop::IsHintBought(int level) const {
    return IsHintBought(Prefs(), level);
}

engine::Preferences* HintShop::Prefs() const {
    return GetEngine().GetSystem<engine::Preferences>();
}

void HintShop::Start() {
    if (engine::Button* b = button.Get())
        m_click = b->onClick.Add(engine::Delegate<void()>::Connect<&HintShop::OnPress>(this));
    if (engine::Text* text = priceText.Get()) text->SetText(std::to_string(Prices::kFullHint));
    ShowState();
}

void HintShop::Update() {
    // The price tag follows the gold, which the result windows and the other offers change.
    if (m_shownAffordable != Purse::CanAfford(Globals::Instance().Gold, Prices::kFullHint)) ShowState();
    Pulse();
    GiveUpOnAnUnloadedAd();
}

// Time adds up only while an ad is awaited, and OnPress sets it back to zero for each new request.
void HintShop::GiveUpOnAnUnloadedAd() {
    if (!m_ad.IsWaiting()) return;
    m_adWaited += GetEngine().GetTime().deltaTime;
    if (m_adWaited < kAdLoadLimit) return;
    // The count restarts before the withdrawal is tried, so a refused one is tried again after
    // another full kAdLoadLimit, not on the next frame.
    m_adWaited = 0.0f;
    // One on screen cannot be withdrawn: it plays on, and its answer still counts.
    if (Globals::Instance().WithdrawAdRewarded(m_ad.Request())) {
        m_ad.End();
        engine::Log::Info("HintShop: no ad came for the hint; the button works again");
    }
}

void HintShop::SetLevel(int level, int lossesInARow) {
    // A retry of the same level skips this branch, so an ad requested before the retry can still
    // pay for the hint.
    if (level != m_level) {
        // The player has left the level the ad was for: its answer no longer counts.
        if (AdFinishDelegate request = m_ad.End()) Globals::Instance().WithdrawAdRewarded(request);
        m_level = level;
    }
    m_owned = IsHintBought(level);
    m_lossesInARow = lossesInARow;
    ShowState();
}

void HintShop::OnPress() {
    if (m_level <= 0) return;
    if (m_owned) {
        wholeHintWanted.Invoke(m_level);
        return;
    }
    if (m_ad.IsWaiting()) {
        engine::Log::Info("HintShop: pressed again while its ad is on its way; ignored");
        return;
    }
    Globals& globals = Globals::Instance();
    if (Purse::CanAfford(globals.Gold, Prices::kFullHint)) {
        globals.Gold = Purse::Add(globals.Gold, -int64_t{Prices::kFullHint});
        if (engine::Preferences* prefs = Prefs()) prefs->SetInt(ProgressKeys::Gold, globals.Gold);
        engine::Log::InfoF("HintShop: level {} hint bought for {} gold, {} left", m_level, Prices::kFullHint,
                           globals.Gold);
        Grant(m_level);
        return;
    }
    // The level is captured by value at the press, so that AdEnd can compare it with whichever
    // level is on the field when the answer comes.
    const int level = m_level;
    m_adWaited = 0.0f;
    globals.ShowAdRewarded(m_ad.Begin([this, level](AdFinishStatus status) { AdEnd(status, level); }, this));
}

void HintShop::AdEnd(AdFinishStatus status, int level) {
    if (status != AdFinishStatus::Finished) {
        engine::Log::InfoF("HintShop: the ad for level {}'s hint ended {}; no hint", level,
                           AdFinishStatusName(status));
        return;
    }
    if (level != m_level || m_owned) return;
    engine::Log::InfoF("HintShop: level {} hint granted for a watched ad", level);
    Grant(level);
}

void HintShop::Grant(int level) {
    if (engine::Preferences* prefs = Prefs())
        prefs->SetInt(ProgressKeys::HintBought(level), 1);
    else
        engine::Log::Error("HintShop: no preferences; the bought hint is kept while the game runs only");
    // Set before the redraw and the event: ShowState reads it, and a listener that looks at the
    // button already finds the hint owned.
    m_owned = true;
    ShowState();
    wholeHintWanted.Invoke(level);
}

// Exactly one of the three widgets is shown: the owned mark first, else the price or the ad badge.
void HintShop::ShowState() {
    const bool owned = m_owned;
    const bool affordable = Purse::CanAfford(Globals::Instance().Gold, Prices::kFullHint);
    m_shownAffordable = affordable;
    SetShown(ownedMark, owned);
    SetShown(priceTag, !owned && affordable);
    SetShown(adBadge, !owned && !affordable);
}

void HintShop::Pulse() {
    engine::Transform& t = GetTransform();
    if (!IsPulsing()) {
        m_pulseTime = 0.0f;
        if (t.GetLocalScale() != glm::vec3(1.0f)) t.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    m_pulseTime = std::fmod(m_pulseTime + GetEngine().GetTime().deltaTime, kPulsePeriod);
    // A cosine wave that starts and ends at rest: at 0 s the beat is 0 (scale 1), at 0.2 s it is
    // 0.5 (1.07), at 0.4 s it is 1 (1.14), and at 0.8 s it is back to 0.
    const float beat = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * m_pulseTime / kPulsePeriod);
    t.SetLocalScale(glm::vec3(1.0f + kPulseGrow * beat, 1.0f + kPulseGrow * beat, 1.0f));
}

}  // namespace game
