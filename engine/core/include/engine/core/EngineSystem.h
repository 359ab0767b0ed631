#pragma once
// A piece of the engine that takes part in the frame loop (physics, input, tweens, rendering,
// the main-thread queue) or simply lives as long as the engine (resources, preferences).
// Systems are owned by the Engine and called in the order they were added.

namespace engine {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Called once, when the system is added to an engine.
    virtual void OnAttach(Engine& engine) { (void)engine; }
    // Start of the frame, before the fixed steps: input, queued callbacks from other threads.
    virtual void BeginFrame(float dt) { (void)dt; }
    // One fixed step, after every component's FixedUpdate: the physics world steps here and
    // delivers its queued contacts.
    virtual void FixedStep(float fixedDt) { (void)fixedDt; }
    // After Update and the timed routines: tweens.
    virtual void LateUpdate(float dt) { (void)dt; }
    // Last in the frame, after pending destroys: drawing.
    virtual void Render() {}
    // Right before a frame is drawn, whenever that is (every frame in a window; only the frame
    // saved for a screenshot headless): what the drawing reads is brought up to date.
    virtual void BeforeDraw() {}
};

}  // namespace engine
