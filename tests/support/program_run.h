// Runs one of the project's programs as a user would, for the tests of the commands: its arguments as they
// are (no shell, so a text with quotes, blanks or a leading dash reaches it whole), the settings directory
// NUVARO_CONFIG_DIR set when one is given, and its standard output and error kept in files of a temporary
// directory.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace nuvaro_test {

struct ProgramRun {
    // The exit status; -1 when the program did not exit by itself.
    int status = -1;
    std::string out;
    std::string err;
};

inline ProgramRun runProgram(const std::string &program, const std::vector<std::string> &arguments,
                             const std::string &configDirectory = "") {
    TempDir dir;
    const std::string out = dir.file("out");
    const std::string err = dir.file("err");
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || dup2(outFile, 1) < 0 || dup2(errFile, 2) < 0) {
            _exit(126);
        }
        if (!configDirectory.empty()) {
            setenv("NUVARO_CONFIG_DIR", configDirectory.c_str(), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProgramRun run;
    int raw = 0;
    if (child > 0 && waitpid(child, &raw, 0) == child && WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    }
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

}  // namespace nuvaro_test
