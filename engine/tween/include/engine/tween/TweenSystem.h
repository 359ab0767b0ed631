#pragma once
// Runs tweens: a scale, one-axis scale, local rotation (Euler degrees, interpolated as numbers,
// so turns beyond 360 spin on) or local position of a Transform, over a duration, stepped in
// LateUpdate by the scaled frame time.
//
//   TweenHandle h = tweens.DoScale(t, {1, 1, 1}, 0.3f).SetEase(Ease::OutQuad).OnComplete(fn);
//
// The start value is read when the tween starts (after its delay). A tween lands exactly on its
// target once its duration has passed. Loops: 1 plays once, N plays N times, -1 restarts from
// the start without end. Auto-kill (on by default) removes a finished tween; a tween whose
// object is destroyed ends at once, without its callback. Callbacks run through SafeInvoke.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class TweenSystem;

// A weak handle: empty by default; calls on a handle whose tween is gone do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetLoops(int loops) const;
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetAutoKill(bool autoKill) const;
    // Runs on the frame time as it is handed to Frame(), ignoring the time scale.
    TweenHandle SetIgnoreTimeScale(bool ignore) const;
    TweenHandle OnComplete(std::function<void()> callback) const;

    // The tween still exists (running, waiting, paused or finished without auto-kill).
    bool IsActive() const;
    bool IsComplete() const;
    void Pause() const;
    void Play() const;
    // From the start value again, delay included.
    void Restart() const;
    // `complete`: jump to the target and run the callback first.
    void Kill(bool complete = false) const;

    uint64_t GetId() const { return m_id; }
    bool operator==(const TweenHandle& o) const { return m_id == o.m_id; }
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenSystem;
    TweenHandle(std::weak_ptr<TweenSystem*> system, uint64_t id) : m_system(std::move(system)), m_id(id) {}
    TweenSystem* System() const;

    std::weak_ptr<TweenSystem*> m_system;
    uint64_t m_id = 0;
};

class TweenSystem : public EngineSystem {
public:
    enum class Property { Scale, ScaleX, ScaleY, ScaleZ, LocalRotation, LocalPosition };

    TweenSystem();
    ~TweenSystem() override;

    void OnAttach(Engine& engine) override { m_engine = &engine; }
    void LateUpdate(float dt) override;

    TweenHandle DoScale(Transform& target, glm::vec3 to, float duration);
    TweenHandle DoScaleX(Transform& target, float to, float duration);
    TweenHandle DoScaleY(Transform& target, float to, float duration);
    TweenHandle DoScaleZ(Transform& target, float to, float duration);
    TweenHandle DoLocalRotate(Transform& target, glm::vec3 eulerDegrees, float duration);
    TweenHandle DoLocalMove(Transform& target, glm::vec3 to, float duration);

    void Kill(const TweenHandle& handle, bool complete = false);
    // Every tween on `target`; returns how many.
    int KillAll(Transform& target, bool complete = false);
    int GetActiveCount() const;

    // ---- for TweenHandle
    struct Tween;
    Tween* Lookup(uint64_t id);

private:
    TweenHandle Add(Transform& target, Property property, glm::vec3 to, float duration);
    void Begin(Tween& t);
    void ApplyAt(Tween& t, float progress);
    void Finish(Tween& t, bool runCallback);

    Engine* m_engine = nullptr;
    std::shared_ptr<TweenSystem*> m_self;
    std::vector<Tween> m_tweens;
    uint64_t m_nextId = 1;
    bool m_stepping = false;
};

struct TweenSystem::Tween {
    uint64_t id = 0;
    Ref<GameObject> target;
    Property property = Property::Scale;
    glm::vec3 from{0};
    glm::vec3 to{0};
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // time into the current loop, after the delay
    double waited = 0;   // time spent in the delay
    int loops = 1;
    int loopsDone = 0;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool started = false;
    bool paused = false;
    bool complete = false;
    bool dead = false;
    std::function<void()> onComplete;
};

}  // namespace engine
