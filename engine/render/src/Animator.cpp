/*
 * Plays keyframed states on the parts below an object. Each track names a part by path and one
 * property of it; the path is looked up once and kept in a binding, together with the rest pose
 * the part had at that moment. Update moves the clock, wraps loops and follows next states, then
 * Apply samples the tracks and writes the values through the bindings. Leaving a state first puts
 * its tracked properties back to rest, so the following Apply must come in the same call. During a
 * cross fade the state being left keeps a clock of its own and the two poses are blended.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Keys must be in time order, which AddState sees to. Times outside the keys take the nearest end
// value. With 0 at 0.0 s and 10 at 0.5 s, t = 0.2 gives f = 0.4 and the value 4. Two keys at one
// time make a jump: the first holds up to and including that time, the second just after it.
glm::vec4 Sample(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys.back().value;
}
}  // namespace

void Animator::AddState(AnimState state) {
    // The smallest length keeps the division in GetNormalizedTime and the fmod of a loop away from
    // zero.
    state.length = std::max(state.length, 1e-3f);
    // The sort is stable so that two keys with the same time, a jump, stay in the order they were
    // given.
    for (AnimTrack& track : state.tracks)
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // A state of the same name is replaced in its slot, so m_current and m_fadeFrom, which are
    // indices, still mean the same state.
    const int existing = FindState(state.name);
    if (existing >= 0) {
        m_states[static_cast<size_t>(existing)] = std::move(state);
    } else {
        m_states.push_back(std::move(state));
    }
    if (m_bound) {
        BindAll();
        return;
    }
    // The bindings are made with the states, and only resolved when the animator wakes: a copy
    // made ahead (a pooled shot) wakes in play without allocating.
    for (const AnimTrack& track :
         m_states[static_cast<size_t>(existing >= 0 ? existing : m_states.size() - 1)].tracks)
        BindingFor(track.path);
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// One binding serves every track with the same path. Each is allocated on its own, so references
// to it stay good while m_bindings grows.
Animator::Binding& Animator::BindingFor(const std::string& path) {
    for (auto& b : m_bindings)
        if (b->path == path) return *b;
    m_bindings.push_back(std::make_unique<Binding>());
    m_bindings.back()->path = path;
    return *m_bindings.back();
}

Animator::Binding* Animator::Bind(const std::string& path) {
    Binding& b = BindingFor(path);
    if (!b.resolved) Resolve(b);
    return &b;
}

// Marked resolved before the lookup, so a missing part is reported once and not searched for
// again; its binding stays without an object and Write skips it. An empty path means the
// animator's own object. The part must be in its rest pose now, since these values are what
// Restore later writes back.
void Animator::Resolve(Binding& b) {
    b.resolved = true;
    Transform* t = b.path.empty() ? &GetTransform() : GetTransform().Find(b.path);
    if (!t) {
        Log::ErrorF("Animator: '{}' has no part '{}'", GetName(), b.path);
        return;
    }
    b.object = &t->GetGameObject();
    b.position = t->GetLocalPosition();
    b.restEuler = Transform::QuatToEuler(t->GetLocalRotation());
    b.scale = t->GetLocalScale();
    if (auto* r = t->GetGameObject().GetComponent<SpriteRenderer>()) {
        b.renderer = r;
        b.color = r->GetColor();
    }
}

// Sets one bit per property driven on the part; Rebind restores only the properties with their bit
// set.
Animator::Binding* Animator::Bind(const AnimTrack& track) {
    Binding* b = Bind(track.path);
    b->animated |= static_cast<uint8_t>(1u << static_cast<unsigned>(track.property));
    return b;
}

void Animator::Restore(Binding& b, AnimProperty property) {
    Write(b, property, RestValue(b, property));
}

// All parts are bound before the first pose is written, so the rest values are not taken from a
// part already animated.
void Animator::BindAll() {
    for (const AnimState& s : m_states)
        for (const AnimTrack& track : s.tracks) Bind(track);
    m_bound = true;
}

void Animator::Awake() {
    BindAll();
    // A state started by Play before waking is kept; otherwise the default one is entered.
    if (m_current < 0) Rebind();
}

void Animator::Update() {
    Update(GetEngine().GetTime().deltaTime);
}

// Only sets the clock. The pose appears with the next Apply, which after Rebind means the next
// Update.
void Animator::Enter(int stateIndex) {
    m_current = stateIndex;
    m_time = 0.0f;
}

// Takes -1 for no state, so callers may pass m_current unchecked.
void Animator::RestoreDefaults(int stateIndex) {
    if (stateIndex < 0) return;
    for (const AnimTrack& track : m_states[static_cast<size_t>(stateIndex)].tracks)
        Restore(*Bind(track), track.property);
}

bool Animator::SetStateLoop(std::string_view name, bool loop) {
    const int index = FindState(name);
    if (index < 0) return false;
    m_states[index].loop = loop;
    return true;
}

void Animator::Play(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::ErrorF("Animator: '{}' has no state '{}'", GetName(), name);
        return;
    }
    if (!m_bound) BindAll();
    if (index == m_current) {
        // Asking for the state already playing does nothing while it loops or is unfinished, so
        // this may be called every frame. At length 0.5, a call at 0.3 is ignored and one at 0.5
        // starts it over.
        const AnimState& state = m_states[static_cast<size_t>(index)];
        if (state.loop || m_time < state.length) return;
    }
    CancelCrossFade();
    // The old state's parts go to rest before Apply poses the new one; in the other order the rest
    // pose would overwrite the parts both states share.
    if (index != m_current) RestoreDefaults(m_current);
    Enter(index);
    Apply();
}

void Animator::CrossFade(std::string_view name, float seconds) {
    const int index = FindState(name);
    if (index < 0) {
        Log::ErrorF("Animator: '{}' has no state '{}'", GetName(), name);
        return;
    }
    // Written as a negation so that a NaN also ends in Play. Past this point the length is
    // positive, and ApplyCrossFade can divide by it.
    if (!(seconds > 0.0f) || m_current < 0) {
        Play(name);
        return;
    }
    if (!m_bound) BindAll();
    if (index == m_current) {
        const AnimState& state = m_states[static_cast<size_t>(index)];
        if (m_fadeFrom >= 0 || state.loop || m_time < state.length) return;
    }
    // A new fade during another one starts from the state being faded to.
    CancelCrossFade();
    // The clock is saved before Enter sets it to zero. A finished state asked for again skips this
    // and restarts without a fade.
    if (index != m_current) {
        m_fadeFrom = m_current;
        m_fadeFromTime = m_time;
        m_fadeElapsed = 0.0f;
        m_fadeLength = seconds;
    }
    Enter(index);
    Apply();
}

// Resets every part the old state drives, including those the new state shares, so callers must
// Apply afterwards; Play, CrossFade and Update do.
void Animator::CancelCrossFade() {
    if (m_fadeFrom < 0) return;
    const int from = m_fadeFrom;
    m_fadeFrom = -1;
    RestoreDefaults(from);
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string kNone;
    return m_current >= 0 ? m_states[static_cast<size_t>(m_current)].name : kNone;
}

// Goes past 1 for a state that holds its last pose, since its clock keeps running: 0.75 s into a
// length of 0.5 gives 1.5.
float Animator::GetNormalizedTime() const {
    if (m_current < 0) return 0.0f;
    return m_time / m_states[static_cast<size_t>(m_current)].length;
}

void Animator::Rebind() {
    if (!m_bound) BindAll();
    m_fadeFrom = -1;  // everything goes back to rest below
    // Only what a track drives: the rest of a part (the root's place, say, set by whoever
    // placed the object after it was bound) is not the animator's to reset.
    for (auto& b : m_bindings)
        for (AnimProperty p :
             {AnimProperty::Position, AnimProperty::Rotation, AnimProperty::Scale, AnimProperty::Color})
            if (b->animated & (1u << static_cast<unsigned>(p))) Restore(*b, p);
    // An unknown default name falls back to the first state; with no states at all the animator
    // stays idle at -1.
    int start = m_defaultState.empty() ? -1 : FindState(m_defaultState);
    if (start < 0 && !m_states.empty()) start = 0;
    m_current = -1;
    if (start >= 0) Enter(start);
}

void Animator::Update(float dt) {
    if (m_current < 0) return;
    if (m_fadeFrom >= 0) {
        m_fadeElapsed += dt * m_speed;
        m_fadeFromTime = Advance(m_states[static_cast<size_t>(m_fadeFrom)], m_fadeFromTime, dt * m_speed);
        // Done: the old state's parts that the new one leaves alone go back to rest.
        if (m_fadeElapsed >= m_fadeLength) CancelCrossFade();
    }
    m_time += dt * m_speed;
    // A chain of short states may pass several ends in one long step; each state is entered once.
    for (size_t hops = 0; hops <= m_states.size(); ++hops) {
        const AnimState& s = m_states[static_cast<size_t>(m_current)];
        if (m_time < s.length) break;
        if (s.loop) {
            m_time = std::fmod(m_time, s.length);
            break;
        }
        const int next = s.next.empty() ? -1 : FindState(s.next);
        if (next < 0) break;  // holds its last pose
        // The time past the end carries over: 0.35 s into a state of length 0.2 enters the next
        // one at 0.15.
        const float excess = m_time - s.length;
        RestoreDefaults(m_current);
        Enter(next);
        m_time = excess;
    }
    Apply();
}

float Animator::Advance(const AnimState& state, float time, float dt) {
    // The faded-from state loops or holds its end; it never moves on to a next state.
    time += dt;
    if (time >= state.length) time = state.loop ? std::fmod(time, state.length) : state.length;
    return time;
}

void Animator::Apply() {
    if (m_current < 0) return;
    if (m_fadeFrom >= 0) {
        ApplyCrossFade();
        return;
    }
    const AnimState& s = m_states[static_cast<size_t>(m_current)];
    // The clock of a held state runs on past its length, so it is cut off here.
    const float t = std::min(m_time, s.length);
    for (const AnimTrack& track : s.tracks) {
        // Sample gives zero for no keys, which would shrink a scaled part to nothing.
        if (track.keys.empty()) continue;
        Write(*Bind(track), track.property, Sample(track.keys, t));
    }
}

// Packs the rest pose in the layout that keys use and Write reads, with rotation in x; the two
// switches must agree.
glm::vec4 Animator::RestValue(const Binding& b, AnimProperty property) {
    switch (property) {
        case AnimProperty::Position:
            return {b.position.x, b.position.y, 0.0f, 0.0f};
        case AnimProperty::Rotation:
            return {b.restEuler.z, 0.0f, 0.0f, 0.0f};
        case AnimProperty::Scale:
            return {b.scale.x, b.scale.y, 0.0f, 0.0f};
        case AnimProperty::Color:
            return {b.color.r, b.color.g, b.color.b, b.color.a};
    }
    return glm::vec4(0.0f);
}

// Skips a part that was not found or whose handle gives no object any more. Depth and the other
// axes come from the rest pose, as keys do not carry them.
void Animator::Write(Binding& b, AnimProperty property, const glm::vec4& v) {
    GameObject* go = b.object.Get();
    if (!go) return;
    Transform& tr = go->GetTransform();
    switch (property) {
        case AnimProperty::Position:
            tr.SetLocalPosition({v.x, v.y, b.position.z});
            break;
        case AnimProperty::Rotation: {
            // Only the turn in the picture plane; a mirroring turn about y is kept.
            tr.SetLocalEulerAngles({b.restEuler.x, b.restEuler.y, v.x});
            break;
        }
        case AnimProperty::Scale:
            tr.SetLocalScale({v.x, v.y, b.scale.z});
            break;
        case AnimProperty::Color:
            if (SpriteRenderer* r = b.renderer.Get()) r->SetColor({v.x, v.y, v.z, v.w});
            break;
    }
}

void Animator::ApplyCrossFade() {
    const AnimState& from = m_states[static_cast<size_t>(m_fadeFrom)];
    const AnimState& to = m_states[static_cast<size_t>(m_current)];
    // The weight of the new state: 0.1 s into a 0.4 s fade gives 0.25, so a value going from 2 to
    // 10 stands at 4.
    const float w = std::clamp(m_fadeElapsed / m_fadeLength, 0.0f, 1.0f);
    const float fromT = std::min(m_fadeFromTime, from.length);
    const float toT = std::min(m_time, to.length);
    auto find = [](const AnimState& state, const AnimTrack& like) -> const AnimTrack* {
        for (const AnimTrack& t : state.tracks)
            if (t.property == like.property && t.path == like.path && !t.keys.empty()) return &t;
        return nullptr;
    };
    // Every part the new state drives: its pose blended with the old state's (or the rest pose).
    for (const AnimTrack& track : to.tracks) {
        if (track.keys.empty()) continue;
        Binding& b = *Bind(track);
        const AnimTrack* old = find(from, track);
        const glm::vec4 a = old ? Sample(old->keys, fromT) : RestValue(b, track.property);
        Write(b, track.property, a + (Sample(track.keys, toT) - a) * w);
    }
    // The parts only the old state drives ease back to their rest pose.
    for (const AnimTrack& track : from.tracks) {
        // Parts in both states were blended above. At full weight these reach their rest value, so
        // ending the fade causes no jump.
        if (track.keys.empty() || find(to, track)) continue;
        Binding& b = *Bind(track);
        const glm::vec4 a = Sample(track.keys, fromT);
        Write(b, track.property, a + (RestValue(b, track.property) - a) * w);
    }
}

}  // namespace engine
