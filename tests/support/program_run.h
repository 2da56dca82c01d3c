// Runs one of the project's programs as a user would, for the tests of the commands: its arguments as they
// are (no shell, so a text with quotes, blanks or a leading dash reaches it whole), the settings directory
// NUVARO_CONFIG_DIR set when one is given, and its standard output and error kept in files of a temporary
// directory, or its standard output sent to a file the test names (/dev/full, say) and not read back. The
// program holds no other descriptor of those files.
//
// The test binaries run threads (the keyboard's queues): between fork and exec the child may only make
// calls that are safe after a fork in such a process, so its arguments and environment are built before.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace nuvaro_test {

struct ProgramRun {
    // The exit status; -1 when the program did not exit by itself.
    int status = -1;
    // The most memory the program (and the programs it waited for) held at once, in kilobytes.
    long peakKilobytes = 0;
    std::string out;
    std::string err;
};

inline ProgramRun runProgram(const std::string &program, const std::vector<std::string> &arguments,
                             const std::string &configDirectory = "",
                             const std::string &standardOutput = "") {
    TempDir dir;
    const std::string out = standardOutput.empty() ? dir.file("out") : standardOutput;
    const std::string err = dir.file("err");
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // This process's environment, with the settings directory in place of any other.
    const std::string configName = "NUVARO_CONFIG_DIR=";
    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        if (configDirectory.empty() || std::string(*variable).rfind(configName, 0) != 0) {
            variables.push_back(*variable);
        }
    }
    if (!configDirectory.empty()) {
        variables.push_back(configName + configDirectory);
    }
    std::vector<char *> envp;
    for (std::string &variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || dup2(outFile, 1) < 0 || dup2(errFile, 2) < 0) {
            _exit(126);
        }
        // Each file stays open as standard output or error alone (a file opened as descriptor 1 or 2, when
        // that one was closed, is already in place).
        for (const int file : {outFile, errFile}) {
            if (file > 2) {
                close(file);
            }
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ProgramRun run;
    int raw = 0;
    rusage usage{};
    if (child > 0) {
        // A signal to this process ends the wait, not the program.
        pid_t waited = -1;
        do {
            waited = wait4(child, &raw, 0, &usage);
        } while (waited < 0 && errno == EINTR);
        if (waited == child && WIFEXITED(raw)) {
            run.status = WEXITSTATUS(raw);
            run.peakKilobytes = usage.ru_maxrss;
        }
    }
    run.out = standardOutput.empty() ? readFile(out) : "";
    run.err = readFile(err);
    return run;
}

}  // namespace nuvaro_test
