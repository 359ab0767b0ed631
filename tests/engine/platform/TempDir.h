/*
 * Gives each test a folder of its own, with helpers to write, read and count files. The folder
 * lives as long as its TempDir, so that object must outlast whatever uses paths inside it. The
 * helpers take plain paths and do not depend on the class.
 */
#pragma once
// A fresh folder under the system's temp folder, removed with everything in it at the end.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace engine::test {

class TempDir {
public:
    TempDir() {
        // The process id separates test processes running side by side, and the counter separates
        // several folders within one process.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "inkguard-platform-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++) + "-" + (info ? info->name() : "x");
        // Parameterized test names contain slashes, which would otherwise become nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        m_path = std::filesystem::temp_directory_path() / name;
        // A process id can come round again, so remains of an earlier run are cleared first.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        // The overload taking an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& rel) const { return m_path / rel; }

private:
    std::filesystem::path m_path;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes exact, including CRLF.
    std::ofstream out(file, std::ios::binary);
    out << text;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names in `dir` that start with `prefix`.
inline int CountEntries(const std::filesystem::path& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace engine::test
