#include "config/DataBase.h"

namespace game {

void DataBase::SetValue(std::string_view key, RecordValue value) {
    // A record filled by code rather than by the parser starts empty here.
    if (!m_db) m_db = std::make_unique<RecordMap>();
    auto it = m_db->find(key);
    if (it != m_db->end()) {
        it->second = std::move(value);
    } else {
        m_db->emplace(std::string(key), std::move(value));
    }
}

const RecordValue* DataBase::Find(std::string_view key) const {
    if (!m_db) return nullptr;
    auto it = m_db->find(key);
    return it == m_db->end() ? nullptr : &it->second;
}

void DataBase::InitData(RecordMap map) {
    m_db = std::make_unique<RecordMap>(std::move(map));
}

const RecordMap& DataBase::GetEnumerator() const {
    if (!m_db) throw ConfigError("DataBase尚未初始化");
    return *m_db;
}

}  // namespace game
