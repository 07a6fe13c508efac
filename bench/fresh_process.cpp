/*
 * Runs a program in a new process with its standard output on a pipe, reads everything it prints,
 * and turns its name=value words into measures. report prints measures in that same form, so a
 * child program built on these functions answers its parent through run_fresh. beside_this_program
 * finds sibling executables through /proc/self/exe, which Linux provides. peak_mib reads this
 * process's own peak resident size.
 */
#include "fresh_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

extern char** environ;

std::string beside_this_program(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// posix_spawn, unlike posix_spawnp, does no PATH search, so the first word of the command must be
// a path.
std::map<std::string, double> run_fresh(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // After the dup2, the child closes both original pipe ends, leaving its standard output as the
    // pipe's only end it holds.
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading, or read would never see end-of-file.
    close(out[1]);
    std::string text;
    char buffer[512];
    // Reads until end-of-file (0) or an error (-1). When the spawn failed, no writer is left, so
    // this ends at once.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(out[0]);
    if (failed != 0) throw std::runtime_error("cannot start " + command[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(command[0] + " failed");
    std::map<std::string, double> measures;
    std::istringstream words(text);
    // Words without '=' are skipped, a repeated name keeps its last value, and a non-numeric value
    // makes stod throw; "peak_mib=12.500" becomes peak_mib → 12.5.
    for (std::string word; words >> word;) {
        const auto equals = word.find('=');
        if (equals != std::string::npos) measures[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
    }
    return measures;
}

void report(const std::map<std::string, double>& measures) {
    for (const auto& [name, value] : measures) std::printf("%s=%.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is in kilobytes, so 51200 gives 50 MiB.
    return double(usage.ru_maxrss) / 1024.0;
}
