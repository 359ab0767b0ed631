#pragma once
// A file the user asked for (a recording, a screenshot), written in place with every write and
// the close checked: a full disk or a device that refuses data is an error with its reason,
// never a file silently cut short. (Saved progress uses AtomicFile instead.)

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or truncates `path`. False, with the reason in Error(), when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    // Writes all of `bytes`; after the first failure every later call fails too.
    bool Write(std::string_view bytes);
    // Flushes to the disk and closes; false when that or any earlier write failed.
    bool Close();

    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return !m_error.empty(); }
    // "cannot write /path: No space left on device"; empty while all went well.
    const std::string& Error() const { return m_error; }

    // Open, Write and Close in one call.
    static bool WriteWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error);

private:
    void Fail(const char* what);

    std::filesystem::path m_path;
    std::string m_error;
    int m_fd = -1;
};

}  // namespace engine
