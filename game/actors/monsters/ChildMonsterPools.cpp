/*
 * Hands out reusable objects by key and keeps count of those promised to users. Fill raises a
 * key's claim and makes copies until the live pooled objects cover it; Take lowers the claim by
 * one for each object it gives, and Unclaim returns what a user did not need. Used objects come
 * back through SetPools, which leaves the claim alone.
 */
#include "actors/monsters/ChildMonsterPools.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Instantiate.h"

namespace game {

ChildMonsterPools& ChildMonsterPools::Instance() {
    static ChildMonsterPools instance;
    return instance;
}

// The caller must not pool an object that is already in the list: duplicates are not checked, and
// two users would get the same one.
void ChildMonsterPools::SetPools(std::string_view key, engine::GameObject& obj) {
    auto it = PonlsDict.find(key);
    if (it == PonlsDict.end())
        it = PonlsDict.emplace(std::string(key), std::vector<engine::Ref<engine::GameObject>>{}).first;
    it->second.emplace_back(&obj);
    obj.SetActive(false);
}

void ChildMonsterPools::Unclaim(std::string_view key, size_t count) {
    // Capped at what is claimed, since the count is unsigned: giving back 5 of 3 leaves 0 rather
    // than wrapping.
    if (auto claim = m_claimed.find(key); claim != m_claimed.end())
        claim->second -= std::min(count, claim->second);
}

engine::GameObject* ChildMonsterPools::Take(std::string_view key) {
    auto it = PonlsDict.find(key);
    if (it == PonlsDict.end()) return nullptr;
    auto& list = it->second;
    while (!list.empty()) {
        engine::GameObject* obj = list.back().Get();
        list.pop_back();
        if (obj) {
            Unclaim(key, 1);
            return obj;
        }  // else destroyed with its scene
    }
    return nullptr;
}

engine::GameObject* ChildMonsterPools::GetPools(std::string_view key, engine::Engine& engine,
                                                const engine::Template& tmpl) {
    if (engine::GameObject* obj = Take(key)) {
        engine.Renew(*obj);
        obj->SetActive(true);
        return obj;
    }
    return engine::Instantiate(engine, tmpl);
}

void ChildMonsterPools::Fill(std::string_view key, engine::Engine& engine, const engine::Template& tmpl,
                             size_t count) {
    // Inside one batch the copies are deactivated before anything in them wakes.
    auto claim = m_claimed.find(key);
    if (claim == m_claimed.end()) claim = m_claimed.emplace(std::string(key), size_t{0}).first;
    // With 3 claimed and 3 live in the pool, a count of 2 raises the claim to 5 and makes 2
    // copies. The claim keeps its full size if a copy cannot be built, so the next Fill tries
    // again for the shortfall.
    claim->second += count;
    engine::Engine::ConstructionBatch batch(engine);
    std::vector<engine::PolygonCollider2D*> polygons;
    for (size_t have = Count(key); have < claim->second; ++have) {
        engine::GameObject* obj = engine::Instantiate(engine, tmpl);
        if (!obj) return;
        // Its outlines are cut into pieces now rather than when it first joins the world.
        polygons.clear();
        obj->GetComponentsInChildren(polygons, true);
        for (const engine::PolygonCollider2D* polygon : polygons) polygon->GetDecomposition();
        SetPools(key, *obj);
    }
}

size_t ChildMonsterPools::Count(std::string_view key) const {
    auto it = PonlsDict.find(key);
    if (it == PonlsDict.end()) return 0;
    size_t live = 0;
    // Destroyed objects stay in the list as empty references until Take meets them; counting them
    // would make Fill build too few.
    for (const auto& ref : it->second) live += ref ? 1 : 0;
    return live;
}

}  // namespace game
