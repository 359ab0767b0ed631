/*
 * Reads a whole regular file into memory and sorts failures into missing, not a regular file and
 * unreadable, with the reason in words. The type is checked by path before the open and again on
 * the open descriptor, since the path may come to name something else in between. A caller gets
 * the complete text or a failure; what was read before an error is dropped. The status matters to
 * callers: Device and Preferences create a missing file but leave an unreadable one alone.
 */
#include "engine/platform/FileRead.h"
#include "engine/core/EchoText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

std::string TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

FileRead Fail(FileReadStatus status, std::string error) {
    FileRead r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        const int err = errno;
        // ENOTDIR means that something above the file in its path is not a folder, so the file
        // cannot exist either.
        if (err == ENOENT || err == ENOTDIR) return Fail(FileReadStatus::Missing, "it does not exist");
        return Fail(FileReadStatus::Unreadable, std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) return Fail(FileReadStatus::NotARegularFile, TypeName(st.st_mode));

    // O_NONBLOCK: should a FIFO take the file's place between the check and the open, the open
    // does not wait for a writer; the check on the open file then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return Fail(FileReadStatus::Missing, "it does not exist");
        return Fail(FileReadStatus::Unreadable, std::strerror(err));
    }
    FileRead result;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = Fail(FileReadStatus::NotARegularFile, TypeName(st.st_mode));
        ::close(fd);
        return result;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result = Fail(FileReadStatus::Unreadable, SystemReason(errno));
            ::close(fd);
            return result;
        }
        result.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Text shorter than the mark compares as different, so an empty file passes through as a
    // success with empty text.
    if (result.text.compare(0, kBom.size(), kBom) == 0) result.text.erase(0, kBom.size());
    return result;
}

}  // namespace engine
