/*
 * Builds a set of configuration tables aside and hands it to ConfigMng in one step. Begin empties
 * the pending registry, each LoadTable or LoadTableFile call parses one table into it, and Publish
 * moves it out. The first failure discards what was gathered and makes later loads and Publish
 * return false until Begin is called again.
 */
#include "config/ConfigLoader.h"
#include "engine/core/EchoText.h"

#include "config/RecordKind.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace game {

std::vector<std::string_view> ConfigLoader::TableNames() {
    std::vector<std::string_view> names;
    for (ConfigTypeEnum type : kAllConfigTypes) names.push_back(ConfigTypeName(type));
    return names;
}

std::string ConfigLoader::SourcePath(std::string_view tableName) {
    return fmt::format("ConfigJson/{}", tableName);
}

std::vector<std::string> ConfigLoader::SourceFiles(std::string_view tableName) {
    const std::string path = SourcePath(tableName);
    return {path, path + ".json", path + ".txt"};
}

std::string ConfigLoader::LoadErrorMessage(std::string_view tableName, std::string_view cause) {
    return fmt::format("加载[{}]出错,请检查对应的配置文件 {}", tableName, cause);
}

void ConfigLoader::Begin() {
    engine::Log::Info("开始加载配置文件");
    m_pending.clear();
    m_failed = false;
    m_error.clear();
}

bool ConfigLoader::LoadTable(std::string_view tableName, const std::string* source) {
    return LoadTable(tableName, source, nullptr);
}

// The table name selects both the registry slot and the record kind: "Level" gives
// ConfigTypeEnum::Level and the kind "LevelConfig". Both must be known before anything is parsed.
bool ConfigLoader::LoadTable(std::string_view tableName, const std::string* source,
                             const std::string* cooked) {
    if (m_failed) return false;
    std::optional<ConfigTypeEnum> type = ConfigTypeFromName(tableName);
    if (!type) return Fail(tableName, fmt::format("there is no table kind named {}", tableName));
    std::string kindName = fmt::format("{}Config", tableName);
    const RecordKind* kind = FindRecordKind(kindName);
    if (!kind) return Fail(tableName, fmt::format("there is no record kind named {}", kindName));
    try {
        // A value of the wrong kind is refused here, not on every frame that reads it.
        const std::span<const RecordKey> schema =
            kind->schema ? kind->schema() : std::span<const RecordKey>{};
        // Tested before the cooked copy, so a cooked copy is never used without its text.
        if (!source) {
            m_pending[*type] = ConfigMng::Parse(source, *kind);  // raises the missing-source error
        } else {
            try {
                if (cooked) {
                    m_pending[*type] = ConfigMng::ParseCooked(*cooked, *kind, schema);
                    return true;
                }
            } catch (const ConfigError&) {
                // A damaged copy, or a fault of the text: the text says which, and where.
            }
            // Reached with no cooked copy or after one was refused. An error here goes to the
            // outer catch and fails the run.
            m_pending[*type] = ConfigMng::Parse(*source, *kind, schema);
        }
    } catch (const ConfigError& e) {
        return Fail(tableName, e.what());
    }
    return true;
}

bool ConfigLoader::LoadTableFile(std::string_view tableName, const std::filesystem::path& file) {
    if (m_failed) return false;
    engine::Log::Info(fmt::format("加载下载目录的{}", tableName));
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(tableName, fmt::format("cannot open {}: {}", file.string(), engine::SystemReason(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Fail(tableName, fmt::format("cannot read {}", file.string()));
    std::string content = std::move(text).str();
    // The address is never null, so an empty file is parsed as empty text, not reported as a
    // missing source. No cooked copy is involved on this path.
    return LoadTable(tableName, &content);
}

// Checks only for a recorded failure, so the caller must have loaded every table first. Call it
// once per Begin: a second call would publish the emptied registry.
bool ConfigLoader::Publish() {
    if (m_failed) return false;
    engine::Log::Info("配置文件加载完毕");
    ConfigMng::Init(std::move(m_pending));
    m_pending = ConfigRegistry();
    return true;
}

// Returns false so that callers can return its result directly. Clearing the registry here keeps
// tables parsed earlier in the run from being published without the failed one.
bool ConfigLoader::Fail(std::string_view tableName, std::string_view cause) {
    m_failed = true;
    m_pending.clear();
    m_error = LoadErrorMessage(tableName, cause);
    engine::Log::Error(m_error);
    return false;
}

}  // namespace game
