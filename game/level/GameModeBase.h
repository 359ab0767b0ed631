#pragma once
// The level controller: builds the current level's play field from its record (the hero, every
// character with the behaviour its role selects, balloons, swarm courses, the teaching figure,
// the drawing hint) and runs the round: the clock from the first finished stroke, death and
// the restart 1.5 s later, the win with its window 1.2 s after the confetti, the next level
// (level 1 again after the last) and the progress kept in the preferences.
// Its definitions are split by job: GameModeBase.cpp (start and frame), GameModeBaseSetUp.cpp
// (which level and hero, refused set-ups), GameModeBaseField.cpp (the play field),
// GameModeBaseRound.cpp (the round and its end) and GameModeBaseScreens.cpp (between levels).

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
#include "shell/ProgressKeys.h"

namespace engine {
class Preferences;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DrawLine;
class GameView;
class GameViewData;
class Hero;
class HintShop;
class LevelConfig;
enum class HintExtent;
class Monster;
class Msg;
class RoleConfig;
class RoundClock;

class GameModeBase : public engine::Component {
public:
    static constexpr std::string_view SV_Level = ProgressKeys::Level;
    static constexpr std::string_view SV_heroId = ProgressKeys::HeroId;
    static constexpr std::string_view SV_Gold = ProgressKeys::Gold;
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

    // ---- between levels: the start screen, the level map, the wardrobe, the finale
    // Back from a window leads to the level map. Its back button leads to the start screen, which
    // offers the level reached (SV_Level); the start screen leads to the map and the wardrobe.
    // Without the screens a won round moves straight on.
    void BackToStartScreen();
    void ShowLevelMap();
    void ShowWardrobe();
    // Sets `level` up. A level before the one reached is a replay: it is graded and its best kept
    // like any other, but SV_Level is left where it is.
    void PlayLevel(int level);
    // After the last level's window: the finale, whose choices are the map or level 1 again.
    void ShowFinale();
    void StartAgainAtLevelOne();
    // The skip-level ad's win: the full win sequence, graded as a skip (no stars).
    void SkipTheLevel();
    // The grade of the last window opened on a won round: 0 to 3, -1 before any.
    int LastGrade() const { return m_lastGrade; }
    bool IsReplaying() const { return m_pickedLevel.has_value(); }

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
    // The screen's hint button, when it has one; it asks for the whole stroke once bought.
    engine::Ref<HintShop> m_hintShop;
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
    void PlaceDrawingHint(engine::GameObject& hint, HintExtent extent);
    void ShowWholeHint(int level);
    void ShowWhatKilled(Hero& hero);
    void Subscribe();
    void ShowRoundClock();
    engine::Routine FaildRestart();
    engine::Routine ShowWin();
    int NextLevelId() const;
    int StoredLevel() const;
    bool OfferLevel(const LevelConfig* level, std::string_view headline);
    void PlayOfferedLevel(const LevelConfig* level);
    void GradeWin();
    void CloseMenus();

    double m_setUpTime = 0.0;
    bool m_gameDataMissing = false;
    bool m_levelRefused = false;  // the level of the first set-up could not be built
    // Effects and sounds are readied once for the run; the monsters at every set-up.
    bool m_effectsReady = false;
    engine::ScopedConnection m_onGameOver;
    engine::ScopedConnection m_onBeginDrawLine;
    engine::ScopedConnection m_onNext;
    engine::ScopedConnection m_onWholeHint;
    // The hint on the field is a bought whole stroke: drawing hides its hand, not its dots.
    bool m_hintIsBought = false;
    // The round on the field has been won (from the win until the next set-up).
    bool m_won = false;
    // A level picked on the map before the one reached: the set-up plays it instead of SV_Level.
    std::optional<int> m_pickedLevel;
    bool m_skipped = false;
    int m_lastGrade = -1;
};

}  // namespace game
