// Runs one test of this test program in a child process, its standard output read through a pipe:
// for what a test cannot do to itself (a kill, a low descriptor limit).
#pragma once

#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct SpawnedTest {
    pid_t pid = 0;
    FILE* output = nullptr;  // null when the child did not start
};

// The test `name` ("Suite.Test") with the environment's variables and `extraEnv` ("KEY=value").
inline SpawnedTest SpawnSelf(const std::string& name, const std::vector<std::string>& extraEnv) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + name;
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> envText = extraEnv;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    SpawnedTest spawned;
    const int rc = posix_spawn(&spawned.pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return {};
    }
    spawned.output = ::fdopen(out[0], "r");
    return spawned;
}

}  // namespace testsupport
