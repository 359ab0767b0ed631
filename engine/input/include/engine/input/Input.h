#pragma once
// The primary pointer (first touch or left mouse button) and the keys as the game sees them each
// frame, and device vibration. Sources feed it raw events at the start of every frame; at most
// one press or release of the pointer, and of each key, is taken per frame, so a tap that comes
// and goes between two frames is still seen going down in one frame and up in the next.

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class ReplayRecorder;

class Input : public EngineSystem {
public:
    Input();
    ~Input() override;

    void OnAttach(Engine& engine) override;
    void BeginFrame(float dt) override;

    // Went down this frame / is down / went up this frame.
    bool GetPointerDown() const { return m_pressed; }
    bool GetPointer() const { return m_down; }
    bool GetPointerUp() const { return m_released; }
    // Screen pixels, origin bottom left, y up.
    glm::vec2 GetPointerPosition() const { return m_position; }
    glm::vec2 GetPointerWorldPosition() const { return ScreenToWorld(m_position); }

    // A key went down this frame / is down / went up this frame.
    bool GetKeyDown(Key key) const { return Flags(key) & kKeyPressed; }
    bool GetKey(Key key) const { return Flags(key) & kKeyHeld; }
    bool GetKeyUp(Key key) const { return Flags(key) & kKeyReleased; }

    // Through the main camera; unchanged when there is none.
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;

    // Vibrates the device where it has a rumble motor; otherwise nothing happens.
    void Vibrate(int milliseconds);
    int GetVibrationCount() const { return m_vibrations; }

    void AddSource(std::unique_ptr<PointerSource> source);
    // Writes what the pointer does from now on.
    void SetRecorder(std::unique_ptr<ReplayRecorder> recorder);
    ReplayRecorder* GetRecorder() const { return m_recorder.get(); }
    // The level was set up: replays and recordings measure time from here.
    void ResetClock();
    // An event from code (tests, tools); taken at the start of the next frame.
    void Inject(const PointerEvent& event) { m_queue.push_back(event); }

private:
    struct Haptics;
    static constexpr unsigned char kKeyHeld = 1, kKeyPressed = 2, kKeyReleased = 4;
    unsigned char Flags(Key key) const {
        const auto i = static_cast<size_t>(key);
        return i < kKeyCount ? m_keys[i] : 0;
    }
    // False when the event must wait for the next frame (its key already had an edge in this one).
    bool TakeKey(const PointerEvent& e);

    Engine* m_engine = nullptr;
    std::vector<std::unique_ptr<PointerSource>> m_sources;
    std::unique_ptr<ReplayRecorder> m_recorder;
    std::unique_ptr<Haptics> m_haptics;
    std::vector<PointerEvent> m_queue;
    bool m_down = false;
    bool m_pressed = false;
    bool m_released = false;
    glm::vec2 m_position{0.0f};
    std::array<unsigned char, kKeyCount> m_keys{};
    int m_vibrations = 0;
};

}  // namespace engine
