#pragma once
// Holds "<file>.lock" the way another process writing the file would (a separate open file
// description, so this process's own lock attempts wait on it), optionally letting go later.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace engine::test {

class HeldLock {
public:
    explicit HeldLock(const std::filesystem::path& file) {
        std::filesystem::path lock = file;
        lock += ".lock";
        m_fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0;
    }
    ~HeldLock() {
        if (m_releaser.joinable()) m_releaser.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return m_held; }
    // Lets go after `delay`, from another thread, while the caller waits for the lock.
    void ReleaseAfter(std::chrono::milliseconds delay) {
        m_releaser = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            ::flock(m_fd, LOCK_UN);
        });
    }

private:
    int m_fd = -1;
    bool m_held = false;
    std::thread m_releaser;
};

}  // namespace engine::test
