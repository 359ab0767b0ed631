#pragma once
// Writes what the player's pointer and keys did, in the replay format, with times measured from the
// last ResetClock. The lines go to a temporary file beside the name, which takes the name only
// when the recording is closed whole (a run that dies leaves no cut-off recording); every write is
// checked: the first that fails is logged once with its reason, and Close()
// reports it, so a full disk never passes for a finished recording.

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/input/PointerEvent.h"

namespace engine {

class OutputFile;

class ReplayRecorder {
public:
    // Throws std::runtime_error naming the file and the reason when it cannot be opened or
    // its first line cannot be written.
    explicit ReplayRecorder(const std::filesystem::path& path);
    // Writes into a stream the caller keeps alive (tests, tools).
    explicit ReplayRecorder(std::ostream& out);
    ~ReplayRecorder();

    void ResetClock(double now);
    void Record(double now, PointerEventType type, glm::vec2 world);
    // A key's edge (`type` KeyDown or KeyUp), as a "T key down|up NAME" line.
    void RecordKey(double now, PointerEventType type, Key key);

    // Ends a file recording: false, with Error() saying why, when any write or the close failed.
    bool Close();
    bool Failed() const;
    std::string Error() const;

private:
    double Since(double now) const;
    void Emit(std::string_view line);

    std::unique_ptr<OutputFile> m_file;
    std::ostream* m_out = nullptr;
    bool m_reported = false;
    double m_origin = 0.0;
    glm::vec2 m_lastMove{0.0f};
    bool m_hasMove = false;
};

}  // namespace engine
