/*
 * Turns replay text into a flat list of events and stops at the first bad line with a ReplayError.
 * Load reads the file and hands its text to Parse, which cuts it into lines, splits each into
 * fields and checks the time, then the kind, then the key name or coordinates. Events keep the
 * order of their lines, and the one check across lines compares a time with that of the event
 * before it.
 */
#include "engine/input/ReplayReader.h"

#include <fmt/format.h>

#include "engine/platform/FileRead.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace engine {
namespace {

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool ParseNumber(std::string_view token, double& out) {
    // strtod on a bounded copy: from_chars for double is not in every standard library we meet.
    std::string s(token);
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number. The end test wants the whole token used, so "1.5x" fails, and isfinite turns
    // away "inf" and "nan", which strtod accepts.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && errno == 0 && std::isfinite(out) && !s.empty();
}

}  // namespace

ReplayError::ReplayError(std::string source, int line, const std::string& what)
    : std::runtime_error(fmt::format("{}:{}: {}", source, line, what)),
      m_source(std::move(source)),
      m_line(line) {}

std::vector<ReplayEvent> ReplayReader::Parse(std::string_view text, const std::string& sourceName) {
    std::vector<ReplayEvent> events;
    int lineNo = 0;
    size_t pos = 0;
    // The <= allows a pass at the very end of the text: after a final newline, or for empty text,
    // it sees one empty line and breaks.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Cut before the fields are counted, so "1.5 up 2 3 # note" still has four.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> t = Tokens(line);
        if (t.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& what) {
            throw ReplayError(
                sourceName, lineNo,
                fmt::format("{} (expected \"T down|move|up X Y\" or \"T key down|up NAME\")", what));
        };
        // fail always throws, so from here on t[0] to t[3] exist.
        if (t.size() != 4) fail(fmt::format("{} fields instead of 4", t.size()));
        ReplayEvent e;
        e.line = lineNo;
        if (!ParseNumber(t[0], e.time)) fail(fmt::format("\"{}\" is not a time in seconds", t[0]));
        if (e.time < 0.0) fail(fmt::format("time {} is negative", t[0]));
        // An earlier time starts the part of the next level, which begins with a press; anywhere
        // else the times went backwards.
        auto push = [&] {
            // After an event at 5.2, "0.3 down 1 2" is accepted as a new part while "0.3 move 1 2"
            // is refused. Equal times pass for every kind.
            const bool starts = e.type == PointerEventType::Down || e.type == PointerEventType::KeyDown;
            if (!events.empty() && e.time < events.back().time && !starts)
                fail(fmt::format(
                    "time {} is earlier than the {} of line {}: times go backwards (only a down may "
                    "start the next level's part with an earlier time)",
                    t[0], events.back().time, events.back().line));
            events.push_back(e);
        };
        if (t[1] == "key") {
            if (t[2] == "down")
                e.type = PointerEventType::KeyDown;
            else if (t[2] == "up")
                e.type = PointerEventType::KeyUp;
            else
                fail(fmt::format("\"{}\" is not down or up", t[2]));
            const std::optional<Key> key = KeyFromName(t[3]);
            if (!key) fail(fmt::format("\"{}\" is not a key name", t[3]));
            e.key = *key;
            push();
            if (end == text.size()) break;
            continue;
        }
        if (t[1] == "down")
            e.type = PointerEventType::Down;
        else if (t[1] == "move")
            e.type = PointerEventType::Move;
        else if (t[1] == "up")
            e.type = PointerEventType::Up;
        else
            fail(fmt::format("\"{}\" is not down, move, up or key", t[1]));
        double x = 0.0, y = 0.0;
        if (!ParseNumber(t[2], x)) fail(fmt::format("\"{}\" is not a number", t[2]));
        if (!ParseNumber(t[3], y)) fail(fmt::format("\"{}\" is not a number", t[3]));
        e.world = {static_cast<float>(x), static_cast<float>(y)};
        push();
        if (end == text.size()) break;
    }
    return events;
}

std::vector<ReplayEvent> ReplayReader::Load(const std::filesystem::path& path) {
    // A FIFO or a device would block the start or never end: only a regular file is read.
    FileRead read = ReadRegularFile(path);
    if (!read.Ok())
        throw ReplayError(path.string(), 0, fmt::format("cannot read the replay: {}", read.error));
    return Parse(read.text, path.string());
}

}  // namespace engine
