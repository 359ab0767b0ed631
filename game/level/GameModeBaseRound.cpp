// GameModeBase: the round: its clock, death and the restart, the win and its window, the next
// level.

#include "level/GameModeBase.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "actors/DrawLine.h"
#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/HeroAnimEnum.h"
#include "actors/LossMarker.h"
#include "actors/monsters/Monster.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Preferences.h"
#include "level/DrawingHint.h"
#include "level/StarGrade.h"
#include "screens/GameView.h"
#include "screens/GameViewData.h"
#include "screens/HeroSuggestion.h"
#include "screens/HintShop.h"
#include "screens/RoundClock.h"
#include "screens/SuccessStars.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"
#include "shell/LevelProgress.h"
#include "shell/MsgMng.h"

namespace game {

void GameModeBase::ShowRoundClock() {
    RoundClock* clock = m_roundClock.Get();
    if (!clock) return;
    switch (Globals::Instance().CurGameType) {
        case Globals::GameType::GameIng:
            if (m_levelcfg) clock->Show(m_gameTime, static_cast<float>(m_levelcfg->Time()));
            break;
        case Globals::GameType::GameOver:
            break;
        default:
            clock->Hide();
            break;
    }
}

void GameModeBase::GameOverEvent(Msg& msg) {
    const auto anim = msg.GetParam<HeroAnimEnum>(0);
    const int32_t black = msg.GetParam<int32_t>(1);
    if (m_won) {
        // An axe already swinging or a shell in flight when the clock ran out: the level is won.
        engine::Log::InfoF("GameModeBase: {} after the win; the level stays won", HeroAnimName(anim));
        return;
    }
    engine::Log::Info("扎到了玩家 游戏结束 he  " + std::string(HeroAnimName(anim)));
    if (anim != HeroAnimEnum::DieBlack && anim != HeroAnimEnum::DieYu)
        PlaySoundEffect(AppConst::screechSound);
    const HeroAnimEnum shown = black == 1 ? HeroAnimEnum::DieBlack : anim;
    if (Hero* hero = m_hero.Get()) {
        hero->PlayAnimator(shown);
        hero->IsLive = false;
        ShowWhatKilled(*hero);
    }
    GameOver();
    roundEnded.Invoke(RoundResult{false, m_level, GetEngine().GetTime().time - m_setUpTime, shown});
}

// Until the restart the hero lies where he died, in his death pose (a spring's throw or a push
// no longer carries him off the screen), and a marker shows what reached him.
void GameModeBase::ShowWhatKilled(Hero& hero) {
    if (auto* body = hero.HeroRigidbody2D.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        body->SetSimulated(false);
    }
    if (!hero.HasKiller()) return;
    engine::GameObject* terrain = TerrainFaObj.Get();
    LossMarker::Place(GetEngine(), hero.Killer(), hero.KilledAt(),
                      terrain ? &terrain->GetTransform() : nullptr);
}

void GameModeBase::GameOver() {
    Globals::Instance().CurGameType = Globals::GameType::GameOver;
    engine::Log::Info("扎到了玩家 游戏结束");
    ++m_failCount;
    m_faildRoutine = StartRoutine(FaildRestart());
}

engine::Routine GameModeBase::FaildRestart() {
    co_await engine::WaitForSeconds{kRestartDelay};
    // The handle stays set: the restart stops whatever restart is pending by then, so a second
    // game-over message during the wait (an axe strike sends one whatever the state) does not
    // set the level up a second time.
    reStartAction(m_levelcfg);
}

void GameModeBase::BeginDrawLine(Msg& msg) {
    (void)msg;
    engine::GameObject* hint = HelpPre.Get();
    if (!hint || !hint->ActiveSelf()) return;
    // A bought stroke stays to be traced; only its hand steps aside.
    if (m_hintIsBought)
        DrawingHint::StopHand(*hint);
    else
        hint->SetActive(false);
}

void GameModeBase::WinShowView() {
    if (m_won) {
        // A skip answered after the clock already won the level, say: one level, one reward.
        engine::Log::Info("GameModeBase: the level is already won; the second win is ignored");
        return;
    }
    m_won = true;
    engine::Log::Info("胜利动作播放 正常");
    if (m_monsterList)
        for (const auto& ref : *m_monsterList)
            if (Monster* monster = ref.Get())
                if (auto* body = monster->GetGameObject().GetComponent<engine::Rigidbody2D>())
                    body->SetSimulated(false);
    if (Hero* hero = m_hero.Get()) hero->PlayAnimator(HeroAnimEnum::Win);
    PlaySoundEffect(AppConst::winSound);
    m_failCount = 0;
    if (DrawLine* lines = m_drawLine.Get()) lines->GameOver();
    if (m_showWinRoutine) StopRoutine(std::exchange(m_showWinRoutine, {}));
    m_showWinRoutine = StartRoutine(ShowWin());
}

engine::Routine GameModeBase::ShowWin() {
    if (GameView* view = m_gameview.Get()) view->PlayCaiDai();
    co_await engine::WaitForSeconds{kWinWindowDelay};
    m_showWinRoutine = {};
    GameView* view = m_gameview.Get();
    if (view && view->IsWaitingForRestartAd()) {
        // The player asked for a restart before the window (its interstitial still runs): that
        // restart comes, so the window neither opens nor pays.
        engine::Log::Info("GameModeBase: a restart is on its way; the win's window is not opened");
        co_return;
    }
    if (view) view->ShowSuccessWin(m_levelcfg);
    GradeWin();
    // The window has paid: the level reached is kept too, so quitting here loses nothing. A
    // replay of an earlier level leaves it where it is.
    if (engine::Preferences* prefs = Prefs()) {
        if (!m_pickedLevel) prefs->SetInt(SV_Level, NextLevelId());
        LevelProgress::NoteReached(prefs, std::min(m_level + 1, m_allkia));
    }
    roundEnded.Invoke(
        RoundResult{true, m_level, GetEngine().GetTime().time - m_setUpTime, HeroAnimEnum::Win});
}

int GameModeBase::NextLevelId() const {
    return m_level < m_allkia ? m_level + 1 : 1;
}

void GameModeBase::WinGameNextGame() {
    const int next = NextLevelId();
    if (m_pickedLevel) {
        // A replay goes on to the following level; from the level reached on, the ordinary flow.
        const bool open = next != 1 && LevelProgress::IsOpen(Prefs(), next, m_allkia);
        m_pickedLevel = open && next != StoredLevel() ? std::optional<int>(next) : std::nullopt;
    } else if (engine::Preferences* prefs = Prefs()) {
        if (prefs->HasKey(SV_Level)) prefs->SetInt(SV_Level, next);
    }
    m_levelcfg = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, next);
    reStartAction(m_levelcfg);
    m_gameTime = 0.0f;
}

int GameModeBase::StoredLevel() const {
    const engine::Preferences* prefs = Prefs();
    return prefs ? prefs->GetInt(SV_Level, 1) : 1;
}

void GameModeBase::NextMsgBegin(Msg& msg) {
    (void)msg;
    if (m_won && m_level >= m_allkia) {
        ShowFinale();
        return;
    }
    NextBegin(m_levelcfg);
}

void GameModeBase::GradeWin() {
    StarGrade::Win win;
    win.strokes = m_drawLine.Get() ? m_drawLine.Get()->FinishedStrokes() : 0;
    win.par = m_levelcfg ? m_levelcfg->Par() : 0;
    win.hintBought = HintShop::IsHintBought(Prefs(), m_level);
    win.skipped = m_skipped;
    m_lastGrade = StarGrade::Of(win);
    const bool best = LevelProgress::KeepStars(Prefs(), m_level, m_lastGrade);
    engine::Log::InfoF("GameModeBase: level {} won with {} strokes (par {}): {} stars{}", m_level,
                       win.strokes, win.par, m_lastGrade, best ? ", a new best" : "");
    if (GameView* view = m_gameview.Get()) {
        if (auto* stars = view->GetGameObject().GetComponentInChildren<SuccessStars>(true))
            stars->Show(m_lastGrade);
        if (auto* suggestion = view->GetGameObject().GetComponentInChildren<HeroSuggestion>(true))
            suggestion->Offer(m_levelcfg ? m_levelcfg->SkinRecommendation() : 0, Prefs());
    }
}

void GameModeBase::SkipTheLevel() {
    if (!m_won) m_skipped = true;
    WinShowView();
}

void GameModeBase::NextBegin(const LevelConfig* cfg) {
    (void)cfg;
    WinGameNextGame();
    if (GameView* view = m_gameview.Get()) view->hitShowStartBtn(false);
}

void GameModeBase::reStartAction(const LevelConfig* cfg) {
    if (m_gameDataMissing) return;  // nothing was set up, and nothing can be
    if (m_faildRoutine) StopRoutine(std::exchange(m_faildRoutine, {}));
    // A restart during the win's wait is a real restart: the window that would pay never opens.
    if (m_showWinRoutine) StopRoutine(std::exchange(m_showWinRoutine, {}));
    m_won = false;
    m_skipped = false;
    if (DrawLine* lines = m_drawLine.Get()) lines->ClearnAll();
    Globals::Instance().CurGameType = Globals::GameType::Stop;
    if (Hero* hero = m_hero.Get()) {
        if (engine::GameObject* substitute = hero->SubstituteHero.Get()) GetEngine().Destroy(substitute);
        GetEngine().Destroy(hero->GetGameObject());
    }
    m_hero = nullptr;
    InitGameInfo();
    InitTerrain();
    // The level set up is the one kept in SV_Level; after a win that is already the next one, so
    // the screen shows what is on the field rather than the level it asked to restart.
    UpdateInfoView(m_levelcfg ? m_levelcfg : cfg);
    m_gameTime = 0.0f;
}

void GameModeBase::UpdateInfoView(const LevelConfig* cfg) {
    if (mgamedata) mgamedata->levelConfig = cfg;
    GameView* view = m_gameview.Get();
    if (!view) {
        Globals::Instance().CurGameType = Globals::GameType::GameReday;
        return;
    }
    if (cfg) view->SetShowInfo(cfg->Id());
    view->closeWindow(view->successWin.Get());
    view->hitShowStartBtn(false);
    // The skip-level offer comes with the third loss in a row.
    view->SetShowTiaoGuoGuanKaBtn(m_failCount > 2);
}

}  // namespace game
