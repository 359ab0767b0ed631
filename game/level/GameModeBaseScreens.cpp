// GameModeBase: between levels: the start screen, the level map, the wardrobe and the finale.

#include "level/GameModeBase.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "level/StarGrade.h"
#include "screens/FinaleView.h"
#include "screens/GameStartViewData.h"
#include "screens/GameView.h"
#include "screens/LevelMapViewData.h"
#include "screens/WardrobeView.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"
#include "shell/HeroShop.h"
#include "shell/LevelProgress.h"
#include "shell/Purse.h"
#include "shell/UIManager.h"

namespace game {

// Closes only those of the four menus that are up. The Show methods and OfferLevel call it after
// checking that their own view exists, so a view that can't be found leaves the current menu in
// place.
void GameModeBase::CloseMenus() {
    if (UIManager* ui = Globals::Instance().uiManager())
        for (std::string_view name :
             {AppConst::GameStartView, AppConst::LevelMapView, AppConst::WardrobeView, AppConst::FinaleView})
            if (ViewBase* view = ui->GetView(name); view && view->GetGameObject().ActiveSelf())
                ui->CloseView(name);
}

// Offers the stored level with no headline of its own. When there is no UI manager, level row or
// start view, a won round moves on through NextBegin, and an unfinished one stays as it is.
void GameModeBase::BackToStartScreen() {
    const LevelConfig* level = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, StoredLevel());
    if (OfferLevel(level, {})) return;
    // Nowhere to go back to: a won level moves on rather than leave the player on a stopped field.
    if (m_won) NextBegin(m_levelcfg);
}

// Hands the start screen the level, the headline and the callbacks for its three buttons. True
// means the view was really shown, and BackToStartScreen falls back on false.
bool GameModeBase::OfferLevel(const LevelConfig* level, std::string_view headline) {
    UIManager* ui = Globals::Instance().uiManager();
    if (!ui || !level || !ui->GetView(AppConst::GameStartView)) return false;
    CloseMenus();
    auto data = std::make_shared<GameStartViewData>();
    data->levelcfg = level;
    data->headline = std::string(headline);
    data->startGameAction = GameStartViewData::LevelAction::Connect<&GameModeBase::PlayOfferedLevel>(this);
    data->openMap = GameStartViewData::Action::Connect<&GameModeBase::ShowLevelMap>(this);
    data->openWardrobe = GameStartViewData::Action::Connect<&GameModeBase::ShowWardrobe>(this);
    return ui->ShowView(AppConst::GameStartView, data) != nullptr;
}

// The start screen passes back the level it was given, and a null one falls back to the stored
// level.
void GameModeBase::PlayOfferedLevel(const LevelConfig* level) {
    PlayLevel(level ? level->Id() : StoredLevel());
}

void GameModeBase::ShowLevelMap() {
    UIManager* ui = Globals::Instance().uiManager();
    if (!ui || !ui->GetView(AppConst::LevelMapView)) {
        BackToStartScreen();
        return;
    }
    CloseMenus();
    auto data = std::make_shared<LevelMapViewData>();
    data->playLevel = LevelMapViewData::LevelAction::Connect<&GameModeBase::PlayLevel>(this);
    data->back = LevelMapViewData::Action::Connect<&GameModeBase::BackToStartScreen>(this);
    ui->ShowView(AppConst::LevelMapView, data);
}

// Without a wardrobe view nothing changes, whereas ShowLevelMap falls back to the start screen.
void GameModeBase::ShowWardrobe() {
    UIManager* ui = Globals::Instance().uiManager();
    if (!ui || !ui->GetView(AppConst::WardrobeView)) return;
    CloseMenus();
    auto data = std::make_shared<WardrobeViewData>();
    data->back = WardrobeViewData::Action::Connect<&GameModeBase::BackToStartScreen>(this);
    ui->ShowView(AppConst::WardrobeView, data);
}

void GameModeBase::ShowFinale() {
    UIManager* ui = Globals::Instance().uiManager();
    if (!ui || !ui->GetView(AppConst::FinaleView)) {
        NextBegin(m_levelcfg);
        return;
    }
    CloseMenus();
    auto data = std::make_shared<FinaleViewData>();
    data->replayForStars = FinaleViewData::Action::Connect<&GameModeBase::ShowLevelMap>(this);
    data->playAgain = FinaleViewData::Action::Connect<&GameModeBase::StartAgainAtLevelOne>(this);
    data->stars = LevelProgress::TotalStars(Prefs(), m_allkia);
    // The most the levels can give at three stars each: with 20 levels, 60.
    data->maxStars = StarGrade::kMax * m_allkia;
    data->heroesOwned = HeroShop::OwnedCount(Prefs());
    data->heroes = static_cast<int>(std::size(Prices::kHeroes));
    ui->ShowView(AppConst::FinaleView, data);
    if (GameView* view = m_gameview.Get()) {
        // The success window went by its closing tween, which leaves the large banner up.
        view->closeWindow(view->successWin.Get());
        view->PlayCaiDai();
    }
}

void GameModeBase::StartAgainAtLevelOne() {
    // Written before PlayLevel, because InitGameInfo reads this key: with 12 still stored, level 1
    // would count as a picked level beside it. The stars have their own keys and stay.
    if (engine::Preferences* prefs = Prefs()) prefs->SetInt(SV_Level, 1);
    PlayLevel(1);
}

void GameModeBase::PlayLevel(int level) {
    // With no levels loaded m_allkia is 0, so every number is refused here, before any menu
    // closes.
    if (level < 1 || level > m_allkia) {
        engine::Log::ErrorF("GameModeBase: no level {} to play", level);
        return;
    }
    CloseMenus();
    // A pick is kept only when it differs from the stored level: with 7 stored, choosing 3 keeps 3
    // and choosing 7 clears the pick. InitGameInfo plays a pick in range instead of the stored
    // level and leaves the stored number alone.
    m_pickedLevel = level != StoredLevel() ? std::optional<int>(level) : std::nullopt;
    m_levelcfg = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, level);
    reStartAction(m_levelcfg);
    if (GameView* view = m_gameview.Get()) view->hitShowStartBtn(false);
}

}  // namespace game
