#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlBackends.h"

namespace engine {

// The rumble device, opened on first use and only in a session with a window (headless runs
// never touch devices, nor load the SDL back ends for them).
struct Input::Haptics {
    bool tried = false;
    const SdlBackends* sdl = nullptr;
    void* device = nullptr;

    ~Haptics() {
        if (device) sdl->closeRumble(device);
    }
    void Rumble(int ms) {
        if (PlatformVibrate(ms)) return;  // a phone's browser vibrates through its own call
        if (!tried) {
            sdl = LoadedSdlBackends();
            if (!sdl) return;  // no window has been opened yet: try again next time
            tried = true;
            device = sdl->openRumble();
        }
        if (device) sdl->rumble(device, ms);
    }
};

Input::Input() : m_haptics(std::make_unique<Haptics>()) {
    m_queue.reserve(64);
}
Input::~Input() = default;

void Input::OnAttach(Engine& engine) {
    m_engine = &engine;
}

void Input::AddSource(std::unique_ptr<PointerSource> source) {
    if (source) m_sources.push_back(std::move(source));
}

void Input::SetRecorder(std::unique_ptr<ReplayRecorder> recorder) {
    m_recorder = std::move(recorder);
    if (m_recorder && m_engine) m_recorder->ResetClock(m_engine->GetTime().unscaledTime);
}

void Input::ResetClock() {
    if (!m_engine) return;
    for (auto& s : m_sources) s->ResetClock(*m_engine);
    if (m_recorder) m_recorder->ResetClock(m_engine->GetTime().unscaledTime);
}

bool Input::TakeKey(const PointerEvent& e) {
    const auto i = static_cast<size_t>(e.key);
    if (i >= kKeyCount) return true;  // not a key we report
    unsigned char& k = m_keys[i];
    const bool down = e.type == PointerEventType::KeyDown;
    if (down == bool(k & kKeyHeld)) return true;  // a repeat, or a release of a key not held
    if (k & (kKeyPressed | kKeyReleased)) return false;
    k = down ? (kKeyHeld | kKeyPressed) : kKeyReleased;
    if (m_recorder) m_recorder->RecordKey(m_engine->GetTime().unscaledTime, e.type, e.key);
    return true;
}

void Input::BeginFrame(float) {
    m_pressed = false;
    m_released = false;
    for (unsigned char& k : m_keys) k &= kKeyHeld;
    if (!m_engine) return;
    for (auto& s : m_sources) s->Poll(*m_engine, m_queue);

    size_t used = 0;
    for (; used < m_queue.size(); ++used) {
        const PointerEvent& e = m_queue[used];
        if (e.IsKey()) {
            if (!TakeKey(e)) break;  // the next frame sees it
            continue;
        }
        const bool edgeTaken = m_pressed || m_released;
        if (e.type == PointerEventType::Down) {
            if (m_down) {  // a second press without a release: only a move
                m_position = e.screen;
                continue;
            }
            if (edgeTaken) break;  // the next frame sees it
            m_down = true;
            m_pressed = true;
        } else if (e.type == PointerEventType::Up) {
            if (!m_down) continue;
            if (edgeTaken) break;
            m_down = false;
            m_released = true;
        }
        m_position = e.screen;
        if (m_recorder) m_recorder->Record(m_engine->GetTime().unscaledTime, e.type, ScreenToWorld(e.screen));
    }
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(used));
}

glm::vec2 Input::ScreenToWorld(glm::vec2 screen) const {
    const Camera* cam = m_engine ? Camera::GetMain(*m_engine) : nullptr;
    if (!cam) return screen;
    const glm::vec3 w = cam->ScreenToWorldPoint({screen, 0.0f});
    return {w.x, w.y};
}

glm::vec2 Input::WorldToScreen(glm::vec2 world) const {
    const Camera* cam = m_engine ? Camera::GetMain(*m_engine) : nullptr;
    if (!cam) return world;
    const glm::vec3 s = cam->WorldToScreenPoint({world, 0.0f});
    return {s.x, s.y};
}

void Input::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    ++m_vibrations;
    m_haptics->Rumble(milliseconds);
}

}  // namespace engine
