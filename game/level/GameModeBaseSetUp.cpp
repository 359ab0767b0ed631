// GameModeBase: which level and hero a set-up plays, and the set-ups it refuses.

#include "level/GameModeBase.h"

#include <string>
#include <vector>

#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "level/LevelGuard.h"
#include "shell/NoticeView.h"

namespace game {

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

}  // namespace game
