#pragma once
// Named animation states that move, turn, scale and tint a figure's parts. A state holds
// keyframe tracks per child path ("" is the animator's own object) over its length; it loops,
// or holds its last pose, or moves on to a next state when it ends. Rebind() puts back what the
// states animate (only those properties of those parts) as it was when bound, and restarts the
// default state: an object placed after binding keeps its place unless a state moves it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {

class GameObject;
class SpriteRenderer;

enum class AnimProperty { Position, Rotation, Scale, Color };

struct Keyframe {
    float time = 0.0f;      // seconds from the state's start
    glm::vec4 value{0.0f};  // Position/Scale: x, y (z kept); Rotation: x = degrees; Color: rgba
};

struct AnimTrack {
    std::string path;  // child path from the animator's object
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time
};

struct AnimState {
    std::string name;
    float length = 1.0f;  // seconds; at least one frame
    bool loop = false;
    std::string next;  // played when a non-looping state ends; empty holds
    std::vector<AnimTrack> tracks;
};

class Animator : public Component {
public:
    void AddState(AnimState state);
    bool HasState(std::string_view name) const { return FindState(name) >= 0; }
    const std::vector<AnimState>& GetStates() const { return m_states; }
    // The state played after Rebind and on start; the first added when unset.
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }

    // Whether the state loops or plays once from now on; false when there is no such state.
    bool SetStateLoop(std::string_view name, bool loop);

    // Switches to the state from its start; an unknown name is logged and ignored. Asking for
    // the state that is already running (a loop, or a one-shot not yet at its end) lets it run
    // on, so a behaviour may ask for its walk every frame without freezing it on the first pose.
    void Play(std::string_view name);
    // Moves to the state over `seconds`: for that time both states run on, and each part a state
    // animates shows the blend of the two poses (a part only one of them animates blends with its
    // rest pose), from all-old to all-new; then the new state goes on alone. A state that loops
    // or plays once does so as its loop flag says (SetStateLoop). Zero or less cuts at once, as
    // Play does; an unknown name is logged and ignored. Asking for the state being faded to, or
    // the one running, lets it go on.
    void CrossFade(std::string_view name, float seconds);
    // True while a cross-fade is under way.
    bool IsCrossFading() const { return m_fadeFrom >= 0; }
    const std::string& GetCurrentStateName() const;
    bool IsPlaying(std::string_view name) const { return m_current >= 0 && m_states[m_current].name == name; }
    // Time in the current state over its length; past 1 for a state holding its end.
    float GetNormalizedTime() const;
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Back to the bound pose and the default state at time 0 (no pose applied until Update).
    void Rebind();
    // Advances by dt seconds and applies the pose; Update(0) applies the current pose.
    void Update(float dt);

    void Awake() override;
    void Update() override;

private:
    struct Binding {
        std::string path;
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        glm::vec3 position{0.0f};
        glm::vec3 restEuler{0.0f};  // the rest rotation in degrees, converted once: frames write from it
        glm::vec3 scale{1.0f};
        Color color;
        uint8_t animated = 0;   // bit per AnimProperty that some state's track drives
        bool resolved = false;  // the part found and its rest pose kept
    };

    int FindState(std::string_view name) const;
    // The binding of `path`, added unresolved when there is none yet.
    Binding& BindingFor(const std::string& path);
    Binding* Bind(const std::string& path);
    // Finds the binding's part and keeps its rest pose.
    void Resolve(Binding& binding);
    Binding* Bind(const AnimTrack& track);
    static void Restore(Binding& binding, AnimProperty property);
    void BindAll();
    void RestoreDefaults(int stateIndex);
    void Apply();
    void ApplyCrossFade();
    void CancelCrossFade();
    void Enter(int stateIndex);
    static float Advance(const AnimState& state, float time, float dt);
    static glm::vec4 RestValue(const Binding& binding, AnimProperty property);
    static void Write(Binding& binding, AnimProperty property, const glm::vec4& value);

    std::vector<AnimState> m_states;
    std::vector<std::unique_ptr<Binding>> m_bindings;
    std::string m_defaultState;
    int m_current = -1;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    bool m_bound = false;
    // The cross-fade under way: the state faded from, its own clock, the time faded so far.
    int m_fadeFrom = -1;
    float m_fadeFromTime = 0.0f;
    float m_fadeElapsed = 0.0f;
    float m_fadeLength = 0.0f;
};

}  // namespace engine
