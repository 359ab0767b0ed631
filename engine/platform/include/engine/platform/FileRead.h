#pragma once
// Reads a whole small file (preferences, identifiers, replays, tables) as text. Only a regular
// file is read: a FIFO, a device or a socket would block or never end, so the type is checked
// before the file is opened, and again on the open file. A leading UTF-8 byte-order mark is
// dropped. The outcome tells a missing file from one that is there but cannot be read, which
// callers treat differently from a file whose contents are damaged.

#include <filesystem>
#include <string>

namespace engine {

enum class FileReadStatus {
    Ok,
    Missing,          // nothing at the path
    NotARegularFile,  // a folder, a FIFO, a device, a socket
    Unreadable,       // there, but the system would not read it (permission, I/O error)
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Ok;
    std::string text;   // the contents when Ok
    std::string error;  // why not, e.g. "it is a FIFO, not a regular file", "Permission denied"
    bool Ok() const { return status == FileReadStatus::Ok; }
};

FileRead ReadRegularFile(const std::filesystem::path& file);

}  // namespace engine
