#pragma once
// Scenes by name. Loading in single mode happens at the end of the frame: every root object that
// is not persistent is destroyed, then the scene's builder makes the new objects.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class Engine;

class SceneManager {
public:
    // Builds the named scene into the engine; false when there is no such scene.
    using SceneBuilder = std::function<bool(Engine&, const std::string& name)>;

    explicit SceneManager(Engine& engine) : m_engine(engine) {}

    void SetSceneBuilder(SceneBuilder builder) { m_builder = std::move(builder); }
    // Optional: lets a load of an unknown scene fail before the current scene is torn down.
    void SetSceneExists(std::function<bool(const std::string& name)> exists) { m_exists = std::move(exists); }
    // Single mode, at the end of the current frame.
    void LoadScene(const std::string& name);
    // Single mode, now; for start-up and tests, never from inside a frame.
    bool LoadSceneNow(const std::string& name);
    const std::string& GetActiveSceneName() const { return m_active; }
    bool HasPendingLoad() const { return !m_pending.empty(); }

    // Raised after a scene has been built, with its name.
    Event<const std::string&> sceneLoaded;
    // Raised when a load fails (no such scene, or its builder refused it), with the scene's name;
    // the reason is logged first.
    Event<const std::string&> sceneFailed;

private:
    friend class Engine;
    void ApplyPendingLoad();

    Engine& m_engine;
    SceneBuilder m_builder;
    std::function<bool(const std::string&)> m_exists;
    std::string m_active;
    std::string m_pending;
};

}  // namespace engine
