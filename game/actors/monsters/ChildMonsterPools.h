#pragma once
// Reusable child objects (rain drops) by key, kept inactive across levels and never destroyed
// here. Objects that were destroyed elsewhere (a scene change) drop out of their list unseen.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
class Template;
}  // namespace engine

namespace game {

class ChildMonsterPools {
public:
    static ChildMonsterPools& Instance();

    // Appends the object to the key's list and deactivates it.
    void SetPools(std::string_view key, engine::GameObject& obj);
    // The key's most recently pooled object, active again and made the newest object (fresh
    // instance ids, as a new copy has); else a new instance of the template (null when that cannot
    // be built). A new instance is not recorded in the pool.
    engine::GameObject* GetPools(std::string_view key, engine::Engine& engine, const engine::Template& tmpl);
    // The key's most recently pooled live object, taken out of the list and still inactive; null
    // when there is none.
    engine::GameObject* Take(std::string_view key);

    // Sets `count` objects of the key aside for one user, making inactive copies of the template
    // as needed (fewer when it cannot be built): several users of a key each get their own.
    // Nothing in a copy wakes until it is taken, so no physics body exists before then: a taken
    // copy starts as a new one would. Each take of the key uses up one object set aside.
    void Fill(std::string_view key, engine::Engine& engine, const engine::Template& tmpl, size_t count);
    // A user gives back the `count` objects set aside for it that it did not take.
    void Unclaim(std::string_view key, size_t count);

    // Live objects pooled under the key.
    size_t Count(std::string_view key) const;
    // Forgets every pooled object (tests start from an empty pool).
    void Clear() {
        PonlsDict.clear();
        m_claimed.clear();
    }

private:
    ChildMonsterPools() = default;

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> PonlsDict;
    // Objects of each key set aside by Fill and not yet taken.
    std::map<std::string, size_t, std::less<>> m_claimed;
};

}  // namespace game
