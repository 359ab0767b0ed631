/*
 * Formats pointer and key events as replay lines and passes them to Emit, which writes to the
 * caller's stream or to the file opened here; each constructor sets up just one of the two. Times
 * count from the origin that ResetClock stores, which is 0 until its first call.
 */
#include "engine/input/ReplayRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/OutputFile.h"

namespace engine {

ReplayRecorder::ReplayRecorder(const std::filesystem::path& path) : m_file(std::make_unique<OutputFile>()) {
    if (!m_file->Open(path) ||
        !m_file->Write("# input events: seconds since the level was set up, kind, world x y or key\n"))
        throw std::runtime_error(fmt::format("the recording cannot be written: {}", m_file->Error()));
}

ReplayRecorder::ReplayRecorder(std::ostream& out) : m_out(&out) {}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::Emit(std::string_view line) {
    if (m_out) {
        *m_out << line;
        m_out->flush();
        return;
    }
    // The write is tried for every line, even after a failure; m_reported only holds back further
    // log messages.
    if (m_file->Write(line) || m_reported) return;
    m_reported = true;
    Log::ErrorF("the recording stopped: {}", m_file->Error());
}

bool ReplayRecorder::Close() {
    if (!m_file) return true;
    const bool ok = m_file->Close();
    if (!ok && !m_reported) Log::ErrorF("the recording is incomplete: {}", m_file->Error());
    // Set on success too, so a repeated Close logs nothing more.
    m_reported = true;
    return ok;
}

bool ReplayRecorder::Failed() const {
    return m_file && m_file->Failed();
}

std::string ReplayRecorder::Error() const {
    return m_file ? m_file->Error() : std::string{};
}

void ReplayRecorder::ResetClock(double now) {
    m_origin = now;
    // Makes the first move after a reset get written even where the pointer has not moved.
    m_hasMove = false;
    Emit("# level set up\n");
}

void ReplayRecorder::Record(double now, PointerEventType type, glm::vec2 world) {
    // An unmoved pointer says nothing new.
    if (type == PointerEventType::Move && m_hasMove && world == m_lastMove) return;
    m_hasMove = true;
    // Presses and releases count as well, so a move to the spot just pressed is dropped.
    m_lastMove = world;
    const char* kind = type == PointerEventType::Down ? "down" : type == PointerEventType::Up ? "up" : "move";
    Emit(fmt::format("{:.4f} {} {:.5f} {:.5f}\n", Since(now), kind, world.x, world.y));
}

void ReplayRecorder::RecordKey(double now, PointerEventType type, Key key) {
    const char* edge = type == PointerEventType::KeyDown ? "down" : "up";
    Emit(fmt::format("{:.4f} key {} {}\n", Since(now), edge, KeyName(key)));
}

// With an origin of 0, 1.23456 becomes 1.2345; a time before the origin becomes 0.
double ReplayRecorder::Since(double now) const {
    // Rounded down, so a replay delivers the event in the same frame and never one later.
    return std::floor(std::max(0.0, now - m_origin) * 1e4) / 1e4;
}

}  // namespace engine
