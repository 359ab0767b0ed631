#pragma once
// Writes what the player's pointer and keys did, in the replay format, with times measured from the
// last ResetClock. Every line is flushed as it is written, so a crash loses nothing recorded.

#include <glm/vec2.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "engine/input/PointerEvent.h"

namespace engine {

class ReplayRecorder {
public:
    // Throws std::runtime_error naming the file when it cannot be opened.
    explicit ReplayRecorder(const std::filesystem::path& path);
    // Writes into a stream the caller keeps alive (tests, tools).
    explicit ReplayRecorder(std::ostream& out);

    void ResetClock(double now);
    void Record(double now, PointerEventType type, glm::vec2 world);
    // A key's edge (`type` KeyDown or KeyUp), as a "T key down|up NAME" line.
    void RecordKey(double now, PointerEventType type, Key key);

private:
    double Since(double now) const;

    std::unique_ptr<std::ofstream> m_file;
    std::ostream* m_out;
    double m_origin = 0.0;
    glm::vec2 m_lastMove{0.0f};
    bool m_hasMove = false;
};

}  // namespace engine
