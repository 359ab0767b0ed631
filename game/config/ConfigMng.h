#pragma once
// The table parser and the process-wide registry of loaded tables. A static class: the
// registry is built by the loader, published once with Init and only read afterwards.

#include "config/ConfigDataBase.h"
#include "config/ConfigError.h"
#include "config/ConfigTypeEnum.h"
#include "config/JsonTokens.h"
#include "config/RecordKind.h"
#include "config/RecordValue.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// A table: record id -> record. Ordered by id so that walks over a table are repeatable.
using ConfigTable = std::map<int32_t, std::unique_ptr<ConfigDataBase>>;
using ConfigRegistry = std::map<ConfigTypeEnum, ConfigTable>;

struct TableReadResult;

class ConfigMng {
public:
    ConfigMng() = delete;

    // Turns a table's JSON text into records of the given kind. Raises ConfigError naming the
    // row, its id and the key (or the line and column of a syntax error) on the first fault.
    static ConfigTable Parse(std::string_view text, const RecordKind& kind);
    // A missing source (nullptr) raises "加载[<kind>]出错,传入的参数为Null!".
    static ConfigTable Parse(const std::string* source, const RecordKind& kind);
    // As Parse, and every key of `schema` present in a row must hold the kind the game reads it
    // as: the first that does not raises ConfigError naming the row, its id, the key and the
    // kind expected. The game loads its tables this way.
    static ConfigTable Parse(std::string_view text, const RecordKind& kind,
                             std::span<const RecordKey> schema);
    // As the schema-checking Parse, over the table's cooked copy (CBOR).
    static ConfigTable ParseCooked(std::string_view cbor, const RecordKind& kind,
                                   std::span<const RecordKey> schema);
    template <class T>
    static ConfigTable Parse(std::string_view text) {
        return Parse(text, RecordKindOf<T>());
    }

    // One member value -> RecordValue by the number and array rules; nullptr yields null.
    // Raises ConfigError for an array that cannot be typed or converted.
    static RecordValue AnalysisJsonData(const JsonTokens* value);

    // Follows element 0 while it is an array: returns depth plus the number of dimensions and
    // sets kind to the kind of the first leaf. An empty array on that path raises ConfigError.
    static int GetArrayDimension(const JsonTokens& value, JsonKind& kind, int depth = 0);

    // Builds an array of dims (1..4) dimensions with elements of T (int32_t, float, bool,
    // std::string), converting each element from its text form. Raises ConfigError naming
    // the first element that does not fit.
    template <class T>
    static RecordValue AnalysisArray(const JsonTokens& array, int dims);

    // Replaces the registry (publishes it).
    static void Init(ConfigRegistry registry);
    // Drops the registry: lookups find nothing again, as before the first publish.
    static void Clear();
    static bool IsPublished() { return m_configs != nullptr; }

    // The record as T; nullptr when the table is not loaded or has no record under id.
    // Raises ConfigError when the stored record is not a T.
    template <class T>
    static const T* GetConfig(ConfigTypeEnum type, int32_t id) {
        const ConfigDataBase* record = GetConfig(static_cast<int32_t>(type), id);
        if (!record) return nullptr;
        if (const T* typed = dynamic_cast<const T*>(record)) return typed;
        throw ConfigError(WrongKindMessage(type, id, *record, T::kKindName));
    }
    static const ConfigDataBase* GetConfig(int32_t type, int32_t id);

    // The table itself, or nullptr when it is not loaded.
    static const ConfigTable* GetAllConfigs(ConfigTypeEnum type);

    // A new id -> T map, or nullopt when the table is not loaded. A record of another kind
    // is logged as an error and ends the walk; what was gathered so far is returned.
    template <class T>
    static std::optional<std::map<int32_t, const T*>> GetAllConfigsWithType(ConfigTypeEnum type) {
        const ConfigTable* table = GetAllConfigs(type);
        if (!table) return std::nullopt;
        std::map<int32_t, const T*> out;
        for (const auto& [id, record] : *table) {
            if (!record) {
                out.emplace(id, nullptr);
                continue;
            }
            const T* typed = dynamic_cast<const T*>(record.get());
            if (!typed) {
                engine::Log::Error(WrongKindMessage(type, id, *record, T::kKindName));
                break;
            }
            out.emplace(id, typed);
        }
        return out;
    }

    // Adds a record, creating the table (and the registry) when absent. An id already in the
    // table raises ConfigError.
    static void Register(ConfigTypeEnum type, int32_t id, std::unique_ptr<ConfigDataBase> record);

private:
    static ConfigTable FromRead(TableReadResult read, std::span<const RecordKey> schema);
    static std::string WrongKindMessage(ConfigTypeEnum type, int32_t id, const ConfigDataBase& record,
                                        std::string_view wanted);

    static std::unique_ptr<ConfigRegistry> m_configs;
};

}  // namespace game
