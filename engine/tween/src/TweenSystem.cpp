/*
 * Steps property animations on Transforms and implements the handles that control them. The Do
 * methods append a Tween through Add; LateUpdate waits out its delay, has Begin read the start
 * value, then calls ApplyAt each frame and Finish at the end. Handles hold an id and find their
 * tween through Lookup each time, because m_tweens reallocates and is compacted. Removal has two
 * stages: a tween is marked dead, which hides it from Lookup, and is erased once no step is
 * running.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SafeInvoke.h"

namespace engine {
namespace {

// Frame times summed in floating point land a hair short of a tween's end.
constexpr double kEndSlack = 1e-6;

}  // namespace

// ---------------------------------------------------------------- handle

TweenSystem* TweenHandle::System() const {
    // The system holds the only lasting strong reference, so the lock fails once it is destroyed
    // and old handles turn inert.
    auto self = m_system.lock();
    return self ? *self : nullptr;
}

// Expands to a setter's whole body, its return included. The handle comes back even when the tween
// is gone, so a chain of calls carries on.
#define INKGUARD_TWEEN_SET(expr)                       \
    if (TweenSystem* s = System())                     \
        if (TweenSystem::Tween* t = s->Lookup(m_id)) { \
            expr;                                      \
        }                                              \
    return *this

TweenHandle TweenHandle::SetEase(Ease ease) const {
    INKGUARD_TWEEN_SET(t->ease = ease);
}
TweenHandle TweenHandle::SetLoops(int loops) const {
    // Any negative count means endless and 0 becomes 1, so the stored value is -1 or at least 1.
    INKGUARD_TWEEN_SET(t->loops = loops < 0 ? -1 : std::max(loops, 1));
}
TweenHandle TweenHandle::SetDelay(float seconds) const {
    // LateUpdate looks at the delay only before the tween starts; a later change waits for a
    // Restart.
    INKGUARD_TWEEN_SET(t->delay = std::max(seconds, 0.0f));
}
TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    INKGUARD_TWEEN_SET(t->autoKill = autoKill);
}
TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
    INKGUARD_TWEEN_SET(t->ignoreTimeScale = ignore);
}
TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    INKGUARD_TWEEN_SET(t->onComplete = std::move(callback));
}
#undef INKGUARD_TWEEN_SET

bool TweenHandle::IsActive() const {
    TweenSystem* s = System();
    return s && s->Lookup(m_id);
}

bool TweenHandle::IsComplete() const {
    TweenSystem* s = System();
    TweenSystem::Tween* t = s ? s->Lookup(m_id) : nullptr;
    // False for a finished auto-kill tween, which Lookup no longer finds.
    return t && t->complete;
}

void TweenHandle::Pause() const {
    if (TweenSystem* s = System())
        if (auto* t = s->Lookup(m_id)) t->paused = true;
}

void TweenHandle::Play() const {
    if (TweenSystem* s = System())
        if (auto* t = s->Lookup(m_id)) t->paused = false;
}

// Puts the start value back and clears the progress, and also resumes a paused tween. The start
// value is read afresh when the delay has passed again.
void TweenHandle::Restart() const {
    TweenSystem* s = System();
    TweenSystem::Tween* t = s ? s->Lookup(m_id) : nullptr;
    if (!t || !t->target) return;
    // Before the start, `from` has not been read and there is nothing to put back.
    if (t->started) {
        // Back to where it began, at once.
        Transform& tr = t->target->GetTransform();
        const glm::vec3 v = t->from;
        switch (t->property) {
            case TweenSystem::Property::Scale:
                tr.SetLocalScale(v);
                break;
            case TweenSystem::Property::ScaleX:
                // The other two axes keep their current values, so tweens running on them are not
                // disturbed.
                tr.SetLocalScale({v.x, tr.GetLocalScale().y, tr.GetLocalScale().z});
                break;
            case TweenSystem::Property::ScaleY:
                tr.SetLocalScale({tr.GetLocalScale().x, v.y, tr.GetLocalScale().z});
                break;
            case TweenSystem::Property::ScaleZ:
                tr.SetLocalScale({tr.GetLocalScale().x, tr.GetLocalScale().y, v.z});
                break;
            case TweenSystem::Property::LocalRotation:
                tr.SetLocalEulerAngles(v);
                break;
            case TweenSystem::Property::LocalPosition:
                tr.SetLocalPosition(v);
                break;
        }
    }
    t->started = false;
    t->waited = 0;
    t->elapsed = 0;
    t->loopsDone = 0;
    t->complete = false;
    t->paused = false;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenSystem* s = System()) s->Kill(*this, complete);
}

// ---------------------------------------------------------------- system

TweenSystem::TweenSystem() : m_self(std::make_shared<TweenSystem*>(this)) {
    m_tweens.reserve(64);
}

TweenSystem::~TweenSystem() = default;

TweenSystem::Tween* TweenSystem::Lookup(uint64_t id) {
    if (id == 0) return nullptr;
    // A linear search. The pointer is good only until m_tweens next grows or is compacted, so it
    // must not be kept across a callback.
    for (Tween& t : m_tweens)
        if (t.id == id) return t.dead ? nullptr : &t;
    return nullptr;
}

TweenHandle TweenSystem::Add(Transform& target, Property property, glm::vec3 to, float duration) {
    Tween t;
    // Ids start at 1 and are not reused; 0 is the empty handle's.
    t.id = m_nextId++;
    t.target = &target.GetGameObject();
    t.property = property;
    t.to = to;
    t.duration = std::max(duration, 0.0f);
    m_tweens.push_back(std::move(t));
    return TweenHandle(m_self, m_tweens.back().id);
}

TweenHandle TweenSystem::DoScale(Transform& target, glm::vec3 to, float duration) {
    return Add(target, Property::Scale, to, duration);
}
TweenHandle TweenSystem::DoScaleX(Transform& target, float to, float duration) {
    // The zeros are never applied: ApplyAt takes only x for this property.
    return Add(target, Property::ScaleX, {to, 0, 0}, duration);
}
TweenHandle TweenSystem::DoScaleY(Transform& target, float to, float duration) {
    return Add(target, Property::ScaleY, {0, to, 0}, duration);
}
TweenHandle TweenSystem::DoScaleZ(Transform& target, float to, float duration) {
    return Add(target, Property::ScaleZ, {0, 0, to}, duration);
}
TweenHandle TweenSystem::DoLocalRotate(Transform& target, glm::vec3 eulerDegrees, float duration) {
    return Add(target, Property::LocalRotation, eulerDegrees, duration);
}
TweenHandle TweenSystem::DoLocalMove(Transform& target, glm::vec3 to, float duration) {
    return Add(target, Property::LocalPosition, to, duration);
}

void TweenSystem::Begin(Tween& t) {
    Transform& tr = t.target->GetTransform();
    switch (t.property) {
        case Property::Scale:
        case Property::ScaleX:
        case Property::ScaleY:
        case Property::ScaleZ:
            // The whole scale is read even for one axis; ApplyAt and Restart pick the component
            // they need.
            t.from = tr.GetLocalScale();
            break;
        case Property::LocalRotation:
            t.from = tr.GetLocalEulerAngles();
            break;
        case Property::LocalPosition:
            t.from = tr.GetLocalPosition();
            break;
    }
    t.started = true;
}

void TweenSystem::ApplyAt(Tween& t, float progress) {
    // At the end `to` is used as it stands, free of rounding. Halfway from 1 to 3 with OutQuad the
    // eased progress is 0.75, giving 2.5.
    const glm::vec3 v = progress >= 1.0f ? t.to : t.from + (t.to - t.from) * Evaluate(t.ease, progress);
    Transform& tr = t.target->GetTransform();
    glm::vec3 s = tr.GetLocalScale();
    switch (t.property) {
        case Property::Scale:
            tr.SetLocalScale(v);
            break;
        case Property::ScaleX:
            tr.SetLocalScale({v.x, s.y, s.z});
            break;
        case Property::ScaleY:
            tr.SetLocalScale({s.x, v.y, s.z});
            break;
        case Property::ScaleZ:
            tr.SetLocalScale({s.x, s.y, v.z});
            break;
        case Property::LocalRotation:
            tr.SetLocalEulerAngles(v);
            break;
        case Property::LocalPosition:
            tr.SetLocalPosition(v);
            break;
    }
}

void TweenSystem::Finish(Tween& t, bool runCallback) {
    // The state is settled before the callback runs, so code inside it already sees an auto-kill
    // tween as gone, while one that is kept can be restarted from there.
    t.complete = true;
    if (t.autoKill) t.dead = true;
    if (!runCallback || !t.onComplete || !t.target) return;
    // The callback may add or kill tweens, which moves this one: run a copy.
    std::function<void()> callback = t.autoKill ? std::move(t.onComplete) : t.onComplete;
    GameObject& where = *t.target;
    SafeInvoke(where, "OnComplete", callback);
}

void TweenSystem::LateUpdate(float dt) {
    const double unscaled = m_engine ? m_engine->GetTime().unscaledDeltaTime : dt;
    // While this is set, Kill only marks tweens, so indices stay valid and the vector cannot
    // shrink below `count`.
    m_stepping = true;
    // Tweens made by a callback start stepping next frame.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = m_tweens[i];
        // A complete tween without auto-kill stays idle in the list until it is restarted or
        // killed.
        if (t.dead || t.complete || t.paused) continue;
        if (!t.target) {
            t.dead = true;
            continue;
        }
        double step = t.ignoreTimeScale ? unscaled : dt;
        if (!t.started) {
            t.waited += step;
            if (t.waited + kEndSlack < t.delay) continue;
            // Time beyond the delay counts towards the tween: with a delay of 0.2 and 0.25 waited,
            // it starts 0.05 in.
            step = std::max(0.0, t.waited - t.delay);
            Begin(t);
        }
        t.elapsed += step;
        bool done = false;
        if (t.duration <= 0.0f) {
            // With no duration a finite tween ends at once, whatever its loop count; an endless
            // one sets the target value again every frame.
            done = t.loops != -1;
            t.elapsed = 0;
            if (!done) ApplyAt(t, 1.0f);
        } else {
            // One long frame may cover several loops. With a duration of 0.5 and 3 loops, 0.7
            // elapsed counts one loop and leaves 0.2, a progress of 0.4.
            while (t.elapsed + kEndSlack >= t.duration) {
                // Endless tweens skip the counting, so loopsDone does not grow for them.
                if (t.loops != -1 && ++t.loopsDone >= t.loops) {
                    done = true;
                    break;
                }
                // The slack can let a loop end slightly early, which would make the remainder
                // negative.
                t.elapsed = std::max(0.0, t.elapsed - t.duration);
            }
        }
        if (done) {
            ApplyAt(t, 1.0f);
            // The callback may add tweens and reallocate the vector, so the loop moves on without
            // touching `t`.
            Finish(t, true);  // `t` may be stale from here on
            continue;
        }
        if (t.duration > 0.0f) ApplyAt(t, static_cast<float>(t.elapsed / t.duration));
    }
    m_stepping = false;
    // Erased in one pass after the loop, covering tweens that finished, lost their object or were
    // killed by callbacks.
    std::erase_if(m_tweens, [](const Tween& t) { return t.dead; });
}

void TweenSystem::Kill(const TweenHandle& handle, bool complete) {
    Tween* t = Lookup(handle.GetId());
    if (!t) return;
    if (complete && !t->complete && t->target) {
        if (!t->started) Begin(*t);
        ApplyAt(*t, 1.0f);
        // Forces Finish to mark the tween dead before its callback, so a Kill on the same handle
        // from inside finds nothing and cannot recurse.
        t->autoKill = true;
        Finish(*t, true);
    }
    // Looked up again because the callback may have moved the tweens. This marks a tween killed
    // without completion, or one that had already completed.
    if (Tween* again = Lookup(handle.GetId())) again->dead = true;
    if (!m_stepping) std::erase_if(m_tweens, [](const Tween& x) { return x.dead; });
}

int TweenSystem::KillAll(Transform& target, bool complete) {
    // Ids are gathered first, since each Kill may erase entries or run a callback that changes the
    // list. The result counts the tweens found at this point.
    std::vector<uint64_t> ids;
    for (const Tween& t : m_tweens)
        if (!t.dead && t.target.Get() == &target.GetGameObject()) ids.push_back(t.id);
    for (uint64_t id : ids) Kill(TweenHandle(m_self, id), complete);
    return static_cast<int>(ids.size());
}

// Counts paused, waiting and finished but kept tweens too, leaving out dead ones not yet erased.
int TweenSystem::GetActiveCount() const {
    return static_cast<int>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const Tween& t) { return !t.dead; }));
}

}  // namespace engine
