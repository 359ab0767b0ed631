/*
 * Runs the start screen, which offers one level and leads to the map and the wardrobe. Start
 * connects the buttons, and ShowView takes the data, grows the window and fills in the texts. The
 * buttons then call the actions carried by that data. Pressing play sets a flag that shuts all
 * three buttons until the next ShowView. Closing shrinks the window to nothing, ready to grow
 * again.
 */
#include "screens/GameStartView.h"

#include <string>

#include "config/LevelConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// Each button is connected only while its connection is empty, so a repeated call can't make one
// click count twice.
void GameStartView::Start() {
    if (engine::Button* play = playBtn.Get(); play && !m_playClicked)
        m_playClicked =
            play->onClick.Add(engine::Delegate<void()>::Connect<&GameStartView::startBtnListener>(this));
    if (engine::Button* map = mapBtn.Get(); map && !m_mapClicked)
        m_mapClicked =
            map->onClick.Add(engine::Delegate<void()>::Connect<&GameStartView::mapBtnListener>(this));
    if (engine::Button* heroes = heroesBtn.Get(); heroes && !m_heroesClicked)
        m_heroesClicked =
            heroes->onClick.Add(engine::Delegate<void()>::Connect<&GameStartView::heroesBtnListener>(this));
}

void GameStartView::ShowView(std::shared_ptr<ViewDataBase> data) {
    ViewBase::ShowView(data);
    mViewData = std::dynamic_pointer_cast<GameStartViewData>(data);
    if (engine::GameObject* win = window.Get()) {
        // Without a tween system the window gets its full size at once, since OnDisable left it at
        // zero and it would stay invisible.
        if (auto* tweens = GetEngine().GetSystem<engine::TweenSystem>())
            tweens->DoScale(win->GetTransform(), {1.0f, 1.0f, 1.0f}, kOpenTime);
        else
            win->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    const LevelConfig* level = mViewData ? mViewData->levelcfg : nullptr;
    if (engine::Text* label = levelText.Get())
        label->SetText("Level" + std::to_string(level ? level->Id() : 0));
    if (!level) engine::Log::Error("GameStartView.ShowView: no level offered");
    if (engine::Text* headline = headlineText.Get()) {
        // The text from the scene is saved once, before the first overwrite. Saved on each
        // showing, it would pick up a headline left by an earlier offer.
        if (!m_headlineKept) {
            m_authoredHeadline = headline->GetText();
            m_headlineKept = true;
        }
        // No data or an empty headline brings the authored text back.
        const bool own = !mViewData || mViewData->headline.empty();
        headline->SetText(own ? m_authoredHeadline : mViewData->headline);
    }
    mStartFlag = false;
}

void GameStartView::startBtnListener() {
    if (mStartFlag) return;
    if (!mViewData || !mViewData->startGameAction) return;
    // Set before the action, so that a second click during it can't start the level twice. With no
    // action to call, the flag stays clear and the buttons keep working.
    mStartFlag = true;
    mViewData->startGameAction(mViewData->levelcfg);
}

// Opening the map or the wardrobe doesn't set the flag; it only respects a start already made.
void GameStartView::mapBtnListener() {
    if (!mStartFlag && mViewData && mViewData->openMap) mViewData->openMap();
}

void GameStartView::heroesBtnListener() {
    if (!mStartFlag && mViewData && mViewData->openWardrobe) mViewData->openWardrobe();
}

void GameStartView::OnDisable() {
    ViewBase::OnDisable();
    if (engine::GameObject* win = window.Get()) {
        // A grow tween still running would undo the close.
        if (auto* tweens = GetEngine().GetSystem<engine::TweenSystem>()) tweens->KillAll(win->GetTransform());
        // Zero scale is where the next ShowView starts its growth from.
        win->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void GameStartView::OnDestroy() {
    m_playClicked.Release();
    m_mapClicked.Release();
    m_heroesClicked.Release();
}

}  // namespace game
