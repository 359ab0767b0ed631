/*
 * Keeps one stack of references per key: SetPools pushes an object and switches it off, Take pops
 * the newest one still alive, and GetPools falls back on a new instance.
 */
#include "actors/monsters/ChildMonsterPools.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"

namespace game {

ChildMonsterPools& ChildMonsterPools::Instance() {
    static ChildMonsterPools instance;
    return instance;
}

void ChildMonsterPools::SetPools(std::string_view key, engine::GameObject& obj) {
    auto it = PonlsDict.find(key);
    if (it == PonlsDict.end())
        it = PonlsDict.emplace(std::string(key), std::vector<engine::Ref<engine::GameObject>>{}).first;
    // Nothing looks for duplicates, so an object must be put away once for each time it is taken.
    it->second.emplace_back(&obj);
    obj.SetActive(false);
}

engine::GameObject* ChildMonsterPools::Take(std::string_view key) {
    auto it = PonlsDict.find(key);
    if (it == PonlsDict.end()) return nullptr;
    auto& list = it->second;
    // Dead entries are dropped on the way: [A, dead, dead] yields A and leaves the list empty.
    while (!list.empty()) {
        engine::GameObject* obj = list.back().Get();
        list.pop_back();
        if (obj) return obj;  // else destroyed with its scene
    }
    return nullptr;
}

engine::GameObject* ChildMonsterPools::GetPools(std::string_view key, engine::Engine& engine,
                                                const engine::Template& tmpl) {
    if (engine::GameObject* obj = Take(key)) {
        obj->SetActive(true);
        return obj;
    }
    return engine::Instantiate(engine, tmpl);
}

size_t ChildMonsterPools::Count(std::string_view key) const {
    auto it = PonlsDict.find(key);
    if (it == PonlsDict.end()) return 0;
    size_t live = 0;
    // Dead entries are not counted but stay listed.
    for (const auto& ref : it->second) live += ref ? 1 : 0;
    return live;
}

}  // namespace game
