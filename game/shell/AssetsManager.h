#pragma once
// Loads packaged resources by path and keeps them, keyed by the path, for the whole run.
// A cached miss stays a miss: the path is logged once and never looked up again.
// Entries are typed: asking for a path as another kind of resource than the one cached gives
// nothing, as a sound path holding a template counts as no sound.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "shell/ManagerBase.h"

namespace game {

class AssetsManager : public ManagerBase {
public:
    explicit AssetsManager(const engine::Resources* resources) : m_resources(resources) {}

    void Init() override { m_assets = std::make_unique<Cache>(); }
    void Depose() override { m_assets.reset(); }

    template <class T>
    std::shared_ptr<const T> GetAsset(const std::string& path, bool poolflag) {
        const std::type_index type(typeid(T));
        if (m_assets) {
            auto it = m_assets->find(path);
            if (it != m_assets->end())
                return it->second.type == type ? std::static_pointer_cast<const T>(it->second.value)
                                               : nullptr;
        }
        std::shared_ptr<const T> loaded = m_resources ? m_resources->Load<T>(path) : nullptr;
        if (!loaded) engine::Log::Info(path);
        if (poolflag && m_assets) m_assets->insert_or_assign(path, Entry{loaded, type});
        return loaded;
    }

    bool IsCached(std::string_view path) const { return m_assets && m_assets->find(path) != m_assets->end(); }
    size_t CachedCount() const { return m_assets ? m_assets->size() : 0; }
    const engine::Resources* Resources() const { return m_resources; }

private:
    struct Entry {
        std::shared_ptr<const void> value;  // may be empty: a load that found nothing
        std::type_index type;
    };
    using Cache = std::map<std::string, Entry, std::less<>>;

    const engine::Resources* m_resources;
    std::unique_ptr<Cache> m_assets;
};

}  // namespace game
