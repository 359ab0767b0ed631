#pragma once
// The end of the game, after the last level: a card over falling confetti that gives the total
// of stars and the heroes owned, and offers two ways on: replay levels for more stars (the map)
// or start again at level 1. Each choice is taken once per showing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "shell/ViewBase.h"
#include "shell/ViewDataBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class FinaleViewData : public ViewDataBase {
public:
    using Action = engine::Delegate<void()>;
    Action replayForStars;  // may be empty
    Action playAgain;       // may be empty
    int stars = 0;
    int maxStars = 0;
    int heroesOwned = 0;
    int heroes = 0;
};

class FinaleView : public ViewBase {
public:
    static constexpr std::string_view kTitle = "All levels done!";

    void ShowView(std::shared_ptr<ViewDataBase> data) override;
    void OnDestroy() override;

    void ReplayClicked();
    void PlayAgainClicked();

    std::string StarsShown() const;
    std::string HeroesShown() const;
    engine::Button* ReplayButton() const { return m_replay.Get(); }
    engine::Button* PlayAgainButton() const { return m_playAgain.Get(); }

private:
    void Build();
    void Take(const FinaleViewData::Action& action);

    std::shared_ptr<FinaleViewData> m_data;
    engine::Ref<engine::Text> m_stars;
    engine::Ref<engine::Text> m_heroes;
    engine::Ref<engine::Button> m_replay;
    engine::Ref<engine::Button> m_playAgain;
    std::vector<engine::ScopedConnection> m_clicks;
    bool m_built = false;
    bool m_taken = false;
};

}  // namespace game
