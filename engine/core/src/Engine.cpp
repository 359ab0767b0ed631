/*
 * Drives the life of game objects and components: creation, waking, the callbacks of a frame, and
 * destruction. A component enters through OnComponentAttached, gets Awake and OnEnable from Wake,
 * waits in the start queue for Start, and is then called by RunMoment from the update lists.
 * Destroy marks and queues; FlushDestroys notifies what dies, clears the raw-pointer lists and
 * frees last, so those lists never keep a dangling entry. Callbacks run through SafeInvoke and may
 * re-enter the engine, so flags are set before a call and state is read again after it.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/SafeInvoke.h"

namespace engine {
namespace {

// Per pooled frame size, not in total, and for the thread that constructs the engine, since each
// thread has its own free lists.
constexpr std::size_t kRoutineFramesReady = 4;

// Appends in depth-first order, a parent ahead of its children. OnActiveChanged depends on this:
// it reads the parent's freshly computed state when it reaches a child.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.GetTransform().GetChildren()) CollectSubtree(child->GetGameObject(), out);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : m_options(options), m_random(options.seed), m_routines(m_time), m_scenes(*this) {
    m_time.fixedDeltaTime = options.fixedDeltaTime;
    // Room for renewing a pooled object of a few parts: taking one from a pool allocates nothing.
    m_renewTree.reserve(16);
    m_renewObjects.reserve(64);
    // Room for what a busy frame destroys: a shot that hits allocates nothing.
    m_pendingDestroy.reserve(64);
    m_destroying.reserve(64);
    m_delayedDestroy.reserve(64);
    // Also a limit: LearnQuietType adds no type once this capacity is used up, so the table never
    // reallocates.
    m_quietTypes.reserve(256);
    // Frames for the first routines of a round (a walker's first attack) are there already.
    routine_frames::Reserve(kRoutineFramesReady);
}

Engine::~Engine() {
    // Makes FlushDestroys treat each delayed destroy as due, whatever time it was set for.
    m_shuttingDown = true;
    m_scenes.m_pending.clear();
    for (GameObject* root : std::vector<GameObject*>(m_roots)) Destroy(root);
    // Runs while the systems still exist, so OnDestroy callbacks can reach them. The systems then
    // go in reverse order of their place in the list.
    FlushDestroys();
    while (!m_systems.empty()) m_systems.pop_back();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *m_objects.back();
    // Every object begins as a root; OnParentChanged takes it off this list when it has a parent.
    m_roots.push_back(&go);
    if (parent) go.GetTransform().SetParent(parent, false);
    return go;
}

// Null and already pending objects are ignored, so calling it twice is harmless. The object stays
// allocated until FlushDestroys. A delayed destroy does not mark the object, so an immediate one
// may still overtake it.
void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object || object->m_destroyPending) return;
    if (delaySeconds > 0.0f) {
        // Keeps the liveness record rather than the pointer, because the object may die before the
        // delay is over. The delay counts scaled time: 0.5 asked for at time 10.0 is due at 10.5,
        // and stands still while timeScale is 0.
        m_delayedDestroy.push_back({object->GetLiveness(), m_time.time + delaySeconds});
        return;
    }
    object->m_destroyPending = true;
    m_pendingDestroy.push_back(object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because DestroySceneObjects looks at roots alone; the whole tree
    // around the object therefore survives.
    object.GetTransform().GetRoot().GetGameObject().m_persistent = true;
}

// Inactive objects are not found. With a slash, the first part must name a root: "body/NPC01_1"
// looks for "NPC01_1" below each active root called "body", going on to the next one when a root
// lacks it. A plain name matches at any depth, the earliest created object first.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : m_roots) {
            if (root->GetName() != rootName || !root->ActiveInHierarchy()) continue;
            if (Transform* t = root->GetTransform().Find(nameOrPath.substr(slash + 1));
                t && t->GetGameObject().ActiveInHierarchy())
                return &t->GetGameObject();
        }
        return nullptr;
    }
    for (const auto& go : m_objects)
        if (go->GetName() == nameOrPath && go->ActiveInHierarchy() && !go->IsDestroyPending())
            return go.get();
    return nullptr;
}

void Engine::ConstructionBatch::Close() {
    if (!m_engine) return;
    Engine& e = *m_engine;
    // Cleared first, so a second Close does nothing. With nested batches the depth count leaves
    // the waking to the outermost one.
    m_engine = nullptr;
    if (--e.m_batchDepth > 0) return;
    // Waking may add components; with the batch closed those wake at once.
    std::vector<Component*> pending;
    // The walk needs a list of its own: a callback that opens another batch appends to
    // m_pendingWake meanwhile.
    pending.swap(e.m_pendingWake);
    for (Component* c : pending) e.Wake(*c);
}

// ---------------------------------------------------------------- component moments

void Engine::OnComponentAttached(Component& c) {
    m_components.push_back(&c);
    const uint8_t quiet = QuietMomentsOfType(c);
    // A type already known to be quiet never enters the matching update list; the bit is copied to
    // the component so that RunMoment agrees.
    c.m_quietMoments |= quiet & (Component::kUpdateMoment | Component::kFixedUpdateMoment);
    if (!(quiet & Component::kUpdateMoment)) m_updaters.push_back(&c);
    if (!(quiet & Component::kFixedUpdateMoment)) m_fixedUpdaters.push_back(&c);
    NoteHierarchyChanged();
    for (auto& [type, index] : m_typeIndexes) index->Offer(c);
    if (m_batchDepth > 0) {
        m_pendingWake.push_back(&c);
        return;
    }
    Wake(c);
}

// Safe to call repeatedly: the flags let each moment through once per change. Called on attach,
// when a batch closes and when the object becomes active.
void Engine::Wake(Component& c) {
    if (c.m_destroyPending) return;
    GameObject& go = c.GetGameObject();
    if (!go.ActiveInHierarchy()) return;  // wakes when its object is first activated
    if (!c.m_awoken) {
        if (m_batchDepth > 0) return;  // the open batch wakes it
        c.m_awoken = true;
        SafeInvoke(c, "Awake", [&] { c.Awake(); });
    }
    // Everything is tested again because Awake may have disabled the component, deactivated its
    // object or destroyed it.
    if (c.m_enabled && !c.m_enableNotified && go.ActiveInHierarchy() && !c.m_destroyPending) {
        c.m_enableNotified = true;
        SafeInvoke(c, "OnEnable", [&] { c.OnEnable(); });
    }
    if (c.m_enabled) QueueStart(c);
}

void Engine::QueueStart(Component& c) {
    // At most one live entry per component, and none after Start has run.
    if (c.m_started || c.m_startQueued) return;
    c.m_startQueued = true;
    m_startQueue.push_back(&c);
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
    if (c.m_enabled == enabled) return;
    c.m_enabled = enabled;
    // The new setting is already stored, so a component that is not awake or not active gets its
    // OnEnable later, when Wake reads the flag.
    if (!c.m_awoken || !c.GetGameObject().ActiveInHierarchy() || c.m_destroyPending) return;
    if (enabled) {
        c.m_enableNotified = true;
        SafeInvoke(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    } else if (c.m_enableNotified) {
        c.m_enableNotified = false;
        SafeInvoke(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Recomputes the effective state of the whole subtree instead of trusting the argument. An object
// that is active itself under an inactive parent comes out inactive.
void Engine::OnActiveChanged(GameObject& root, bool) {
    // A moment below may change activity again: each nesting level walks a list of its own,
    // kept between calls.
    if (m_subtreeDepth == m_subtreeScratch.size()) m_subtreeScratch.emplace_back();
    std::vector<GameObject*>& subtree = m_subtreeScratch[m_subtreeDepth];
    // Pre-increment yields the member itself, so the guard's reference lowers m_subtreeDepth on
    // every way out and this level's list can be reused.
    struct Level {
        size_t& depth;
        ~Level() { --depth; }
    } level{++m_subtreeDepth};
    subtree.clear();
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        const Transform* parent = go->GetTransform().GetParent();
        const bool now = go->m_activeSelf && (!parent || parent->GetGameObject().m_activeInHierarchy);
        // Unchanged objects get no callbacks, which lets OnParentChanged call this after every
        // move.
        if (now == go->m_activeInHierarchy) continue;
        go->m_activeInHierarchy = now;
        // Components added by these moments are handled by their own attach; walk a fixed count.
        const size_t count = go->m_components.size();
        for (size_t i = 0; i < count; ++i) {
            Component& c = *go->m_components[i];
            if (now) {
                Wake(c);
            } else if (c.m_enableNotified) {
                c.m_enableNotified = false;
                SafeInvoke(c, "OnDisable", [&] { c.OnDisable(); });
                // After OnDisable, so a routine started in there is stopped as well.
                m_routines.StopAll(c);
            } else {
                // A disabled component can still have routines running; deactivating its object
                // ends those too.
                m_routines.StopAll(c);
            }
        }
    }
}

void Engine::OnParentChanged(GameObject& go) {
    NoteHierarchyChanged();
    const bool isRoot = go.GetTransform().GetParent() == nullptr;
    // Keeps m_roots equal to the objects without a parent. This comes before the activity update,
    // whose callbacks may search the roots.
    auto it = std::find(m_roots.begin(), m_roots.end(), &go);
    if (isRoot && it == m_roots.end()) m_roots.push_back(&go);
    if (!isRoot && it != m_roots.end()) m_roots.erase(it);
    OnActiveChanged(go, go.m_activeSelf);
}

// ---------------------------------------------------------------- frame

void Engine::Frame(float dt) {
    // Written as a negation so that NaN becomes 0 too, not just negative values.
    if (!(dt >= 0.0f)) dt = 0.0f;
    m_time.unscaledDeltaTime = dt;
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += dt;
    ++m_time.frameCount;

    for (auto& s : m_systems) s->BeginFrame(m_time.deltaTime);

    m_fixedAccumulator += m_time.deltaTime;
    const double fixed = m_time.fixedDeltaTime;
    int steps = 0;
    // Whole steps are taken and the rest is carried over: 0.05 s at a step of 0.02 runs two steps
    // and leaves 0.01. The small tolerance keeps rounding from delaying a step that is due.
    while (fixed > 0.0 && m_fixedAccumulator + 1e-9 >= fixed) {
        if (steps == m_options.maxFixedStepsPerFrame) {
            // At the cap the backlog is dropped, so a long stall does not make the following
            // frames slow as well; simulated time falls behind instead.
            m_fixedAccumulator = 0.0;
            break;
        }
        m_fixedAccumulator -= fixed;
        RunFixedStep(m_time.fixedDeltaTime);
        ++steps;
    }

    // Before the updates, so a component gets Start ahead of its first Update. Fixed steps ran
    // earlier and skip what has not started.
    RunStarts();
    RunUpdates();
    m_routines.Tick();
    for (auto& s : m_systems) s->LateUpdate(m_time.deltaTime);
    // Objects destroyed this frame are gone before a new scene is built, and Render then sees the
    // new scene.
    FlushDestroys();
    m_scenes.ApplyPendingLoad();
    for (auto& s : m_systems) s->Render();
}

void Engine::RunFixedStep(float fixedDt) {
    // Makes Time::GetDeltaTime return the fixed step to callbacks and systems until it is cleared
    // below.
    m_time.inFixedStep = true;
    m_time.fixedTime += fixedDt;
    RunMoment(m_fixedUpdaters, Component::kFixedUpdateMoment, m_fixedUpdatersPurged);
    for (auto& s : m_systems) s->FixedStep(fixedDt);
    m_time.inFixedStep = false;
}

void Engine::RunStarts() {
    // Live walk: a component made by a Start is started in the same pass.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (c->m_destroyPending) {
            c->m_startQueued = false;
            continue;
        }
        if (!c->m_enabled || !c->GetGameObject().ActiveInHierarchy()) {
            // Starts when it is next enabled.
            c->m_startQueued = false;
            continue;
        }
        if (c->m_started) continue;
        c->m_startQueued = false;
        c->m_started = true;
        SafeInvoke(*c, "Start", [&] { c->Start(); });
    }
    m_startQueue.clear();
}

void Engine::RunUpdates() {
    RunMoment(m_updaters, Component::kUpdateMoment, m_updatersPurged);
}

// Types told apart by their type_info's address: no name comparison, and a type seen under two
// addresses (two shared objects) is only learned twice.
uint8_t Engine::QuietMomentsOfType(const Component& c) const {
    const std::type_info* type = &typeid(c);
    for (const QuietType& q : m_quietTypes)
        if (q.type == type) return q.moments;
    return 0;
}

void Engine::LearnQuietType(const Component& c, uint8_t quietBit) {
    const std::type_info& type = typeid(c);
    for (QuietType& q : m_quietTypes) {
        if (q.type != &type) continue;
        if (!(q.moments & quietBit)) {
            q.moments |= quietBit;
            // Tells both update lists to look for other components of this type on their next
            // walk.
            ++m_quietTypesRevision;
        }
        return;
    }
    if (m_quietTypes.size() == m_quietTypes.capacity()) return;  // full: the type stays on the lists
    m_quietTypes.push_back({&type, quietBit});
    ++m_quietTypesRevision;
}

// Components attached during the walk wait for the next one; the list is compacted in place as it
// goes (no allocation), the late arrivals moved down behind the kept ones.
void Engine::RunMoment(std::vector<Component*>& due, uint8_t quietBit, uint64_t& purgedAt) {
    const bool fixed = quietBit == Component::kFixedUpdateMoment;
    const bool purge = purgedAt != m_quietTypesRevision;
    // Noted before the walk: a type learned during it changes the revision again and so triggers
    // another purge next time.
    purgedAt = m_quietTypesRevision;
    const size_t n = due.size();
    size_t kept = 0;
    for (size_t i = 0; i < n && i < due.size(); ++i) {
        Component* c = due[i];
        if (c->m_quietMoments & quietBit) continue;
        if (purge && (QuietMomentsOfType(*c) & quietBit)) {
            c->m_quietMoments |= quietBit;
            continue;
        }
        // Kept entries slide down over dropped ones. With A, B, C where B turns out quiet, A takes
        // slot 0, B takes slot 1 and gives it back, C takes slot 1, and slot 2 is erased.
        due[kept++] = c;
        // Disabled or unstarted components keep their place and order in the list; they are just
        // not called.
        if (!c->m_started || !c->m_enabled || !c->GetGameObject().ActiveInHierarchy()) continue;
        if (fixed)
            SafeInvoke(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
        else
            SafeInvoke(*c, "Update", [&] { c->Update(); });
        if (c->m_quietMoments & quietBit) {
            --kept;
            LearnQuietType(*c, quietBit);
        }
    }
    if (kept < n && n <= due.size())
        due.erase(due.begin() + static_cast<std::ptrdiff_t>(kept),
                  due.begin() + static_cast<std::ptrdiff_t>(n));
}

// ---------------------------------------------------------------- destruction

void Engine::MarkPending(GameObject& go) {
    // Marks the object with its components before any callback, so Destroy ignores them and Wake
    // refuses them while the subtree is being notified.
    go.m_destroyPending = true;
    for (auto& c : go.m_components) c->m_destroyPending = true;
}

void Engine::DisableAndNotifyDestroy(Component& c) {
    c.m_destroyPending = true;
    // A child destroyed on its own and again with its parent in the same flush is told once.
    if (c.m_destroyNotified) return;
    c.m_destroyNotified = true;
    if (c.m_enableNotified) {
        c.m_enableNotified = false;
        SafeInvoke(c, "OnDisable", [&] { c.OnDisable(); });
    }
    m_routines.StopAll(c);
    // A component that never had Awake gets no OnDestroy.
    if (c.m_awoken) SafeInvoke(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void Engine::RetireNow(GameObject& go) {
    // The object lives on, so the mark is lifted and a later Destroy works again. Leaving its
    // parent keeps it from being freed along with that parent.
    go.m_destroyPending = false;
    go.m_retiring = true;
    go.SetActive(false);  // its components' OnDisable see IsRetiring()
    go.m_retiring = false;
    if (go.GetTransform().GetParent()) go.GetTransform().SetParent(nullptr);
}

void Engine::Renew(GameObject& object) {
    m_renewTree.clear();
    m_renewObjects.clear();
    CollectSubtree(object, m_renewTree);
    for (GameObject* go : m_renewTree) {
        m_renewObjects.push_back(go);
        for (auto& c : go->m_components) m_renewObjects.push_back(c.get());
    }
    // New ids are taken in the order of the old ones: old ids 7, 3, 5 renew as 3, 5, 7, so the
    // relative age of the parts is kept.
    std::sort(m_renewObjects.begin(), m_renewObjects.end(),
              [](const Object* a, const Object* b) { return a->m_instanceId < b->m_instanceId; });
    for (Object* o : m_renewObjects) o->TakeNewInstanceId();
}

void Engine::FlushDestroys() {
    for (size_t i = 0; i < m_delayedDestroy.size();) {
        DelayedDestroy& d = m_delayedDestroy[i];
        if (m_shuttingDown || m_time.time + 1e-6 >= d.at) {
            // Null when the object has died in the meantime; the entry is then simply dropped.
            if (d.target->object) Destroy(d.target->object);
            // The last entry fills the gap, so the index stays put to examine it next. Order among
            // delayed entries is not kept.
            m_delayedDestroy[i] = std::move(m_delayedDestroy.back());
            m_delayedDestroy.pop_back();
        } else {
            ++i;
        }
    }
    if (m_pendingDestroy.empty()) return;

    // Notify in rounds: an OnDestroy may destroy more. Nothing is freed until all are told.
    std::vector<GameObject*> deadObjects;
    std::vector<Component*> deadComponents;
    while (!m_pendingDestroy.empty()) {
        m_destroying.clear();
        // Leaves an empty queue for what the callbacks destroy; that becomes the next round.
        m_destroying.swap(m_pendingDestroy);
        for (Object* o : m_destroying) {
            auto* go = dynamic_cast<GameObject*>(o);
            if (go && IsKept(*go)) {
                RetireNow(*go);
            } else if (go) {
                std::vector<GameObject*> subtree;
                CollectSubtree(*go, subtree);
                // A pooled object below leaves at its place in the order, only deactivated.
                auto keptAbove = [&](GameObject& g) -> GameObject* {
                    // Climbs from g up to, but not including, the dying object and gives the
                    // nearest kept one, which may be g itself.
                    for (Transform* t = &g.GetTransform(); &t->GetGameObject() != go; t = t->GetParent())
                        if (IsKept(t->GetGameObject())) return &t->GetGameObject();
                    return nullptr;
                };
                for (GameObject* g : subtree)
                    if (!keptAbove(*g)) MarkPending(*g);
                for (GameObject* g : subtree) {
                    if (GameObject* kept = keptAbove(*g)) {
                        // Retired once, at its own turn; objects below it are skipped and stay
                        // attached to it.
                        if (kept == g) RetireNow(*g);
                        continue;
                    }
                    for (size_t k = 0; k < g->m_components.size(); ++k)
                        DisableAndNotifyDestroy(*g->m_components[k]);
                }
                deadObjects.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DisableAndNotifyDestroy(*c);
                deadComponents.push_back(c);
            }
        }
    }
    m_destroying.clear();

    // From here on no callbacks run. Each list of raw pointers drops its dying entries while their
    // flags can still be read.
    std::erase_if(m_pendingWake, [](Component* c) { return c->m_destroyPending; });
    std::erase_if(m_startQueue, [](Component* c) { return c->m_destroyPending; });
    for (Component*& c : m_components)
        if (c && c->m_destroyPending) c = nullptr;
    std::erase(m_components, nullptr);
    const auto dying = [](const Component* c) { return c->m_destroyPending; };
    std::erase_if(m_updaters, dying);
    std::erase_if(m_fixedUpdaters, dying);
    // Before anything is freed: the indexes read the flag of every entry.
    for (auto& [type, index] : m_typeIndexes) index->DropDestroyed();
    NoteHierarchyChanged();

    // Components first: one may sit on an object that dies in the same flush.
    for (Component* c : deadComponents) {
        GameObject& owner = c->GetGameObject();
        // A dying owner frees this component itself.
        if (owner.m_destroyPending) continue;
        std::erase_if(owner.m_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        ++owner.m_componentsVersion;
    }
    for (GameObject* go : deadObjects) {
        // The root of a dying subtree leaves its parent; everything below dies with it.
        if (Transform* parent = go->GetTransform().GetParent();
            parent && !parent->GetGameObject().m_destroyPending)
            go->GetTransform().DetachFromParent();
    }
    // Must precede the next line, which frees the objects: the test reads a flag inside them.
    std::erase_if(m_roots, [](GameObject* g) { return g->m_destroyPending; });
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& g) { return g->m_destroyPending; });
}

void Engine::DestroySceneObjects() {
    m_freeingScene = true;  // pooled objects go with their scene
    for (GameObject* root : std::vector<GameObject*>(m_roots))
        if (!root->m_persistent) Destroy(root);
    // Flushes at once, so the old scene is gone on return. Delayed destroys not yet due stay
    // listed and are dropped later if their object has died.
    FlushDestroys();
    m_freeingScene = false;
}

}  // namespace engine
