#include "engine/input/ReplayRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

ReplayRecorder::ReplayRecorder(const std::filesystem::path& path)
    : m_file(std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc)), m_out(m_file.get()) {
    if (!*m_file)
        throw std::runtime_error(
            fmt::format("cannot write the recording {}: {}", path.string(), std::strerror(errno)));
    *m_out << "# pointer events: seconds since the level was set up, kind, world x y\n";
    m_out->flush();
}

ReplayRecorder::ReplayRecorder(std::ostream& out) : m_out(&out) {}

void ReplayRecorder::ResetClock(double now) {
    m_origin = now;
    m_hasMove = false;
    *m_out << "# level set up\n";
    m_out->flush();
}

void ReplayRecorder::Record(double now, PointerEventType type, glm::vec2 world) {
    // An unmoved pointer says nothing new.
    if (type == PointerEventType::Move && m_hasMove && world == m_lastMove) return;
    m_hasMove = true;
    m_lastMove = world;
    const char* kind = type == PointerEventType::Down ? "down" : type == PointerEventType::Up ? "up" : "move";
    *m_out << fmt::format("{:.4f} {} {:.5f} {:.5f}\n", Since(now), kind, world.x, world.y);
    m_out->flush();
}

void ReplayRecorder::RecordKey(double now, PointerEventType type, Key key) {
    const char* edge = type == PointerEventType::KeyDown ? "down" : "up";
    *m_out << fmt::format("{:.4f} key {} {}\n", Since(now), edge, KeyName(key));
    m_out->flush();
}

double ReplayRecorder::Since(double now) const {
    // Rounded down, so a replay delivers the event in the same frame and never one later.
    return std::floor(std::max(0.0, now - m_origin) * 1e4) / 1e4;
}

}  // namespace engine
