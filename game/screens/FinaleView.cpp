/*
 * Shows the closing card of the game and passes the player's choice on. The card is built in code
 * at the first showing and reused, with its two number lines filled anew each time. Both buttons
 * lead through one gate that lets a single choice through until the view is shown again. The
 * actions themselves come with the view data, so the view knows nothing of levels or maps.
 */
#include "screens/FinaleView.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/UiBuild.h"

namespace game {

void FinaleView::ShowView(std::shared_ptr<ViewDataBase> data) {
    ViewBase::ShowView(data);
    m_data = std::dynamic_pointer_cast<FinaleViewData>(data);
    // Must come before the texts are set, since Build creates them. The flag keeps a second
    // showing from stacking another card on the first.
    if (!m_built) Build();
    m_taken = false;
    // Stands in when the data is null or of another type, so the card then reads 0 of 0 instead of
    // reading through a null pointer.
    const FinaleViewData none;
    const FinaleViewData& d = m_data ? *m_data : none;
    if (engine::Text* stars = m_stars.Get())
        stars->SetText(fmt::format("\u2605 {} / {}", d.stars, d.maxStars));
    if (engine::Text* heroes = m_heroes.Get())
        heroes->SetText(fmt::format("Heroes {} of {}", d.heroesOwned, d.heroes));
}

void FinaleView::Build() {
    m_built = true;
    engine::Engine& engine = GetEngine();
    engine::GameObject& root = GetGameObject();
    // See-through, so that the confetti falls around the card.
    ui::Panel(ui::Fill(engine, root, "Dim"), {0.08f, 0.06f, 0.16f, 0.45f}, 0.0f);
    engine::GameObject& card = ui::Box(engine, root, "Card", {0.0f, 40.0f}, {640.0f, 860.0f});
    ui::Panel(card, ui::kPaper, 48.0f, 8.0f);
    engine::GameObject& ribbon = ui::Box(engine, card, "Ribbon", {0.0f, 400.0f}, {600.0f, 130.0f});
    ui::Panel(ribbon, ui::kRed, 36.0f, 8.0f);
    ui::Label(ui::Box(engine, ribbon, "Title", {0.0f, 4.0f}, {560.0f, 110.0f}), kTitle, 64.0f,
              engine::Color::White(), 6.0f);
    ui::Label(ui::Box(engine, card, "Crown", {0.0f, 220.0f}, {400.0f, 200.0f}), "\u2605", 190.0f, ui::kGold,
              9.0f);
    m_stars = &ui::Label(ui::Box(engine, card, "Stars", {0.0f, 60.0f}, {560.0f, 100.0f}), "", 78.0f,
                         ui::kOrange, 6.0f);
    m_heroes =
        &ui::Label(ui::Box(engine, card, "Heroes", {0.0f, -40.0f}, {560.0f, 80.0f}), "", 54.0f, ui::kInk);
    m_replay = &ui::LabelledButton(engine, card, "ReplayBtn", {0.0f, -170.0f}, {480.0f, 120.0f}, ui::kBlue,
                                   "Replay for stars", 52.0f);
    m_playAgain = &ui::LabelledButton(engine, card, "PlayAgainBtn", {0.0f, -320.0f}, {480.0f, 120.0f},
                                      ui::kGreen, "Play from level 1", 52.0f);
    // The connections are held in m_clicks for the life of the view, and OnDestroy clears them.
    m_clicks.push_back(
        m_replay.Get()->onClick.Add(engine::Delegate<void()>::Connect<&FinaleView::ReplayClicked>(this)));
    m_clicks.push_back(m_playAgain.Get()->onClick.Add(
        engine::Delegate<void()>::Connect<&FinaleView::PlayAgainClicked>(this)));
}

// An empty action returns before the flag is set, so a button with nothing behind it doesn't use
// up the choice.
void FinaleView::Take(const FinaleViewData::Action& action) {
    if (m_taken || !action) return;
    // Set before the call, because the action may close this view or lead to another click while
    // it is still running.
    m_taken = true;
    action();
}

void FinaleView::ReplayClicked() {
    engine::Log::Info("FinaleView: replay for stars");
    if (m_data) Take(m_data->replayForStars);
}

void FinaleView::PlayAgainClicked() {
    engine::Log::Info("FinaleView: play from level 1");
    if (m_data) Take(m_data->playAgain);
}

// Gives an empty string before the first showing, when no label has been built yet.
std::string FinaleView::StarsShown() const {
    return m_stars.Get() ? m_stars.Get()->GetText() : std::string();
}

std::string FinaleView::HeroesShown() const {
    return m_heroes.Get() ? m_heroes.Get()->GetText() : std::string();
}

void FinaleView::OnDestroy() {
    m_clicks.clear();
}

}  // namespace game
