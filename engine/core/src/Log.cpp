/*
 * Sends each message to stderr, unless muted, and to the registered sinks, all under one mutex, so
 * messages from several threads never interleave. A LogCapture is such a sink: it registers itself
 * for its lifetime and copies the lines into its own list, guarded by a second mutex so that it
 * can be read while other threads log. Sinks are held as plain pointers and must be removed before
 * they die.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    int stderrMuted = 0;
};

LogState& State() {
    // Built on first use, so logging already works while other static objects are being
    // constructed.
    static LogState state;
    return state;
}

// One message, one line: a NUL or a line break inside a message is written as an escape, never
// cuts the message or starts a line that looks like a message of its own.
void WriteLine(std::FILE* out, LogLevel level, std::string_view line) {
    std::fputs(level == LogLevel::Error ? "[error] " : "[info] ", out);
    size_t from = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // The unsigned cast keeps UTF-8 bytes from 0x80 up out of the control range, so they are
        // written unchanged.
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0x20 || byte == '\t') continue;
        std::fwrite(line.data() + from, 1, i - from, out);
        std::fprintf(out, "\\x%02x", byte);
        // Plain text is written in runs. For a, line break, b, the run "a" goes out at i = 1, then
        // \x0a, and from becomes 2, so the write after the loop adds "b".
        from = i + 1;
    }
    std::fwrite(line.data() + from, 1, line.size() - from, out);
    std::fputc('\n', out);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.stderrMuted <= 0) WriteLine(stderr, level, line);
    // The sinks run with the mutex held and it is not recursive, so a sink's Write must not log or
    // add and remove sinks.
    for (LogSink* sink : s.sinks) sink->Write(level, line);
}

void Log::AddSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrMuted = enabled ? 0 : 1;
}

namespace {
void MuteStderr(int delta) {
    // Nested captures each mute once; the count keeps them balanced.
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrMuted += delta;
}
}  // namespace

LogCapture::LogCapture(bool silenceStderr) : m_silenced(silenceStderr) {
    if (m_silenced) MuteStderr(+1);
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    // Unregistering takes the mutex that Log::Write holds while it calls sinks, so once this
    // returns no thread is still inside this capture's Write.
    Log::RemoveSink(this);
    if (m_silenced) MuteStderr(-1);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back({level, std::string(line)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& l : m_lines) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Infos() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.level == LogLevel::Info) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return static_cast<size_t>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace engine
