/*
 * Keeps up to a limit of child processes going and collects their exit statuses. RunChildren finds
 * the executable once, fills the free places through Start, then blocks until a child ends and
 * fills the place again. With 5 runs and a limit of 2, runs 0 and 1 start together and run 2
 * starts when either ends. The map from pid to index puts each status in its run's slot, whatever
 * the order of finishing.
 */
#include "host/ChildRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace host {
namespace {

std::filesystem::path SelfExecutable() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("cannot find this executable to start its runs: " + error.message());
    return self;
}

// Starts one run; its pid, or -1.
pid_t Start(const std::filesystem::path& exe, const ChildRun& run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A run that reads stdin gets end of file at once instead of sharing the parent's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, run.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> args;
    args.push_back(exe.string());
    args.insert(args.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must be complete first: growing it
    // later could move them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

}  // namespace

int DefaultParallelRuns() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 2 : static_cast<int>(cores);
}

std::vector<int> RunChildren(const std::vector<ChildRun>& runs, int parallel,
                             const std::function<void(size_t done)>& onDone) {
    const std::filesystem::path exe = SelfExecutable();
    std::vector<int> status(runs.size(), -1);
    std::map<pid_t, size_t> running;
    size_t next = 0;
    size_t done = 0;
    // A limit of 0 or less becomes 1, otherwise no run would ever start.
    const size_t limit = static_cast<size_t>(std::max(1, parallel));
    while (done < runs.size()) {
        while (next < runs.size() && running.size() < limit) {
            const pid_t pid = Start(exe, runs[next]);
            if (pid < 0) {
                ++done;  // its status stays -1
                if (onDone) onDone(done);
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // Reached when all the remaining runs failed to start; they are counted already, so the
        // outer loop ends.
        if (running.empty()) continue;
        int raw = 0;
        const pid_t pid = waitpid(-1, &raw, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;  // nothing left to wait for
        }
        auto it = running.find(pid);
        if (it == running.end()) continue;  // not one of ours
        status[it->second] = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // The system may give this pid to a later run, so the old entry must go first.
        running.erase(it);
        ++done;
        if (onDone) onDone(done);
    }
    return status;
}

}  // namespace host
