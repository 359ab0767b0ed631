#pragma once
// The level controller: builds the current level's play field from its record (the hero, every
// character with the behaviour its role selects, balloons, swarm courses, the teaching figure,
// the drawing hint) and runs the round: the clock from the first finished stroke, death and
// the restart 1.5 s later, the win with its window 1.2 s after the confetti, the next level
// (level 1 again after the last) and the progress kept in the preferences.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level/RoundResult.h"

namespace engine {
class Preferences;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DrawLine;
class GameView;
class GameViewData;
class Hero;
class LevelConfig;
class Monster;
class Msg;
class RoleConfig;
class RoundClock;

class GameModeBase : public engine::Component {
public:
    static constexpr std::string_view SV_Level = "SV_Level";
    static constexpr std::string_view SV_heroId = "SV_heroId";
    static constexpr std::string_view SV_Gold = "SV_Gold";
    static constexpr int kDefaultHeroId = 1001;
    static constexpr float kRestartDelay = 1.5f;
    static constexpr float kWinWindowDelay = 1.2f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- set-up
    void InitGameInfo();
    void InitTerrain();

    // ---- round
    void GameOverEvent(Msg& msg);
    void GameOver();
    void BeginDrawLine(Msg& msg);
    void WinShowView();
    void WinGameNextGame();
    void NextMsgBegin(Msg& msg);
    void NextBegin(const LevelConfig* cfg);
    void reStartAction(const LevelConfig* cfg);
    void UpdateInfoView(const LevelConfig* cfg);

    // ---- the start screen between levels
    // Back from a window: the start screen offers the level to play next (the next one after a
    // won round, the one on the field otherwise), and its play button sets that level up. After
    // the last level it says so. Without a start screen a won round moves straight on.
    void BackToStartScreen();
    static constexpr std::string_view kAllLevelsDone = "All levels done!";
    // Continuing from the last level's window: the start screen says every level is done, with
    // confetti, for this long (or until play is pressed), then level 1 comes.
    static constexpr float kAllLevelsDoneTime = 3.0f;
    bool IsCelebratingTheEnd() const { return static_cast<bool>(m_allDoneRoutine); }

    static glm::vec3 ConvertToVector2(const std::vector<float>& a);
    static glm::vec3 ConvertToVector3(const std::vector<float>& a);

    // Raised when a round ends: at the game-over message, and when the win window is asked for.
    engine::Event<const RoundResult&> roundEnded;
    // Raised once when the set-up finds no tables (they failed to load, or hold no level): the
    // level is not set up, the saved progress is not touched and a notice tells the player.
    engine::Event<> gameDataMissing;
    bool IsGameDataMissing() const { return m_gameDataMissing; }
    static constexpr std::string_view kGameDataMissingTitle = "The game data could not be read";
    static constexpr std::string_view kGameDataMissingMessage =
        "Your progress is kept. Reinstall the game to play on.";

    // Raised when the level's rows hold a number out of bounds: the level is not set up.
    engine::Event<> levelRefused;
    static constexpr std::string_view kLevelRefusedTitle = "This level cannot be played";
    static constexpr std::string_view kLevelRefusedMessage =
        "Its data holds a value out of range; the log names it. Your progress is kept.";

    int m_level = 0;
    int m_heroId = 0;
    const LevelConfig* m_levelcfg = nullptr;
    const RoleConfig* role = nullptr;
    engine::Ref<Hero> m_hero;
    int m_allkia = 0;
    std::optional<std::vector<engine::Ref<Monster>>> m_monsterList;
    engine::Ref<engine::GameObject> TerrainFaObj;
    engine::Ref<engine::SpriteRenderer> bgSprite;
    engine::Ref<engine::GameObject> HelpPre;
    engine::Ref<DrawLine> m_drawLine;

    std::shared_ptr<GameViewData> mgamedata;
    engine::Ref<GameView> m_gameview;
    // The in-level screen's round clock, when it has one.
    engine::Ref<RoundClock> m_roundClock;
    float m_gameTime = 0.0f;
    int m_failCount = 0;
    engine::RoutineHandle m_faildRoutine;
    engine::RoutineHandle m_showWinRoutine;

private:
    engine::Preferences* Prefs() const;
    bool GameDataReady() const;
    void RefuseSetUp();
    bool RefuseUnplayableLevel();
    void ShowBackground();
    void CreateHero();
    void RemovePreviousSetUp();
    Monster* CreateNpc(int index, int32_t roleId, int& swarmCount, std::vector<Monster*>& balloons,
                       std::vector<std::pair<int, Monster*>>& carried);
    void BindBalloons(const std::vector<Monster*>& balloons,
                      const std::vector<std::pair<int, Monster*>>& carried);
    void CreateTeachingFigure();
    void ShowDrawingHint();
    void Subscribe();
    void ShowRoundClock();
    engine::Routine FaildRestart();
    engine::Routine ShowWin();
    int NextLevelId() const;
    bool OfferLevel(const LevelConfig* level, bool next, std::string_view headline);
    void PlayOfferedLevel(const LevelConfig* level);
    engine::Routine AllLevelsDoneMoment();

    double m_setUpTime = 0.0;
    bool m_gameDataMissing = false;
    bool m_levelRefused = false;  // the level of the first set-up could not be built
    engine::ScopedConnection m_onGameOver;
    engine::ScopedConnection m_onBeginDrawLine;
    engine::ScopedConnection m_onNext;
    // The round on the field has been won (from the win until the next set-up).
    bool m_won = false;
    // What the start screen's play does: move on to the next level, or set this one up again.
    bool m_offerIsNext = false;
    engine::RoutineHandle m_allDoneRoutine;
};

}  // namespace game
