#pragma once
// A small pre-level screen: a window with the level label and a play button that hands the
// level back to whoever opened the screen. The window grows in when shown and is gone at once
// when the screen closes.

#include <memory>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "screens/GameStartViewData.h"
#include "shell/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameStartView : public ViewBase {
public:
    static constexpr float kOpenTime = 0.2f;

    void ShowView(std::shared_ptr<ViewDataBase> data) override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void startBtnListener();
    // The map and the wardrobe, through the opener's actions.
    void mapBtnListener();
    void heroesBtnListener();
    GameStartViewData* GetViewData() const { return mViewData.get(); }

    // ---- widgets, set when the screen is authored
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> headlineText;
    engine::Ref<engine::Button> mapBtn;
    engine::Ref<engine::Button> heroesBtn;

private:
    std::shared_ptr<GameStartViewData> mViewData;
    bool mStartFlag = false;
    std::string m_authoredHeadline;
    bool m_headlineKept = false;
    engine::ScopedConnection m_playClicked;
    engine::ScopedConnection m_mapClicked;
    engine::ScopedConnection m_heroesClicked;
};

}  // namespace game
