#pragma once

// Runs a program as its own process, as a user's shell does, for the benchmarks that time whole
// commands against the plain tools that read the same bytes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace tessel::bench {

// Runs `work` in a forked child and waits for it; false when it failed. A command spawned later
// reports as its peak memory at least this program's own peak (until it execs, the spawned
// child shares this program's memory), so large inputs are built in a child that takes that
// peak away with it.
template <typename Work>
bool RunInChildProcess(Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        bool done = false;
        try {
            done = work();
        } catch (...) {
        }
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

struct ProcessEnd {
    int status = -1;           // the exit status, or -1 when it did not exit by itself
    double peakMebibytes = 0;  // the most memory it held at once (its peak resident size)
};

// Runs `arguments` (no shell, the program found on PATH) with its output thrown away.
inline ProcessEnd RunProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProcessEnd end;
    if (spawned != 0) {
        return end;
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) == child) {
        end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        end.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    }
    return end;
}

}  // namespace tessel::bench
