#pragma once
// The engine: owns the objects of the scene, the systems, time, the random generator and the
// timed routines, and runs the frame:
//   systems' BeginFrame (input, queued callbacks) -> fixed steps (every FixedUpdate, then the
//   systems' FixedStep: physics and its contacts) -> Start of new components -> Update ->
//   timed routines -> systems' LateUpdate (tweens) -> pending destroys -> pending scene load ->
//   systems' Render.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

struct EngineOptions {
    float fixedDeltaTime = 0.02f;
    uint64_t seed = 20261223;
    // A slow frame runs at most this many fixed steps; the rest of the backlog is dropped.
    int maxFixedStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- objects
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Marks for removal at the end of this frame (or after `delaySeconds` of frame time).
    // A GameObject takes its children and components with it.
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void Destroy(Object& object, float delaySeconds = 0.0f) { Destroy(&object, delaySeconds); }
    // Fresh instance ids for the object, everything below it and their components, handed out in
    // the order of their present ones: a pooled object made ready again sorts among the objects
    // by age (contact sides, queries, the process-wide count) exactly as a new copy would.
    void Renew(GameObject& object);
    // The object's root survives single-mode scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // An active object by name, or by "/"-separated path from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    const std::vector<GameObject*>& GetRootObjects() const { return m_roots; }
    size_t GetObjectCount() const { return m_objects.size(); }
    // Every component in creation order; slots of destroyed ones may be empty during a frame.
    const std::vector<Component*>& GetAllComponents() const { return m_components; }
    // Every live component of type T (or derived from it), in creation order, inactive and
    // disabled ones included. Kept up to date as components come and go, so a per-frame lookup
    // ("the main camera") costs no walk over the whole list.
    template <class T>
    const std::vector<T*>& GetComponentsOfType() const;
    // Grows whenever a component is added or removed, an object changes parent or a sibling
    // moves: whatever was derived from the hierarchy (a draw order, a layout chain) is stale
    // once this differs from the value it was built at.
    uint64_t GetHierarchyRevision() const { return m_hierarchyRevision; }
    // Grows whenever any transform is set (position, rotation, scale, parent) or an object
    // changes layer: what was taken from the objects' placement (the physics bodies) is known to
    // be current while this is the value it was taken at.
    uint64_t GetTransformRevision() const { return m_transformRevision; }

    // While a batch is open, new components wake (Awake, OnEnable) only when it closes, in the
    // order they were added: a template's whole tree and its fields are in place first.
    class ConstructionBatch {
    public:
        explicit ConstructionBatch(Engine& engine) : m_engine(&engine) { ++engine.m_batchDepth; }
        ~ConstructionBatch() { Close(); }
        ConstructionBatch(const ConstructionBatch&) = delete;
        ConstructionBatch& operator=(const ConstructionBatch&) = delete;
        void Close();

    private:
        Engine* m_engine;
    };

    // ---- frame
    void Frame(float dt);
    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Random& GetRandom() { return m_random; }
    SceneManager& GetSceneManager() { return m_scenes; }
    RoutineScheduler& GetRoutines() { return m_routines; }
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }

    // ---- systems, called in the order they were added
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        m_systems.push_back(std::move(system));
        ref.OnAttach(*this);
        return ref;
    }
    template <class T, class... Args>
    T& EmplaceSystem(Args&&... args) {
        return AddSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Found once per type and then kept: systems are looked for every frame, and are never
    // taken away before the engine ends.
    template <class T>
    T* GetSystem() const {
        const std::type_info* type = &typeid(T);
        for (const SystemLookup& found : m_systemLookups)
            if (found.type == type) return static_cast<T*>(found.system);
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                m_systemLookups.push_back({type, t});
                return t;
            }
        return nullptr;
    }
    // Right before a frame is drawn: every system's BeforeDraw, in order.
    void PrepareToDraw() {
        for (auto& s : m_systems) s->BeforeDraw();
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    struct TypeIndexBase {
        virtual ~TypeIndexBase() = default;
        virtual void Offer(Component& c) = 0;
        virtual void DropDestroyed() = 0;
    };
    template <class T>
    struct TypeIndex final : TypeIndexBase {
        std::vector<T*> items;
        void Offer(Component& c) override {
            if (auto* t = dynamic_cast<T*>(&c)) items.push_back(t);
        }
        void DropDestroyed() override {
            std::erase_if(items, [](const T* t) { return t->IsDestroyPending(); });
        }
    };
    void NoteHierarchyChanged() { ++m_hierarchyRevision; }
    void NoteTransformChanged() { ++m_transformRevision; }

    void OnComponentAttached(Component& c);
    void Wake(Component& c);
    void QueueStart(Component& c);
    void OnActiveChanged(GameObject& root, bool nowActive);
    void OnParentChanged(GameObject& go);
    void SetComponentEnabled(Component& c, bool enabled);
    void RunStarts();
    void RunFixedStep(float fixedDt);
    void RunUpdates();
    void RunMoment(std::vector<Component*>& due, uint8_t quietBit, uint64_t& purgedAt);
    uint8_t QuietMomentsOfType(const Component& c) const;
    void LearnQuietType(const Component& c, uint8_t quietBit);
    void FlushDestroys();
    void DestroyNow(Object& object);
    void MarkPending(GameObject& go);
    void RetireNow(GameObject& go);
    bool IsKept(const GameObject& go) const { return go.m_pooled && !m_shuttingDown && !m_freeingScene; }
    void DisableAndNotifyDestroy(Component& c);
    void DestroySceneObjects();
    void RemoveObject(GameObject& go);

    EngineOptions m_options;
    Time m_time;
    Random m_random;
    RoutineScheduler m_routines;
    SceneManager m_scenes;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    // A system found by GetSystem, under the type it was asked for by.
    struct SystemLookup {
        const std::type_info* type;
        void* system;
    };
    mutable std::vector<SystemLookup> m_systemLookups;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_components;
    // The components whose Update (FixedUpdate) may do something, in the order of m_components:
    // one found quiet (the base class's moment ran) leaves its list during the walk that finds it,
    // so the frame's walks pass only the components that have something to do.
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_fixedUpdaters;
    // Quietness belongs to a component's type (an Update is overridden or it is not): a type found
    // quiet once is left out of the lists at attach, and its waiting instances (inactive ones,
    // never called) are dropped at the next walk. Fixed room, reserved up front: learning a type
    // in a late frame allocates nothing.
    struct QuietType {
        const std::type_info* type;
        uint8_t moments;
    };
    std::vector<QuietType> m_quietTypes;
    uint64_t m_quietTypesRevision = 0;
    uint64_t m_updatersPurged = 0;
    uint64_t m_fixedUpdatersPurged = 0;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_pendingWake;
    int m_batchDepth = 0;

    struct DelayedDestroy {
        std::shared_ptr<Liveness> target;
        double at;
    };
    std::vector<Object*> m_pendingDestroy;
    std::vector<Object*> m_destroying;
    std::vector<DelayedDestroy> m_delayedDestroy;
    double m_fixedAccumulator = 0.0;
    bool m_quitRequested = false;
    bool m_shuttingDown = false;
    bool m_freeingScene = false;
    uint64_t m_hierarchyRevision = 1;
    uint64_t m_transformRevision = 1;
    std::deque<std::vector<GameObject*>> m_subtreeScratch;  // a deque: references stay put
    size_t m_subtreeDepth = 0;
    std::vector<GameObject*> m_renewTree;
    std::vector<Object*> m_renewObjects;
    // Filled on first use from the whole list, then kept by attach and removal.
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeIndexBase>> m_typeIndexes;
};

template <class T>
const std::vector<T*>& Engine::GetComponentsOfType() const {
    std::unique_ptr<TypeIndexBase>& slot = m_typeIndexes[std::type_index(typeid(T))];
    if (!slot) {
        auto index = std::make_unique<TypeIndex<T>>();
        for (Component* c : m_components)
            if (c && !c->IsDestroyPending()) index->Offer(*c);
        slot = std::move(index);
    }
    return static_cast<const TypeIndex<T>&>(*slot).items;
}

}  // namespace engine
