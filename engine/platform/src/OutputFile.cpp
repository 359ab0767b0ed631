#include "engine/platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Fail(const char* what) {
    if (!m_error.empty()) return;  // the first reason is the one that matters
    const int err = errno;
    m_error = std::string(what) + " " + m_path.string() + ": " +
              (err != 0 ? std::strerror(err) : "the system gave no reason");
}

// Nothing half-made stays behind: the temporary file goes with the descriptor.
void OutputFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool OutputFile::Open(const std::filesystem::path& path) {
    Discard();
    m_path = path;
    m_error.clear();
    errno = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 &&
        (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode))) {
        // A device or a pipe: there is nothing to rename over.
        m_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    } else {
        std::string pattern = path.string() + ".tmp-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd >= 0) {
            m_temp = name.data();
            // The mode a plain create would give, not mkstemp's owner-only one.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(m_fd, 0666 & ~mask);
        }
    }
    if (m_fd < 0) {
        Fail("cannot open");
        return false;
    }
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (Failed()) return false;
    if (m_fd < 0) {
        errno = EBADF;
        Fail("cannot write");
        return false;
    }
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing and gives no reason is reported as a full disk instead of
            // being tried for ever.
            if (n == 0 && errno == 0) errno = ENOSPC;
            Fail("cannot write");
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool OutputFile::Close() {
    if (m_fd < 0) return !Failed();
    // Devices and pipes take no fsync; only a regular file must reach the disk.
    struct stat st {};
    errno = 0;
    if (!Failed() && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(m_fd) != 0)
        Fail("cannot flush");
    errno = 0;
    if (::close(m_fd) != 0) Fail("cannot close");
    m_fd = -1;
    errno = 0;
    if (!Failed() && !m_temp.empty() && ::rename(m_temp.c_str(), m_path.c_str()) != 0) Fail("cannot write");
    if (!Failed()) m_temp.clear();
    Discard();
    return !Failed();
}

bool OutputFile::WriteWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    OutputFile out;
    const bool ok = out.Open(path) && out.Write(bytes) && out.Close();
    if (!ok && error) *error = out.Error();
    return ok;
}

}  // namespace engine
