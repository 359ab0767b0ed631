/*
 * Turns replay text into a list of events and stops at the first bad line by throwing. Load reads
 * the file and hands its text to Parse, which cuts it into lines, strips comments, splits each
 * line into four fields and lets the field readers fill one event. The order check then compares
 * that event with the last one accepted, so it must run before the event is appended.
 */
#include "engine/input/ReplayReader.h"

#include <fmt/format.h>

#include "engine/core/EchoText.h"
#include "engine/core/NumberText.h"
#include "engine/platform/FileRead.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

// Splits at runs of spaces and tabs. The tokens are views into `line`, so they are valid only as
// long as the text behind it.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Trailing blanks leave j equal to i, and no empty token is added for them.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool ParseNumber(std::string_view token, double& out) {
    // Decimal numbers only: no hexadecimal, no "inf" or "nan".
    double value = 0.0;
    // Overflow and underflow count as failures too: "1e999" is refused just like "abc", and `out`
    // keeps its old value.
    if (ReadDoubleText(token, value) != NumberTextResult::Ok) return false;
    out = value;
    return true;
}

// A fault of one line, named with its source and number and the forms a line may take.
struct LineFault {
    // A reference, so the fault must not outlive the name passed to Parse.
    const std::string& source;
    int line;
    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayError(
            source, line,
            fmt::format("{} (expected \"T down|move|up X Y\" or \"T key down|up NAME\")", what));
    }
};

double ReadTime(std::string_view token, const LineFault& fault) {
    double time = 0.0;
    if (!ParseNumber(token, time))
        fault.Fail(fmt::format("\"{}\" is not a time in seconds", EchoText(token)));
    if (time < 0.0) fault.Fail(fmt::format("time {} is negative", EchoText(token)));
    if (time > ReplayReader::kMaxTime)
        fault.Fail(fmt::format("time {} is beyond {} s", EchoText(token), ReplayReader::kMaxTime));
    return time;
}

// "T key down|up NAME"
void ReadKeyEvent(const std::vector<std::string_view>& t, ReplayEvent& e, const LineFault& fault) {
    // Indexing up to t[3] relies on Parse having checked that there are exactly four fields.
    if (t[2] == "down")
        e.type = PointerEventType::KeyDown;
    else if (t[2] == "up")
        e.type = PointerEventType::KeyUp;
    else
        fault.Fail(fmt::format("\"{}\" is not down or up", EchoText(t[2])));
    const std::optional<Key> key = KeyFromName(t[3]);
    if (!key) fault.Fail(fmt::format("\"{}\" is not a key name", EchoText(t[3])));
    e.key = *key;
}

// "T down|move|up X Y"
void ReadPointerEvent(const std::vector<std::string_view>& t, ReplayEvent& e, const LineFault& fault) {
    if (t[1] == "down")
        e.type = PointerEventType::Down;
    else if (t[1] == "move")
        e.type = PointerEventType::Move;
    else if (t[1] == "up")
        e.type = PointerEventType::Up;
    else
        fault.Fail(fmt::format("\"{}\" is not down, move, up or key", EchoText(t[1])));
    double x = 0.0, y = 0.0;
    if (!ParseNumber(t[2], x)) fault.Fail(fmt::format("\"{}\" is not a number", EchoText(t[2])));
    if (!ParseNumber(t[3], y)) fault.Fail(fmt::format("\"{}\" is not a number", EchoText(t[3])));
    // The range is checked on the doubles, before they are narrowed to float below.
    for (const auto& [value, token] : {std::pair{x, t[2]}, std::pair{y, t[3]}})
        if (std::fabs(value) > ReplayReader::kMaxCoordinate)
            fault.Fail(fmt::format("{} is beyond the stage (world coordinates within +-{})", EchoText(token),
                                   ReplayReader::kMaxCoordinate));
    e.world = {static_cast<float>(x), static_cast<float>(y)};
}

// An earlier time starts the part of the next level, which begins with a press; anywhere else the
// times went backwards.
void CheckOrder(const std::vector<ReplayEvent>& events, const ReplayEvent& e, std::string_view timeToken,
                const LineFault& fault) {
    // After an event at 5.0, "0.5 down 1 2" is accepted and "0.5 move 1 2" is refused. Equal times
    // pass for every type.
    const bool starts = e.type == PointerEventType::Down || e.type == PointerEventType::KeyDown;
    if (!events.empty() && e.time < events.back().time && !starts)
        fault.Fail(fmt::format(
            "time {} is earlier than the {} of line {}: times go backwards (only a down may start the next "
            "level's part with an earlier time)",
            EchoText(timeToken), events.back().time, events.back().line));
}

}  // namespace

// The base class is initialised first, so the message is formatted from `source` before the string
// is moved into the member.
ReplayError::ReplayError(std::string source, int line, const std::string& what)
    : std::runtime_error(fmt::format("{}:{}: {}", source, line, what)),
      m_source(std::move(source)),
      m_line(line) {}

std::vector<ReplayEvent> ReplayReader::Parse(std::string_view text, const std::string& sourceName) {
    std::vector<ReplayEvent> events;
    int lineNo = 0;
    size_t pos = 0;
    // With `<=`, a text ending in a newline gets one last empty line, which ends the loop through
    // the break below.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The cut comes before the split, so a comment may also follow an event on its line.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> t = Tokens(line);
        if (t.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const LineFault fault{sourceName, lineNo};
        if (t.size() != 4) fault.Fail(fmt::format("{} fields instead of 4", t.size()));
        ReplayEvent e;
        // Kept so that a later line with an earlier time can name this one in its message.
        e.line = lineNo;
        e.time = ReadTime(t[0], fault);
        if (t[1] == "key")
            ReadKeyEvent(t, e, fault);
        else
            ReadPointerEvent(t, e, fault);
        CheckOrder(events, e, t[0], fault);
        events.push_back(e);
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
