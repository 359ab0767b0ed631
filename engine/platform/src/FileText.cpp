/*
 * Turns the result of a file read into true or false plus a reason; on failure `out` keeps its old
 * contents.
 */
#include "FileText.h"

#include "engine/platform/FileRead.h"

namespace engine::detail {

bool ReadFileText(const std::filesystem::path& file, std::string& out, std::string& error) {
    FileRead read = ReadRegularFile(file);
    if (!read.Ok()) {
        error = read.status == FileReadStatus::Missing ? "No such file or directory" : std::move(read.error);
        return false;
    }
    out = std::move(read.text);
    return true;
}

}  // namespace engine::detail
