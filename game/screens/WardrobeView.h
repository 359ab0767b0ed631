#pragma once
// The wardrobe of the start screen: a card for each hero the wardrobe sells (its bust, its name,
// and its state: worn, owned, or its price), the gold total, and a line that says what a tap did
// ("Not enough gold" when a purchase is refused). A tap on a card buys the hero when it is not
// owned and the gold suffices, and wears it; a second tap on a bought hero wears it and pays
// nothing. The hero worn is SV_heroId, which the next level set-up reads.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "shell/HeroShop.h"
#include "shell/ViewBase.h"
#include "shell/ViewDataBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WardrobeViewData : public ViewDataBase {
public:
    using Action = engine::Delegate<void()>;
    Action back;  // may be empty
};

class WardrobeView : public ViewBase {
public:
    void ShowView(std::shared_ptr<ViewDataBase> data) override;
    void OnDestroy() override;

    // A tap on the card of `roleId`; what came of it is on screen and returned.
    HeroShop::Result TapHero(int32_t roleId);
    void BackClicked();

    // What is on screen, for tests and tools.
    const std::string& Message() const;
    std::string CardState(int32_t roleId) const;
    engine::Button* CardButton(int32_t roleId) const;
    engine::Button* BackButton() const { return m_back.Get(); }

private:
    struct Card {
        int32_t roleId = 0;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> state;
        engine::Ref<engine::Button> button;
    };

    void Build();
    void Refresh();

    std::shared_ptr<WardrobeViewData> m_data;
    std::vector<Card> m_cards;
    engine::Ref<engine::Text> m_gold;
    engine::Ref<engine::Text> m_message;
    engine::Ref<engine::Button> m_back;
    std::vector<engine::ScopedConnection> m_clicks;
    bool m_built = false;
};

}  // namespace game
