#include "level/GameModeBase.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "actors/DrawLine.h"
#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/LossMarker.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "actors/monsters/FlyMonster.h"
#include "actors/monsters/Monster.h"
#include "actors/monsters/MonsterKind.h"
#include "actors/monsters/QiQiuMonster.h"
#include "actors/monsters/SpringMonster.h"
#include "actors/monsters/YunMonster.h"
#include "config/ConfigManager.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "level/DrawingHint.h"
#include "level/LevelGuard.h"
#include "level/PlayWarmUp.h"
#include "level/StarGrade.h"
#include "screens/FinaleView.h"
#include "screens/GameStartViewData.h"
#include "screens/GameView.h"
#include "screens/GameViewData.h"
#include "screens/HeroSuggestion.h"
#include "screens/HintShop.h"
#include "screens/LevelMapViewData.h"
#include "screens/RoundClock.h"
#include "screens/SuccessStars.h"
#include "screens/WardrobeView.h"
#include "shell/AppConst.h"
#include "shell/AssetsManager.h"
#include "shell/AudioManager.h"
#include "shell/Globals.h"
#include "shell/HeroShop.h"
#include "shell/LevelProgress.h"
#include "shell/MsgMng.h"
#include "shell/NoticeView.h"
#include "shell/Purse.h"
#include "shell/UIManager.h"

namespace game {
namespace {

float At(const std::vector<float>& a, size_t i) {
    return i < a.size() ? a[i] : 0.0f;
}

engine::GameObject* InstantiateRole(engine::Engine& engine, const RoleConfig& role) {
    AssetsManager* assets = Globals::Instance().assetsManager();
    const std::string* resource = role.Resource();
    if (!assets || !resource) return nullptr;
    auto tmpl = assets->GetAsset<engine::Template>(*resource, true);
    return tmpl ? engine::Instantiate(engine, *tmpl) : nullptr;
}

const std::vector<float>* Row(const FloatArray2* rows, size_t k) {
    return rows && k < rows->size() ? &(*rows)[k] : nullptr;
}

}  // namespace

glm::vec3 GameModeBase::ConvertToVector2(const std::vector<float>& a) {
    return {At(a, 0), At(a, 1), 0.0f};
}
glm::vec3 GameModeBase::ConvertToVector3(const std::vector<float>& a) {
    return {At(a, 0), At(a, 1), At(a, 2)};
}

engine::Preferences* GameModeBase::Prefs() const {
    return GetEngine().GetSystem<engine::Preferences>();
}

// ---------------------------------------------------------------- set-up

bool GameModeBase::GameDataReady() const {
    const ConfigTable* roles = ConfigMng::GetAllConfigs(ConfigTypeEnum::Role);
    return ConfigMng::IsPublished() && m_allkia > 0 && roles && !roles->empty();
}

void GameModeBase::RefuseSetUp() {
    m_levelcfg = nullptr;
    role = nullptr;
    if (m_gameDataMissing) return;
    m_gameDataMissing = true;
    engine::Log::Error(
        "GameModeBase: the game data could not be read (the tables are missing or empty); nothing is set up "
        "and the saved progress is left as it is");
    ShowNotice(std::string(kGameDataMissingTitle), std::string(kGameDataMissingMessage));
    gameDataMissing.Invoke();
}

void GameModeBase::InitGameInfo() {
    // Without tables every stored level would look out of range: judge nothing, write nothing.
    if (!GameDataReady()) {
        RefuseSetUp();
        return;
    }
    engine::Preferences* prefs = Prefs();
    m_heroId = kDefaultHeroId;
    if (prefs && prefs->HasKey(SV_heroId)) {
        m_heroId = prefs->GetInt(SV_heroId);
        if (m_heroId == 0) {
            prefs->SetInt(SV_heroId, kDefaultHeroId);
            m_heroId = kDefaultHeroId;
        }
    }
    role = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, m_heroId);
    if (!role) engine::Log::ErrorF("role表不存在该ID {}", m_heroId);

    m_level = 1;
    if (prefs && prefs->HasKey(SV_Level)) {
        m_level = prefs->GetInt(SV_Level);
        if (m_level < 1 || m_level > m_allkia) {
            prefs->SetInt(SV_Level, 1);
            m_level = 1;
        }
    }
    if (m_pickedLevel && *m_pickedLevel >= 1 && *m_pickedLevel <= m_allkia && *m_pickedLevel != m_level)
        m_level = *m_pickedLevel;
    else
        m_pickedLevel.reset();
    m_levelcfg = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, m_level);
    if (!m_levelcfg) {
        engine::Log::ErrorF("Level表不存在该ID {}", m_level);
        return;
    }
    if (RefuseUnplayableLevel()) return;
    ShowBackground();
    CreateHero();
}

// A number out of bounds could crash or hang the set-up, or make a round that never ends: the
// level is not built, with the checker's words in the log and a notice on screen.
bool GameModeBase::RefuseUnplayableLevel() {
    const std::vector<std::string> reasons = UnplayableReasons(*m_levelcfg, role);
    if (reasons.empty()) return false;
    for (const std::string& reason : reasons)
        engine::Log::ErrorF("GameModeBase: level {} cannot be played: {}", m_level, reason);
    m_levelcfg = nullptr;
    m_levelRefused = true;
    ShowNotice(std::string(kLevelRefusedTitle), std::string(kLevelRefusedMessage));
    levelRefused.Invoke();
    return true;
}

void GameModeBase::ShowBackground() {
    engine::SpriteRenderer* renderer = bgSprite.Get();
    const std::string* path = m_levelcfg->Background();
    if (!renderer || !path || path->empty()) return;
    const auto* resources = GetEngine().GetSystem<engine::Resources>();
    auto picture = resources ? resources->Load<engine::Texture>(*path) : nullptr;
    if (!picture) {
        engine::Log::ErrorF("关卡 {}: 背景图 {} 不存在", m_level, *path);
        return;
    }
    // The picture fills the camera's height and is at least as wide as the view.
    float height = 10.0f;
    float viewWidth = 4.507f;
    if (engine::Camera* camera = engine::Camera::GetMain(GetEngine())) {
        height = 2.0f * camera->GetOrthographicSize();
        const glm::vec3 left = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
        const glm::vec3 right = camera->ScreenToWorldPoint(
            glm::vec3(static_cast<float>(engine::GetScreenSize(GetEngine()).width), 0.0f, 0.0f));
        viewWidth = std::max(right.x - left.x, 0.0f);
    }
    const float aspect =
        static_cast<float>(picture->GetWidth()) / static_cast<float>(std::max(picture->GetHeight(), 1));
    glm::vec2 size{height * aspect, height};
    if (size.x < viewWidth && size.x > 0.0f) size *= viewWidth / size.x;
    renderer->SetShapes({});
    renderer->SetSprite(std::move(picture), size);
}

void GameModeBase::CreateHero() {
    engine::GameObject* obj = role ? InstantiateRole(GetEngine(), *role) : nullptr;
    if (!obj) {
        engine::Log::ErrorF("英雄 {} 的模板无法生成", m_heroId);
        return;
    }
    Hero& hero = obj->AddComponent<Hero>();
    m_hero = &hero;
    if (const auto* resources = GetEngine().GetSystem<engine::Resources>(); resources && role->Resource()) {
        const std::string& look = *role->Resource();
        if (!resources->Find<engine::Template>(look + "_win").empty()) hero.winLook = look + "_win";
        if (!resources->Find<engine::Template>(look + "_cry").empty()) hero.cryLook = look + "_cry";
    }
    if (const FloatArray* pos = m_levelcfg->PlayerPos())
        obj->GetTransform().SetPosition(ConvertToVector2(*pos));
    Globals::Instance().CurHero = &hero;
}

void GameModeBase::RemovePreviousSetUp() {
    if (!m_monsterList) {
        m_monsterList.emplace();
        return;
    }
    engine::Engine& engine = GetEngine();
    for (const engine::Ref<Monster>& ref : *m_monsterList) {
        Monster* monster = ref.Get();
        if (!monster) continue;
        if (dynamic_cast<YunMonster*>(monster)) {
            if (monster->ChildObjList)
                for (const auto& child : *monster->ChildObjList)
                    if (engine::GameObject* obj = child.Get())
                        ChildMonsterPools::Instance().SetPools(obj->GetName(), *obj);
        } else if (monster->ChildObjList) {
            for (const auto& child : *monster->ChildObjList)
                if (engine::GameObject* obj = child.Get()) engine.Destroy(obj);
            monster->ChildObjList->clear();
        }
        monster->TearDown();
        engine.Destroy(monster->GetGameObject());
    }
    m_monsterList->clear();
    if (engine::GameObject* terrain = TerrainFaObj.Get())
        for (engine::Transform* child : terrain->GetTransform().GetChildren())
            engine.Destroy(child->GetGameObject());
}

void GameModeBase::InitTerrain() {
    RemovePreviousSetUp();
    if (m_levelcfg) {
        std::vector<Monster*> balloons;
        std::vector<std::pair<int, Monster*>> carried;
        int swarmCount = 0;
        if (const IntArray* npcs = m_levelcfg->Npcs())
            for (size_t k = 0; k < npcs->size(); ++k)
                CreateNpc(static_cast<int>(k), (*npcs)[k], swarmCount, balloons, carried);
        BindBalloons(balloons, carried);
        if (!m_effectsReady) {
            ReadyEffectsAndSounds(GetEngine());
            m_effectsReady = true;
        }
        ReadyMonsters(GetEngine(), *m_monsterList);
        CreateTeachingFigure();
        ShowDrawingHint();
        // What the player is shown first; the end-to-end runs read it.
        std::string with;
        if (const engine::GameObject* hint = HelpPre.Get(); hint && hint->ActiveSelf())
            with = "its drawing hint";
        if (const FloatArray* teaching = m_levelcfg->TeachingPos(); teaching && teaching->size() >= 3)
            with += (with.empty() ? "" : " and ") +
                    fmt::format("teaching figure {}", static_cast<int32_t>((*teaching)[2]));
        engine::Log::InfoF("GameModeBase: level {} set up{}", m_level, with.empty() ? "" : " with " + with);
    }
    // Replays and recordings are timed from the set-up.
    if (auto* input = GetEngine().GetSystem<engine::Input>()) input->ResetClock();
    m_setUpTime = GetEngine().GetTime().time;
}

Monster* GameModeBase::CreateNpc(int index, int32_t roleId, int& swarmCount, std::vector<Monster*>& balloons,
                                 std::vector<std::pair<int, Monster*>>& carried) {
    const RoleConfig* npcRole = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleId);
    if (!npcRole) {
        engine::Log::Error("role表不存在该ID " + std::to_string(roleId));
        return nullptr;
    }
    engine::GameObject* obj = InstantiateRole(GetEngine(), *npcRole);
    if (!obj) {
        engine::Log::ErrorF("关卡 {}: 角色 {} 的模板无法生成, 跳过", m_level, roleId);
        return nullptr;
    }
    Monster* monster = nullptr;
    {
        // The fields are in place before the component wakes.
        engine::Engine::ConstructionBatch batch(GetEngine());
        const MonsterKind kind = CharacterKindOf(npcRole->GongNeng());
        monster = &AttachMonsterKind(*obj, kind);
        switch (kind) {
            case MonsterKind::Fly: {
                auto& fly = static_cast<FlyMonster&>(*monster);
                const FloatArray2* courses[] = {
                    m_levelcfg->OneflyRotationsTime(), m_levelcfg->TwoflyRotationsTime(),
                    m_levelcfg->ThreeflyRotationsTime(), m_levelcfg->FoureflyRotationsTime()};
                if (swarmCount < 4) fly.flyRotationsTime = courses[swarmCount];
                ++swarmCount;
                break;
            }
            case MonsterKind::Spring:
                static_cast<SpringMonster&>(*monster).Id = index;
                break;
            case MonsterKind::QiQiu:
                balloons.push_back(monster);
                break;
            // Only characters outside the active kinds can hang from a balloon.
            case MonsterKind::FollowEffect:
            case MonsterKind::Plain:
            case MonsterKind::Cannon:
                carried.emplace_back(index, monster);
                break;
            default:
                break;
        }
        monster->roleConfig = npcRole;
    }
    m_monsterList->emplace_back(monster);

    const size_t k = static_cast<size_t>(index);
    engine::Transform& t = obj->GetTransform();
    if (const auto* pos = Row(m_levelcfg->NpcPositions(), k)) t.SetPosition(ConvertToVector3(*pos));
    if (const auto* rot = Row(m_levelcfg->NpcRotations(), k)) t.SetEulerAngles(ConvertToVector3(*rot));
    if (const auto* scale = Row(m_levelcfg->NpcSclaes(), k)) t.SetLocalScale(ConvertToVector3(*scale));
    if (engine::GameObject* terrain = TerrainFaObj.Get()) t.SetParent(&terrain->GetTransform(), true);
    return monster;
}

void GameModeBase::BindBalloons(const std::vector<Monster*>& balloons,
                                const std::vector<std::pair<int, Monster*>>& carried) {
    const IntArray* bindings = m_levelcfg->Balloons();
    if (!bindings) return;
    for (size_t i = 0; i < bindings->size(); ++i) {
        const int index = (*bindings)[i];
        auto it =
            std::find_if(carried.begin(), carried.end(), [index](const auto& e) { return e.first == index; });
        if (it == carried.end() || i >= balloons.size()) {
            engine::Log::ErrorF("关卡 {}: balloons[{}] = {} 没有可挂的角色或气球", m_level, i, index);
            continue;
        }
        it->second->IsQiQiu = true;
        static_cast<QiQiuMonster*>(balloons[i])->BangDingObjMonster = it->second;
    }
}

void GameModeBase::CreateTeachingFigure() {
    const FloatArray* pos = m_levelcfg->TeachingPos();
    if (!pos || pos->empty()) return;
    const int32_t roleId = static_cast<int32_t>(At(*pos, 2));
    const RoleConfig* teacher = ConfigMng::GetConfig<RoleConfig>(ConfigTypeEnum::Role, roleId);
    if (!teacher) {
        engine::Log::Error("role表不存在该ID " + std::to_string(roleId));
        return;
    }
    engine::GameObject* obj = InstantiateRole(GetEngine(), *teacher);
    if (!obj) {
        engine::Log::ErrorF("关卡 {}: 教学角色 {} 的模板无法生成", m_level, roleId);
        return;
    }
    Monster* monster = nullptr;
    {
        engine::Engine::ConstructionBatch batch(GetEngine());
        monster = &obj->AddComponent<Monster>();
        monster->roleConfig = teacher;
    }
    m_monsterList->emplace_back(monster);
    obj->GetTransform().SetPosition({At(*pos, 0), At(*pos, 1), -0.2f});
    if (engine::GameObject* terrain = TerrainFaObj.Get())
        obj->GetTransform().SetParent(&terrain->GetTransform(), true);
}

void GameModeBase::ShowDrawingHint() {
    engine::GameObject* hint = HelpPre.Get();
    if (!hint || !m_levelcfg->HelpPos()) return;
    // A bought hint is shown again at every set-up, for nothing; otherwise the opening one.
    m_hintIsBought = HintShop::IsHintBought(Prefs(), m_level);
    PlaceDrawingHint(*hint, m_hintIsBought ? HintExtent::Whole : DrawingHint::OpeningExtent(*m_levelcfg));
    if (HintShop* shop = m_hintShop.Get()) shop->SetLevel(m_level, m_failCount);
}

void GameModeBase::PlaceDrawingHint(engine::GameObject& hint, HintExtent extent) {
    const FloatArray* pos = m_levelcfg->HelpPos();
    hint.GetTransform().SetPosition({At(*pos, 0), At(*pos, 1), -0.1f});
    hint.GetTransform().SetEulerAngles({0.0f, 0.0f, At(*pos, 2)});
    hint.SetActive(true);
    DrawingHint::Show(hint, *m_levelcfg, extent);
}

void GameModeBase::ShowWholeHint(int level) {
    engine::GameObject* hint = HelpPre.Get();
    if (!hint || !m_levelcfg || level != m_level || !m_levelcfg->HelpPos()) return;
    m_hintIsBought = true;
    PlaceDrawingHint(*hint, HintExtent::Whole);
}

// ---------------------------------------------------------------- round

void GameModeBase::Start() {
    if (AudioManager* audio = Globals::Instance().audioManager()) audio->PlayBG(AppConst::bgmMusic);
    m_allkia = ConfigManager::GetLevelConfigCount();
    InitGameInfo();
    InitTerrain();

    Globals& globals = Globals::Instance();
    if (m_gameDataMissing || m_levelRefused) {
        // The notice stays on screen; the saved progress is only read, never written.
        if (engine::Preferences* prefs = Prefs()) globals.Gold = prefs->GetInt(SV_Gold, 0);
        if (UIManager* ui = globals.uiManager()) ui->CloseView(AppConst::LoadingView);
        return;
    }
    if (engine::Preferences* prefs = Prefs()) {
        globals.Gold = prefs->HasKey(SV_Gold) ? prefs->GetInt(SV_Gold) : 0;
        if (!prefs->HasKey(SV_heroId)) prefs->SetInt(SV_heroId, kDefaultHeroId);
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
            shop->SetLevel(m_level, m_failCount);
        }
    } else {
        // Without the in-level screen (a bare scene, a tool) nobody else makes the level ready.
        engine::Log::Error("GameModeBase: no GameView; the level waits for its first stroke without it");
        globals.CurGameType = Globals::GameType::GameReday;
    }

    Subscribe();
}

void GameModeBase::OnDestroy() {
    m_onGameOver.Release();
    m_onBeginDrawLine.Release();
    m_onNext.Release();
    m_onWholeHint.Release();
}

void GameModeBase::Subscribe() {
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
    if (m_gameTime < static_cast<float>(m_levelcfg->Time())) return;
    m_gameTime = 0.0f;
    globals.CurGameType = Globals::GameType::GameOver;
    Hero* hero = globals.CurHero.Get();
    if (hero && hero->IsLive)
        WinShowView();
    else
        reStartAction(m_levelcfg);
}

// Runs with the round: hidden until the first stroke, then emptying; an ended round leaves it
// where it stopped until the result window or the next set-up.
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

void GameModeBase::CloseMenus() {
    if (UIManager* ui = Globals::Instance().uiManager())
        for (std::string_view name :
             {AppConst::GameStartView, AppConst::LevelMapView, AppConst::WardrobeView, AppConst::FinaleView})
            if (ViewBase* view = ui->GetView(name); view && view->GetGameObject().ActiveSelf())
                ui->CloseView(name);
}

void GameModeBase::BackToStartScreen() {
    const LevelConfig* level = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, StoredLevel());
    if (OfferLevel(level, {})) return;
    // Nowhere to go back to: a won level moves on rather than leave the player on a stopped field.
    if (m_won) NextBegin(m_levelcfg);
}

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
    if (engine::Preferences* prefs = Prefs()) prefs->SetInt(SV_Level, 1);
    PlayLevel(1);
}

void GameModeBase::PlayLevel(int level) {
    if (level < 1 || level > m_allkia) {
        engine::Log::ErrorF("GameModeBase: no level {} to play", level);
        return;
    }
    CloseMenus();
    m_pickedLevel = level != StoredLevel() ? std::optional<int>(level) : std::nullopt;
    m_levelcfg = ConfigMng::GetConfig<LevelConfig>(ConfigTypeEnum::Level, level);
    reStartAction(m_levelcfg);
    if (GameView* view = m_gameview.Get()) view->hitShowStartBtn(false);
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
