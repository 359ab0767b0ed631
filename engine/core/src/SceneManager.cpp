/*
 * Swaps the current scene for one requested by name. LoadScene only stores the name, and
 * ApplyPendingLoad later performs the load. A missing builder or a name the existence check
 * rejects is refused before the old objects are destroyed.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    m_pending = name;
}

void SceneManager::ApplyPendingLoad() {
    if (m_pending.empty()) return;
    // Emptied before loading, so a LoadScene call made by the builder or a listener stays pending
    // for the next ApplyPendingLoad.
    std::string name = std::move(m_pending);
    m_pending.clear();
    LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!m_builder) {
        Log::ErrorF("Scene '{}' couldn't be loaded: no scene builder is set", name);
        sceneFailed.Invoke(name);
        return false;
    }
    if (m_exists && !m_exists(name)) {
        Log::ErrorF("Scene '{}' couldn't be loaded: no such scene", name);
        sceneFailed.Invoke(name);
        return false;
    }
    m_engine.DestroySceneObjects();
    Engine::ConstructionBatch batch(m_engine);
    if (!m_builder(m_engine, name)) {
        // A builder that knows its scenes has said what went wrong.
        if (!m_exists) Log::ErrorF("Scene '{}' couldn't be loaded: no such scene", name);
        // Closed before the event on both paths, so listeners run outside the batch.
        batch.Close();
        sceneFailed.Invoke(name);
        return false;
    }
    m_active = name;
    batch.Close();
    Log::InfoF("Scene loaded: {}", name);
    sceneLoaded.Invoke(m_active);
    return true;
}

}  // namespace engine
