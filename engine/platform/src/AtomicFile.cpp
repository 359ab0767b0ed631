#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

std::string ErrnoText(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename is durable only once the folder's entry is on the disk too.
void SyncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents, std::string* error,
                       const BeforeRename& beforeRename) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };

    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create folder " + dir.string() + ": " + ec.message());

    std::string pattern = file.string() + std::string(kTempMarker) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(ErrnoText("cannot create a temporary file beside", file));
    std::filesystem::path temp(name.data());

    auto discard = [&](std::string why) {
        ::unlink(temp.c_str());
        return fail(std::move(why));
    };
    if (!WriteAll(fd, contents)) {
        std::string why = ErrnoText("cannot write", temp);
        ::close(fd);
        return discard(why);
    }
    if (::fsync(fd) != 0) {
        std::string why = ErrnoText("cannot flush", temp);
        ::close(fd);
        return discard(why);
    }
    if (::close(fd) != 0) return discard(ErrnoText("cannot close", temp));

    if (beforeRename && !beforeRename(temp)) {
        return fail("the write was abandoned before " + temp.string() + " replaced " + file.string());
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        return discard(ErrnoText("cannot rename the temporary file over", file));
    }
    SyncFolder(dir);
    PersistStorage();
    return true;
}

void AtomicFile::RemoveStaleTemps(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const std::string prefix = file.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code removeEc;
            std::filesystem::remove(it->path(), removeEc);
        }
    }
}

std::optional<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& file,
                                                           std::string* error) {
    for (int n = 1; n < 100000; ++n) {
        std::filesystem::path aside = file;
        aside += std::string(kDamagedMarker) + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        // link + unlink never replaces an existing file, unlike rename.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // Some file systems have no hard links; the existence check above must do.
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        if (error) *error = ErrnoText("cannot move aside", file);
        return std::nullopt;
    }
    if (error) *error = "no free name to move " + file.string() + " aside";
    return std::nullopt;
}

}  // namespace engine
