/*
 * Builds the hero cards in code on the first show and afterwards only updates them. Build keeps
 * handles to the parts that change, and Refresh rewrites those from the saved choice, the owned
 * heroes and the gold total. A tap runs through TapHero, which lets HeroShop decide, puts the
 * outcome in the message line and refreshes every card. Handles are tested before use in these
 * updates, so a widget that has gone is skipped.
 */
#include "screens/WardrobeView.h"

#include <fmt/format.h>

#include "config/ConfigMng.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UiBuild.h"
#include "shell/Globals.h"
#include "shell/Purse.h"

namespace game {
namespace {

// Null when the Role table has no such hero; callers must test for it.
const RoleConfig* HeroRole(int32_t roleId) {
    return ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleId);
}

// A missing role, a missing name and an empty name all fall back to the number, so hero 7 would
// read "Hero 7".
std::string HeroName(int32_t roleId) {
    const RoleConfig* role = HeroRole(roleId);
    const std::string* name = role ? role->Name() : nullptr;
    return name && !name->empty() ? *name : fmt::format("Hero {}", roleId);
}

}  // namespace

// Build must come before the message and Refresh, since it creates the widgets they write to.
// Refresh runs on every show because gold and ownership can change while the view is closed. Data
// of another type leaves m_data null, and the back button then does nothing.
void WardrobeView::ShowView(std::shared_ptr<ViewDataBase> data) {
    ViewBase::ShowView(data);
    m_data = std::dynamic_pointer_cast<WardrobeViewData>(data);
    if (!m_built) Build();
    if (engine::Text* message = m_message.Get()) message->SetText("Tap a hero to wear it");
    Refresh();
}

void WardrobeView::Build() {
    m_built = true;
    engine::Engine& engine = GetEngine();
    engine::GameObject& root = GetGameObject();
    ui::Panel(ui::Fill(engine, root, "Backdrop"), engine::Color::FromBytes(0xF7, 0xC5, 0x9F), 0.0f);
    engine::GameObject& header = ui::Box(engine, root, "Header", {0.0f, 640.0f}, {680.0f, 200.0f});
    ui::Panel(header, engine::Color::FromBytes(0x83, 0x38, 0xEC), 44.0f, 8.0f);
    ui::Label(ui::Box(engine, header, "Title", {0.0f, 34.0f}, {600.0f, 90.0f}), "Heroes", 76.0f,
              engine::Color::White(), 6.0f);
    m_gold = &ui::Label(ui::Box(engine, header, "Gold", {0.0f, -50.0f}, {600.0f, 64.0f}), "", 48.0f,
                        ui::kGold, 5.0f);

    // Two columns of cards, in the order of the price list.
    constexpr float kCardW = 320.0f;
    constexpr float kCardH = 440.0f;
    size_t index = 0;
    // A hero without a role is skipped before index moves on, so the remaining cards close up and
    // leave no hole in the grid.
    for (const Prices::HeroPrice& hero : Prices::kHeroes) {
        const RoleConfig* role = HeroRole(hero.roleId);
        if (!role) {
            engine::Log::ErrorF("WardrobeView: hero {} is priced but the Role table lacks it; not offered",
                                hero.roleId);
            continue;
        }
        // Even indexes go left and odd ones right, at -172 and 172 (160 + 12), which leaves 24
        // units between the columns. Rows step down by 464: indexes 0 and 1 sit at y 250, 2 and 3
        // at -214.
        const float x = (index % 2 == 0 ? -1.0f : 1.0f) * (kCardW * 0.5f + 12.0f);
        const float y = 250.0f - static_cast<float>(index / 2) * (kCardH + 24.0f);
        ++index;
        engine::GameObject& card =
            ui::Box(engine, root, fmt::format("Hero{}", hero.roleId), {x, y}, {kCardW, kCardH});
        Card entry;
        entry.roleId = hero.roleId;
        entry.face = &ui::Panel(card, ui::kPaper, 36.0f, 7.0f);
        auto& button = card.AddComponent<engine::Button>();
        button.SetPressedScale(0.94f);
        entry.button = &button;
        engine::GameObject& bust = ui::Box(engine, card, "Bust", {0.0f, 60.0f}, {230.0f, 230.0f});
        auto& picture = ui::Panel(bust, engine::Color::White(), 0.0f);
        if (const std::string* path = role->RoleBust()) picture.SetTextureName(*path);
        // The picture lies over the card, whose own button takes the tap; as a raycast target it
        // would catch taps meant for that button. The state plate below is treated the same way.
        picture.SetRaycastTarget(false);
        ui::Label(ui::Box(engine, card, "Name", {0.0f, -92.0f}, {290.0f, 56.0f}), HeroName(hero.roleId),
                  40.0f, ui::kInk);
        engine::GameObject& state = ui::Box(engine, card, "State", {0.0f, -166.0f}, {260.0f, 76.0f});
        ui::Panel(state, ui::kGreen, 38.0f, 5.0f).SetRaycastTarget(false);
        // Left empty here; the first Refresh fills in the text and the plate's colour.
        entry.state = &ui::Label(ui::Box(engine, state, "Label", {0.0f, 2.0f}, {230.0f, 70.0f}), "", 42.0f,
                                 engine::Color::White(), 4.0f);
        const int32_t roleId = hero.roleId;
        // The handler captures this view, so its connection is kept in m_clicks, which OnDestroy
        // empties. The hero's number is captured by value, one for each card.
        m_clicks.push_back(button.onClick.Add(
            engine::Delegate<void()>::FromCallable([this, roleId] { TapHero(roleId); }, this)));
        m_cards.push_back(entry);
    }
    m_message =
        &ui::Label(ui::Box(engine, root, "Message", {0.0f, -620.0f}, {680.0f, 70.0f}), "", 44.0f, ui::kInk);
    m_back = &ui::LabelledButton(engine, root, "BackBtn", {0.0f, -730.0f}, {300.0f, 104.0f}, ui::kOrange,
                                 "Back", 56.0f);
    m_clicks.push_back(
        m_back.Get()->onClick.Add(engine::Delegate<void()>::Connect<&WardrobeView::BackClicked>(this)));
}

// Updates every card, not just the one tapped, because wearing a hero also takes the mark off the
// one worn before.
void WardrobeView::Refresh() {
    const auto* prefs = GetEngine().GetSystem<engine::Preferences>();
    const int32_t worn = HeroShop::Chosen(prefs);
    for (Card& card : m_cards) {
        const bool owned = HeroShop::Owns(prefs, card.roleId);
        if (engine::Text* state = card.state.Get()) {
            // Worn is tested first, then owned, and the price shows only when neither holds. The
            // plate and the outline below follow the same order of cases.
            state->SetText(card.roleId == worn ? "Worn"
                           : owned             ? "Wear"
                                               : fmt::format("{} gold", Prices::Hero(card.roleId)));
            // The handle points at the text, while the colour belongs to the plate that Build made
            // its parent; putting another object between them would stop the recolouring.
            if (auto* plate = state->GetGameObject().GetTransform().GetParent())
                if (auto* image = plate->GetGameObject().GetComponent<engine::Image>())
                    image->SetColor(card.roleId == worn ? ui::kGreen : owned ? ui::kBlue : ui::kOrange);
        }
        if (engine::Image* face = card.face.Get()) face->SetOutlineWidth(card.roleId == worn ? 12.0f : 7.0f);
    }
    if (engine::Text* gold = m_gold.Get()) gold->SetText(fmt::format("Gold {}", Globals::Instance().Gold));
}

// The shop's result selects the message, and the refresh follows whatever the result, so the cards
// and the gold total show the state after the attempt.
HeroShop::Result WardrobeView::TapHero(int32_t roleId) {
    auto* prefs = GetEngine().GetSystem<engine::Preferences>();
    Globals& globals = Globals::Instance();
    const HeroShop::Result result = HeroShop::Take(prefs, globals.Gold, roleId);
    std::string said;
    switch (result) {
        case HeroShop::Result::Bought:
            said = fmt::format("{} is yours!", HeroName(roleId));
            break;
        case HeroShop::Result::Chosen:
            said = fmt::format("{} it is", HeroName(roleId));
            break;
        case HeroShop::Result::TooLittleGold:
            said = fmt::format("Not enough gold: {} needed", Prices::Hero(roleId));
            break;
        case HeroShop::Result::NotForSale:
            said = "That hero is not for sale";
            break;
        case HeroShop::Result::NoSave:
            said = "Progress cannot be saved; nothing was bought";
            break;
    }
    if (engine::Text* message = m_message.Get()) message->SetText(said);
    Refresh();
    return result;
}

// Both tests are needed: there may be no data, and the action itself may be empty.
void WardrobeView::BackClicked() {
    if (m_data && m_data->back) m_data->back();
}

const std::string& WardrobeView::Message() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string kNone;
    const engine::Text* message = m_message.Get();
    return message ? message->GetText() : kNone;
}

// Empty both for a hero without a card and for a card whose text is gone.
std::string WardrobeView::CardState(int32_t roleId) const {
    for (const Card& card : m_cards)
        if (card.roleId == roleId && card.state.Get()) return card.state.Get()->GetText();
    return {};
}

// Null for a hero without a card, which includes a priced hero that Build skipped, or when the
// button itself is gone.
engine::Button* WardrobeView::CardButton(int32_t roleId) const {
    for (const Card& card : m_cards)
        if (card.roleId == roleId) return card.button.Get();
    return nullptr;
}

void WardrobeView::OnDestroy() {
    // Drops the connections whose handlers point back at this view.
    m_clicks.clear();
}

}  // namespace game
