/*
 * Starts the level controller and drives its frames. Start builds the play field first, then opens
 * the in-level screen and hands it this controller's actions, and subscribes to the round's
 * messages last. From then on each frame goes by the shared CurGameType: time counts only in
 * GameIng, and once it reaches the level's Time() the round ends, in a win for a living hero and
 * in a restart otherwise.
 */
#include "level/GameModeBase.h"

#include <memory>

#include "actors/Hero.h"
#include "config/ConfigManager.h"
#include "config/LevelConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "screens/GameView.h"
#include "screens/GameViewData.h"
#include "screens/HintShop.h"
#include "screens/RoundClock.h"
#include "shell/AppConst.h"
#include "shell/AudioManager.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"
#include "shell/UIManager.h"

namespace game {

engine::Preferences* GameModeBase::Prefs() const {
    return GetEngine().GetSystem<engine::Preferences>();
}

void GameModeBase::Start() {
    if (AudioManager* audio = Globals::Instance().audioManager()) audio->PlayBG(AppConst::bgmMusic);
    m_allkia = ConfigManager::GetLevelConfigCount();
    InitGameInfo();
    InitTerrain();

    Globals& globals = Globals::Instance();
    // Returning here skips both GameView and Subscribe, so this method leaves mgamedata empty and
    // no round message is listened for.
    if (m_gameDataMissing || m_levelRefused) {
        // The notice stays on screen; the saved progress is only read, never written.
        if (engine::Preferences* prefs = Prefs()) globals.Gold = prefs->GetInt(SV_Gold, 0);
        if (UIManager* ui = globals.uiManager()) ui->CloseView(AppConst::LoadingView);
        return;
    }
    if (engine::Preferences* prefs = Prefs()) {
        globals.Gold = prefs->HasKey(SV_Gold) ? prefs->GetInt(SV_Gold) : 0;
        if (!prefs->HasKey(SV_heroId)) prefs->SetInt(SV_heroId, kDefaultHeroId);
        // WinGameNextGame writes SV_Level only when the key exists, which this first value
        // provides.
        if (!prefs->HasKey(SV_Level)) prefs->SetInt(SV_Level, 1);
    } else {
        engine::Log::Error("GameModeBase: no preferences; progress is not kept");
        globals.Gold = 0;
    }
    engine::Log::InfoF("GameModeBase: level {}, gold {}", m_level, globals.Gold);
    if (UIManager* ui = globals.uiManager()) ui->CloseView(AppConst::LoadingView);

    mgamedata = std::make_shared<GameViewData>();
    mgamedata->levelConfig = m_levelcfg;
    mgamedata->skipTheLevelAction = GameViewData::Action::Connect<&GameModeBase::SkipTheLevel>(this);
    mgamedata->prepareAction = GameViewData::LevelAction::Connect<&GameModeBase::NextBegin>(this);
    mgamedata->restartAction = GameViewData::LevelAction::Connect<&GameModeBase::reStartAction>(this);
    mgamedata->backAction = GameViewData::Action::Connect<&GameModeBase::ShowLevelMap>(this);
    if (UIManager* ui = globals.uiManager())
        m_gameview = dynamic_cast<GameView*>(ui->ShowView(AppConst::GameView, mgamedata));
    if (GameView* view = m_gameview.Get()) {
        view->SetShowInfo(m_level);
        m_roundClock = view->GetGameObject().GetComponentInChildren<RoundClock>(true);
        m_hintShop = view->GetGameObject().GetComponentInChildren<HintShop>(true);
        if (HintShop* shop = m_hintShop.Get()) {
            m_onWholeHint = shop->wholeHintWanted.Add(
                engine::Delegate<void(int)>::Connect<&GameModeBase::ShowWholeHint>(this));
            // InitTerrain ran before m_hintShop was found, so ShowDrawingHint could not tell the
            // shop its level. Later set-ups do that themselves.
            shop->SetLevel(m_level, m_failCount);
        }
    } else {
        // Without the in-level screen (a bare scene, a tool) nobody else makes the level ready.
        engine::Log::Error("GameModeBase: no GameView; the level waits for its first stroke without it");
        globals.CurGameType = Globals::GameType::GameReday;
    }

    Subscribe();
}

// The connections call into this object, so they end here without waiting for the members'
// destructors.
void GameModeBase::OnDestroy() {
    m_onGameOver.Release();
    m_onBeginDrawLine.Release();
    m_onNext.Release();
    m_onWholeHint.Release();
}

void GameModeBase::Subscribe() {
    // m_onGameOver stands for all three subscriptions: once it is held, a second call adds nothing
    // and no message is handled twice.
    if (m_onGameOver || !MsgMng::Instance()) return;
    m_onGameOver = MsgMng::AddListener(MsgTypeEnum::GameOverEvent,
                                       MsgHandler::Connect<&GameModeBase::GameOverEvent>(this));
    m_onBeginDrawLine = MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                                            MsgHandler::Connect<&GameModeBase::BeginDrawLine>(this));
    m_onNext = MsgMng::AddListener(MsgTypeEnum::GameNextEvent,
                                   MsgHandler::Connect<&GameModeBase::NextMsgBegin>(this));
}

void GameModeBase::Update() {
    Globals& globals = Globals::Instance();
    if (globals.CurGameType != Globals::GameType::GameIng || !m_levelcfg) {
        ShowRoundClock();
        return;
    }
    m_gameTime += GetEngine().GetTime().deltaTime;
    ShowRoundClock();
    // Reaching Time() exactly ends the round: with a Time() of 10, 9.98 s plays on and 10.0 s does
    // not. The clock was drawn just before, so it keeps the final time while the state is
    // GameOver.
    if (m_gameTime < static_cast<float>(m_levelcfg->Time())) return;
    m_gameTime = 0.0f;
    // Set before the outcome is handled, so the next frame takes the early return above and one
    // round cannot end twice.
    globals.CurGameType = Globals::GameType::GameOver;
    Hero* hero = globals.CurHero.Get();
    // A hero who no longer exists counts as dead. This restart comes at once, without
    // kRestartDelay.
    if (hero && hero->IsLive)
        WinShowView();
    else
        reStartAction(m_levelcfg);
}

// Runs with the round: hidden until the first stroke, then emptying; an ended round leaves it

}  // namespace game
