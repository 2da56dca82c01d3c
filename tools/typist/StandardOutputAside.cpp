#include "tools/typist/StandardOutputAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace nuvaro_typist {

StandardOutputAside::StandardOutputAside() {
    // What the process wrote before still goes where it was meant to.
    std::fflush(stdout);
    const int kept = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) {
        return;
    }
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        close(kept);
        return;
    }
    // The stream is made before standard output moves, so that a failure leaves it where it was.
    FILE *const answer = fdopen(kept, "w");
    if (!answer) {
        close(nowhere);
        close(kept);
        return;
    }
    const bool moved = dup2(nowhere, STDOUT_FILENO) >= 0;
    close(nowhere);
    if (!moved) {
        std::fclose(answer);
        return;
    }
    answer_ = answer;
    sink_ = vocabrix::OutputLineSink::install(&vocabrix::OutputLineSink::discarding());
}

StandardOutputAside::~StandardOutputAside() {
    finish();
}

StandardOutputAside::Finish StandardOutputAside::finish() {
    if (!answer_) {
        return Finish::NeverSetAside;
    }
    vocabrix::OutputLineSink::install(sink_);
    // The keyboard's last lines still go nowhere.
    std::fflush(stdout);
    // A write that failed on the way leaves its mark on the stream even when the last flush succeeds.
    const bool written = std::fflush(answer_) == 0 && !std::ferror(answer_);
    int putBack = -1;
    do {
        putBack = dup2(fileno(answer_), STDOUT_FILENO);
    } while (putBack < 0 && errno == EINTR);
    const bool closed = std::fclose(answer_) == 0;
    answer_ = nullptr;
    if (!written || !closed) {
        return Finish::Unwritten;
    }
    return putBack < 0 ? Finish::NotPutBack : Finish::Done;
}

int answerAlone(const char *program, const std::function<int(FILE *out)> &answer) {
    StandardOutputAside aside;
    if (!aside.answer()) {
        std::fprintf(stderr, "%s: cannot set standard output aside\n", program);
        return 1;
    }
    const int status = answer(aside.answer());
    switch (aside.finish()) {
        case StandardOutputAside::Finish::Done:
            return status;
        case StandardOutputAside::Finish::NotPutBack:
            std::fprintf(stderr, "%s: cannot put standard output back after the answer\n", program);
            break;
        case StandardOutputAside::Finish::Unwritten:
        case StandardOutputAside::Finish::NeverSetAside:
            std::fprintf(stderr, "%s: cannot write the answer to standard output\n", program);
            break;
    }
    return status == 0 ? 1 : status;
}

}  // namespace nuvaro_typist
