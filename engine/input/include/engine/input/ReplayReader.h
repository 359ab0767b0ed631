#pragma once
// Replay files: plain text, one input event a line, "# comments" and blank lines allowed:
//   T down X Y      T move X Y      T up X Y      T key down NAME      T key up NAME
// T is seconds since the level was set up; X Y are world coordinates; NAME a key as KeyName
// spells it ("escape", "space", "a", "7"). A down (or key down) whose time is smaller than the
// line before it starts the part for the next level (see ReplaySource); a move or an up with an
// earlier time is refused: its times go backwards. Only a regular file is read (a FIFO would
// block the start).

#include <glm/vec2.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

struct ReplayEvent {
    double time = 0.0;
    PointerEventType type = PointerEventType::Move;
    glm::vec2 world{0.0f};
    int line = 0;
    Key key = Key::Escape;  // for KeyDown and KeyUp
    bool operator==(const ReplayEvent&) const = default;
};

class ReplayError : public std::runtime_error {
public:
    ReplayError(std::string source, int line, const std::string& what);
    const std::string& GetSource() const { return m_source; }
    int GetLine() const { return m_line; }

private:
    std::string m_source;
    int m_line;
};

class ReplayReader {
public:
    // Throws ReplayError naming `sourceName` and the line of the first malformed line.
    static std::vector<ReplayEvent> Parse(std::string_view text, const std::string& sourceName = "replay");
    static std::vector<ReplayEvent> Load(const std::filesystem::path& path);
};

}  // namespace engine
