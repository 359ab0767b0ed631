/*
 * Loads the configuration tables in a routine, one per frame, and publishes them together at the
 * end. For each table a local file wins over the packaged asset, and ConfigLoader does the
 * parsing. Any failure ends the routine with the error kept in m_error and nothing published.
 */
#include "config/ConfigManager.h"

#include "config/ConfigLoader.h"
#include "config/ConfigTypeEnum.h"
#include "engine/core/Log.h"
#include "engine/platform/CookedCopy.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"
#include "shell/AssetsManager.h"
#include "shell/Globals.h"
#include "shell/RoutineHelper.h"

namespace game {

void ConfigManager::Init() {
    game::RoutineHelper* routines = Globals::Instance().RoutineHelper();
    if (!routines) {
        engine::Log::Error("ConfigManager.Init: no routine helper; the tables are not loaded");
        return;
    }
    routines->StartRoutine(_LoadConfig());
}

// Gives 0 when there is no level table, as well as when it is empty.
int ConfigManager::GetLevelConfigCount() {
    const ConfigTable* levels = ConfigMng::GetAllConfigs(ConfigTypeEnum::Level);
    return levels ? static_cast<int>(levels->size()) : 0;
}

// For "Level" it tries ConfigJson/Level, then ConfigJson/Level.json, then ConfigJson/Level.txt; an
// empty result means none exists.
std::string ConfigManager::LocalTablePath(std::string_view tableName) const {
    for (const std::string& path : ConfigLoader::SourceFiles(tableName))
        if (m_files.Exists(path)) return path;
    return {};
}

std::shared_ptr<const engine::TextAsset> ConfigManager::PackagedTable(std::string_view tableName) const {
    AssetsManager* assets = Globals::Instance().assetsManager();
    if (!assets) return nullptr;
    return assets->GetAsset<engine::TextAsset>(ConfigLoader::SourcePath(tableName), false);
}

// The returned pointer addresses the asset's text but shares ownership of the whole asset, so the
// text lives as long as the caller holds it.
std::shared_ptr<const std::string> ConfigManager::GetConfig(std::string_view tableName) const {
    auto text = PackagedTable(tableName);
    if (!text) return nullptr;
    return std::shared_ptr<const std::string>(text, &text->text);
}

// Uses members after each wait, so this object must outlive the routine. The loader lives in the
// routine's frame and keeps its pending tables between frames.
engine::Routine ConfigManager::_LoadConfig() {
    m_loading = true;
    m_error.clear();
    ConfigLoader loader;
    loader.Begin();
    for (std::string_view name : ConfigLoader::TableNames()) {
        co_await engine::NextFrame{};
        const std::string local = LocalTablePath(name);
        bool ok = false;
        if (!local.empty()) {
            // A local file that fails to load stops the run; the packaged table is not tried in
            // its place.
            ok = loader.LoadTableFile(name, m_files.Resolve(local));
        } else {
            // A designer's copy above is always read as text; the packaged one may be cooked.
            const auto asset = PackagedTable(name);
            const AssetsManager* assets = Globals::Instance().assetsManager();
            const engine::Resources* resources = assets ? assets->Resources() : nullptr;
            std::optional<std::string> cooked;
            if (asset && resources)
                cooked = engine::CookedCopy::Read(resources->AssetsDir(), asset->path, asset->text);
            ok = loader.LoadTable(name, asset ? &asset->text : nullptr, cooked ? &*cooked : nullptr);
        }
        if (!ok) {
            // Copied because the loader is destroyed when the routine ends.
            m_error = loader.Error();
            m_loading = false;
            co_return;
        }
    }
    loader.Publish();
    m_loading = false;
}

}  // namespace game
