#pragma once
// A file the user asked for (a recording, a screenshot, a table), with every write and the close
// checked: a full disk or a device that refuses data is an error with its reason, never a file
// silently cut short. A regular file is written to a temporary file beside it and renamed over
// it only once complete, so a failed write leaves nothing behind (not even an empty file) and an
// earlier file of that name stays as it was; a device or a pipe is written in place. (Saved
// progress uses AtomicFile, which also syncs the folder and locks out other writers.)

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

    // Starts the file at `path`. False, with the reason in Error(), when it cannot be created.
    bool Open(const std::filesystem::path& path);
    // Writes all of `bytes`; after the first failure every later call fails too.
    bool Write(std::string_view bytes);
    // Flushes to the disk, closes and puts the file in place; false when that or any earlier
    // write failed, and then nothing is left at the path. A file never closed is removed.
    bool Close();

    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return !m_error.empty(); }
    // "cannot write /path: No space left on device"; empty while all went well.
    const std::string& Error() const { return m_error; }

    // Open, Write and Close in one call.
    static bool WriteWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error);

private:
    void Fail(const char* what);
    void Discard();

    std::filesystem::path m_path;
    std::filesystem::path m_temp;  // empty when writing in place
    std::string m_error;
    int m_fd = -1;
};

}  // namespace engine
