/*
 * Builds effects from templates, keeps them for reuse and runs their clocks. AddEffect calls
 * CreateEffect, which takes a hidden effect from the path's pool or makes one and resets it, and
 * then Enter, which gives it an id. Step runs on update: it advances live effects, counts their
 * time down and hides those that ran out or that RemoveEffect queued. m_effectPool owns the
 * effects and m_effectDic only points at them, so an effect must not leave its pool while an entry
 * names it.
 */
#include "shell/EffectManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "shell/AssetsManager.h"
#include "shell/Globals.h"

namespace game {

EffectManager::~EffectManager() = default;

void EffectManager::Init() {
    m_effectToBeRemovedSet.reserve(16);
    m_effectDic.reserve(64);
    if (engine::Component* main = m_main.Get()) {
        engine::GameObject& pool = main->GetEngine().CreateGameObject("EffectPool");
        pool.GetTransform().SetParent(&main->GetTransform(), false);
        m_effectPoolRoot = &pool;
    }
    m_step = Globals::Instance().update.Add(FloatValueHandler::Connect<&EffectManager::Step>(this));
}

// Only the clock stops here: pooled objects and live entries stay as they are.
void EffectManager::Dispose() {
    m_step.Release();
}

Effect* EffectManager::FindOrMake(std::string_view path) {
    auto it = m_effectPool.find(path);
    if (it != m_effectPool.end()) {
        Effect* free = nullptr;
        // The loop has no break, so the last hidden effect of the pool wins. Effects whose object
        // was destroyed are skipped, since GetActive is false for them too.
        for (const auto& effect : it->second)
            if (effect->EffectObj() && !effect->GetActive()) free = effect.get();
        if (free) {
            // A hidden effect can still be live, for instance when its followed target went
            // inactive. Without this its old id would count the new use's time down a second time.
            EndIdsOf(*free);
            return free;
        }
    }
    return Make(path);
}

void EffectManager::Ready(std::string_view path, size_t count) {
    const auto* pool = GetPool(path);
    // Counts effects in use as well as hidden ones: with 2 in the pool and a count of 5, three are
    // made. The first failure stops the loop, as the same template would be tried again.
    for (size_t have = pool ? pool->size() : 0; have < count; ++have)
        if (!Make(path)) return;
}

Effect* EffectManager::Make(std::string_view path) {
    engine::Component* main = m_main.Get();
    AssetsManager* assets = Globals::Instance().assetsManager();
    if (!main || !assets) return nullptr;
    const std::shared_ptr<const engine::Template> tmpl =
        assets->GetAsset<engine::Template>(std::string(path), true);
    if (!tmpl) return nullptr;
    engine::GameObject* obj = engine::Instantiate(main->GetEngine(), *tmpl);
    if (!obj) return nullptr;
    if (engine::GameObject* root = m_effectPoolRoot.Get())
        obj->GetTransform().SetParent(&root->GetTransform(), true);
    // Hidden until Reset has placed it, so a burst that plays on showing starts where it belongs
    // and not where the template was made.
    obj->SetActive(false);

    // The map compares string views directly, so a key string is built only for a path seen for
    // the first time.
    auto it = m_effectPool.find(path);
    if (it == m_effectPool.end())
        it = m_effectPool.emplace(std::string(path), std::vector<std::unique_ptr<Effect>>{}).first;
    // Each effect is held by its own pointer, so the address handed out stays valid when the
    // vector grows.
    it->second.push_back(std::make_unique<Effect>(*obj));
    return it->second.back().get();
}

std::vector<EffectManager::EffectEntry>::iterator EffectManager::FindEntry(int32_t id) {
    // The binary search relies on ascending ids. With ids 3, 5 and 9, a search for 6 lands on 9,
    // which does not match, so the result is end().
    auto it = std::lower_bound(m_effectDic.begin(), m_effectDic.end(), id,
                               [](const EffectEntry& e, int32_t key) { return e.first < key; });
    return it != m_effectDic.end() && it->first == id ? it : m_effectDic.end();
}

std::vector<EffectManager::EffectEntry>::const_iterator EffectManager::FindEntry(int32_t id) const {
    return const_cast<EffectManager*>(this)->FindEntry(id);
}

void EffectManager::EndIdsOf(const Effect& effect) {
    std::erase_if(m_effectDic, [&effect](const EffectEntry& e) { return e.second == &effect; });
}

Effect* EffectManager::CreateEffect(engine::GameObject* target, bool isFollowing, std::string_view path,
                                    float existTime, const glm::quat& rotation, bool isGoto) {
    // Checked before the pool is touched, so a dead target neither uses up a hidden effect nor
    // builds a new one.
    if (!target || target->IsDestroyPending()) return nullptr;
    Effect* effect = FindOrMake(path);
    if (!effect) return nullptr;
    effect->Reset(*target, isFollowing, existTime, rotation, isGoto);
    // Called directly, this gives no id: without an entry, Step neither moves the effect nor
    // counts its time down.
    return effect;
}

Effect* EffectManager::CreateEffect(const glm::vec3& position, std::string_view path, float existTime,
                                    const glm::quat& rotation) {
    Effect* effect = FindOrMake(path);
    if (!effect) return nullptr;
    engine::GameObject& obj = *effect->EffectObj();
    obj.SetLayer(0);
    obj.GetTransform().SetPosition(position);
    // The object is its own target, so Reset copies the position just set back onto itself; that
    // is why SetPosition has to come first.
    effect->Reset(obj, false, existTime, rotation, false);
    return effect;
}

int32_t EffectManager::Enter(Effect* effect) {
    if (!effect) return 0;
    // Raised before use, so the first id is 1 and 0 stays free to mean none. A failed creation
    // returns earlier and uses up no id.
    ++m_id;
    m_effectDic.emplace_back(m_id, effect);
    return m_id;
}

int32_t EffectManager::AddEffect(engine::GameObject* target, bool isFollowing, std::string_view path,
                                 float existTime, const glm::quat& rotation, bool isGoto) {
    return Enter(CreateEffect(target, isFollowing, path, existTime, rotation, isGoto));
}

int32_t EffectManager::AddEffect(const glm::vec3& position, std::string_view path, float existTime,
                                 const glm::quat& rotation) {
    return Enter(CreateEffect(position, path, existTime, rotation));
}

void EffectManager::ReleaseHeld(int32_t& id) {
    if (id == 0) return;
    if (EffectManager* effects = Globals::Instance().EffectMng()) effects->RemoveEffect(id);
    // Cleared even when there is no effect manager, so the holder never keeps a stale id.
    id = 0;
}

// Only queues the id; Step erases the entry after its loop, so this may be called while the
// entries are being walked.
void EffectManager::RemoveEffect(int32_t id) {
    if (FindEntry(id) == m_effectDic.end()) return;
    if (std::find(m_effectToBeRemovedSet.begin(), m_effectToBeRemovedSet.end(), id) ==
        m_effectToBeRemovedSet.end())
        m_effectToBeRemovedSet.push_back(id);
}

void EffectManager::Step(float delta) {
    // By index over the entries present now: a step may enter new effects.
    const size_t count = m_effectDic.size();
    // The second bound covers entries that vanish during the loop, when a new use takes over a
    // hidden effect and EndIdsOf erases its ids.
    for (size_t i = 0; i < count && i < m_effectDic.size(); ++i) {
        // Copied, not referenced, because an effect entered during the loop may move the list's
        // storage.
        const auto [id, effect] = m_effectDic[i];
        // Tested before the countdown: with a time of 0.5 and steps of 0.25 the effect is advanced
        // twice, and the third step finds 0 and hides it.
        if (effect->ExsitTime <= 0.0f) {
            RemoveEffect(id);
        } else {
            effect->Step();
            effect->ExsitTime -= delta;
        }
    }
    if (m_effectToBeRemovedSet.empty()) return;
    for (int32_t id : m_effectToBeRemovedSet) {
        auto it = FindEntry(id);
        // The id may have lost its entry after it was queued, through EndIdsOf; the effect then
        // belongs to a new use and must not be hidden.
        if (it == m_effectDic.end()) continue;
        it->second->SetActive(false);
        m_effectDic.erase(it);
    }
    m_effectToBeRemovedSet.clear();
}

// An id already queued for removal is still found until Step has processed the queue.
Effect* EffectManager::GetEffect(int32_t id) const {
    auto it = FindEntry(id);
    return it == m_effectDic.end() ? nullptr : it->second;
}

const std::vector<std::unique_ptr<Effect>>* EffectManager::GetPool(std::string_view path) const {
    auto it = m_effectPool.find(path);
    return it == m_effectPool.end() ? nullptr : &it->second;
}

}  // namespace game
