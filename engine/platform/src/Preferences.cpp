#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kHeader = "# Preferences: one key=value a line\n";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only the first damaged line is described and the others are counted, so one log message is
// enough however much of the file is bad.
struct Damage {
    size_t line = 0;
    std::string what;
    size_t lines = 0;  // damaged lines in all
};

// Why one line cannot be read, or nothing when it is a comment, blank, or a value (stored in out).
std::optional<std::string> ParseLine(std::string_view raw, std::map<std::string, int32_t, std::less<>>& out) {
    if (raw.find('\0') != std::string_view::npos) return "it holds a NUL byte";
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return std::nullopt;

    // The first '=' splits the line, so a further one lands in the value: a=b=3 gives the key a
    // and the value b=3, which is then refused.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return "expected key=value";
    std::string_view key = Trim(line.substr(0, eq));
    std::string_view value = Trim(line.substr(eq + 1));
    if (key.empty()) return "the key is empty";

    // from_chars takes no '+', which a hand edit may well have.
    std::string_view digits = value;
    // +5 is read as 5. A lone + stays and fails as no integer, and +-5 keeps its plus, since
    // without it the text would pass as -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    // With 64 bits, 3000000000 can be read first and then refused by the 32-bit limits below;
    // from_chars itself reports numbers too large even for 64 bits.
    int64_t number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (value.empty() || ec == std::errc::invalid_argument || end != digits.data() + digits.size())
        return "the value \"" + std::string(value) + "\" is not an integer";
    if (ec == std::errc::result_out_of_range || number < INT32_MIN || number > INT32_MAX)
        return "the value " + std::string(value) + " is out of range";
    // The first of two lines for one key wins; the file as written never has two.
    if (!out.emplace(std::string(key), static_cast<int32_t>(number)).second)
        return "the key \"" + std::string(key) + "\" appears twice";
    return std::nullopt;
}

// Every line that reads is kept: a cut-off last line, or one damaged line, loses only itself.
std::optional<Damage> Parse(std::string_view text, std::map<std::string, int32_t, std::less<>>& out) {
    std::optional<Damage> damage;
    size_t lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        // Without a line break at the end eol is npos, and substr then takes all that is left, so
        // the last line is parsed too.
        size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        std::optional<std::string> what = ParseLine(raw, out);
        if (!what) continue;
        // The count starts at 0 because the next line adds this damaged line as well.
        if (!damage) damage = Damage{lineNo, std::move(*what), 0};
        ++damage->lines;
    }
    return damage;
}

}  // namespace

Preferences::Preferences() : Preferences(DataFolder::Resolve()) {}

Preferences::Preferences(std::filesystem::path directory, AtomicFile::Durability durability,
                         AtomicFile::LockWait lockWait)
    : m_file(std::move(directory) / kFileName), m_durability(durability), m_lockWait(lockWait) {
    Load();
}

void Preferences::StopSavingForTheLock(std::string_view why) {
    m_lockedOut = true;
    Log::ErrorF("Preferences not saved to {}: {}; the game goes on without saving", m_file.string(), why);
}

void Preferences::Load() {
    // Leftovers of writes that were cut short; the file itself is always whole.
    if (!AtomicFile::RemoveStaleTemps(m_file, m_lockWait)) {
        // The holder may be a copy stopped mid-save: read what is there, but never wait on it again.
        m_outcome = LoadOutcome::Locked;
        m_lockedOut = true;
        m_problem = fmt::format(
            "Preferences file {}: another process holds {} and did not let go within {:.1f} s; "
            "the saved values are read, but nothing is saved this run",
            m_file.string(), AtomicFile::LockFileOf(m_file).string(),
            static_cast<double>(m_lockWait.giveUpAfter.count()) / 1000.0);
        Log::Error(m_problem);
    }

    FileRead read = ReadRegularFile(m_file);
    if (read.status == FileReadStatus::Missing) return;
    if (!read.Ok()) {
        // Not a fault of its contents: the file may well hold a good save. Leave it alone.
        m_outcome = LoadOutcome::Unreadable;
        m_writeBlocked = true;
        m_problem = fmt::format(
            "Preferences file {} cannot be read: {}; it is left as it is, and nothing is saved this run",
            m_file.string(), read.error);
        Log::Error(m_problem);
        return;
    }
    std::optional<Damage> damage = Parse(read.text, m_values);
    if (!damage) return;
    if (m_lockedOut) {
        // Nothing can be written: the damaged file stays as it is until a run can keep it aside.
        Log::ErrorF("Preferences file {} is damaged at line {}: {}; it is left for a later run",
                    m_file.string(), damage->line, damage->what);
        return;
    }
    m_outcome = LoadOutcome::Damaged;
    m_fileIsDamaged = true;
    m_problem = fmt::format("Preferences file {} is damaged at line {}: {}", m_file.string(), damage->line,
                            damage->what);
    if (damage->lines > 1) m_problem += fmt::format(" (and {} more damaged lines)", damage->lines - 1);
    m_problem += m_values.empty() ? "; no line could be read" : "; keeping the values of the lines that read";
    Log::Error(m_problem);
    // The damaged file is kept aside now and the lines that read are written back, so the copy
    // exists from this moment and the next start finds a clean file (one notice, not one a run).
    WriteThrough();
}

bool Preferences::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

// Accepts the keys that ParseLine would read back unchanged: a leading '#' would turn the line
// into a comment, spaces at the ends would be trimmed away, and '=' or a line break would split
// the line in the wrong place.
bool Preferences::IsValidKey(std::string_view key) {
    if (key.empty() || key.front() == '#') return false;
    if (Trim(key).size() != key.size()) return false;
    // The length 4 is given because the set ends in a NUL, at which a plain literal would be cut
    // off.
    return key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos;
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    if (!IsValidKey(key)) {
        Log::ErrorF(
            "Preference key \"{}\" cannot be stored: keys may not be empty, hold '=', a line break or "
            "a NUL byte, start with '#' or have spaces at either end",
            key);
        return;
    }
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        // Setting the same value again costs no write, unless the last write failed; then the call
        // serves as another try.
        if (it->second == value && !m_unsaved) return;
        it->second = value;
    } else {
        m_values.emplace(std::string(key), value);
    }
    WriteThrough();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    WriteThrough();
}

void Preferences::DeleteAll() {
    m_values.clear();
    WriteThrough();
}

bool Preferences::Save() {
    return WriteThrough();
}

bool Preferences::WriteThrough() {
    m_unsaved = true;
    if (m_lockedOut) return false;  // said once, when the lock was not had
    if (m_writeBlocked) {
        if (!m_toldBlocked)
            Log::ErrorF("Preferences not saved: {} could not be read, so it is not replaced",
                        m_file.string());
        m_toldBlocked = true;
        return false;
    }
    if (m_fileIsDamaged) {
        std::string why;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(m_file, ec))) {
            auto aside = AtomicFile::KeepAside(m_file, &why);
            if (!aside) {
                // Replacing it now would lose whatever it still holds.
                Log::ErrorF("Preferences not saved: the damaged file {} could not be kept: {}",
                            m_file.string(), why);
                return false;
            }
            Log::InfoF("Kept the damaged preferences file as {}", aside->string());
        }
        m_fileIsDamaged = false;
    }

    std::string text(kHeader);
    for (const auto& [key, value] : m_values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    std::string why;
    if (!AtomicFile::Write(m_file, text, &why, m_beforeRename, m_durability, m_lockWait)) {
        if (why.starts_with(AtomicFile::kLockTimeoutText)) {
            StopSavingForTheLock(why);
        } else {
            Log::ErrorF("Preferences not saved to {}: {}", m_file.string(), why);
        }
        return false;
    }
    m_unsaved = false;
    return true;
}

}  // namespace engine
