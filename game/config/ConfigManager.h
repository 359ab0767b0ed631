#pragma once
// Loads the configuration tables at start-up, one table per frame on a timed routine, and
// publishes them together. A table file in the working directory ("ConfigJson/Level", or the
// same with ".json" or ".txt") takes precedence over the packaged one, so a designer can try a change
// without rebuilding.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/platform/FileSystem.h"
#include "shell/ManagerBase.h"

namespace engine {
struct TextAsset;
}

namespace game {

class ConfigManager : public ManagerBase {
public:
    // `files` reads relative to the working directory; tests give it a folder of their own.
    explicit ConfigManager(engine::FileSystem files = engine::FileSystem()) : m_files(std::move(files)) {}

    // Starts the loading routine on the routine helper and returns at once.
    void Init() override;
    void Depose() override {}

    static int GetLevelConfigCount();
    // The packaged table text, through the asset manager without caching; null when missing.
    std::shared_ptr<const std::string> GetConfig(std::string_view tableName) const;

    bool IsLoading() const override { return m_loading; }
    // True once a load has ended without publishing: the game data could not be read.
    bool HasFailed() const { return !m_error.empty(); }
    // The load error as logged; empty unless HasFailed().
    const std::string& LoadError() const { return m_error; }

private:
    engine::Routine _LoadConfig();
    // The working-directory file for the table, if there is one.
    std::string LocalTablePath(std::string_view tableName) const;
    // The packaged table as a text asset; null when missing.
    std::shared_ptr<const engine::TextAsset> PackagedTable(std::string_view tableName) const;

    engine::FileSystem m_files;
    bool m_loading = false;
    std::string m_error;
};

}  // namespace game
