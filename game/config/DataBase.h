#pragma once
// A string-keyed bag of typed values: the common base of every configuration record.
// Reads check the stored kind exactly and never convert between kinds.

#include "config/ConfigError.h"
#include "config/RecordValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

struct RecordKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Keys compare exactly (case-sensitive); lookups take string views without allocating.
using RecordMap = std::unordered_map<std::string, RecordValue, RecordKeyHash, std::equal_to<>>;

class DataBase {
public:
    virtual ~DataBase() = default;

    // Scalars (int32_t, float, bool) are returned by value: a missing key reads as 0, 0.0 or
    // false. Strings and arrays are returned as a pointer into the record, nullptr when the
    // key is missing or holds null. A value of any other kind raises FieldError.
    template <class T>
    auto Get(std::string_view key) const {
        const RecordValue* stored = Find(key);
        if constexpr (IsScalarKind<T>) {
            if (!stored) return T{};
            if (const T* v = stored->As<T>()) return *v;
            throw FieldError(key);
        } else {
            if (!stored || stored->IsNull()) return static_cast<const T*>(nullptr);
            if (const T* v = stored->As<T>()) return v;
            throw FieldError(key);
        }
    }

    // Adds or replaces the entry; the stored kind is T whatever was there before.
    template <class T>
    void Set(std::string_view key, T value) {
        SetValue(key, RecordValue::Of<T>(std::move(value)));
    }
    void SetValue(std::string_view key, RecordValue value);

    // True for a present key, also when it holds null.
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // The stored value, or nullptr when the key is missing.
    const RecordValue* Find(std::string_view key) const;

    // Adopts the map as the record's contents (moved, not copied).
    void InitData(RecordMap map);
    bool IsInitialised() const { return m_db != nullptr; }

    // The record's (key, value) pairs in the map's order; raises "DataBase尚未初始化" when
    // the record has no contents yet.
    const RecordMap& GetEnumerator() const;

protected:
    DataBase() = default;
    DataBase(const DataBase&) = delete;
    DataBase& operator=(const DataBase&) = delete;
    DataBase(DataBase&&) = default;
    DataBase& operator=(DataBase&&) = default;

private:
    std::unique_ptr<RecordMap> m_db;
};

}  // namespace game
