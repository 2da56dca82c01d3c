#pragma once

// Standard output for an answer alone. The keyboard writes fixed lines on the process's standard output
// ("viewDidAppear called", through ns::logLine) and the word engine through its line sink ("isGestureBool:
// 0", vocabrix::OutputLineSink); a command or a benchmark that prints its answer on standard output would
// have them mixed in. While a StandardOutputAside is set, the real standard output is kept aside for the
// answer, the process's standard output goes to /dev/null and the engine's sink discards: the keyboard's
// lines are dropped. finish() (or the end of the object) puts both back, so that what the process writes
// afterwards reaches the real standard output again: whatever may still log (a keyboard, a host) goes first.
//
// One at a time in a process, set and finished on one thread while no other thread writes on standard
// output: descriptor 1 changes under it.

#include <cstdio>
#include <functional>

#include "libDict/utils/output_line_sink.h"

namespace nuvaro_typist {

class StandardOutputAside {
  public:
    // Sets standard output aside. When a descriptor cannot be made, nothing is changed, every descriptor
    // opened on the way is closed again, and answer() is null.
    StandardOutputAside();
    ~StandardOutputAside();
    StandardOutputAside(const StandardOutputAside &) = delete;
    StandardOutputAside &operator=(const StandardOutputAside &) = delete;

    // The real standard output, for the answer; null when it could not be set aside.
    FILE *answer() const { return answer_; }

    // How finish() ended.
    enum class Finish {
        Done,           // the whole answer written, standard output and the engine's sink back
        Unwritten,      // some of the answer could not be written (a full disk)
        NotPutBack,     // the answer written, but standard output still goes nowhere: what follows is lost
        NeverSetAside,  // standard output was not set aside, or finish() ran before
    };

    // Writes out what the answer still holds and puts standard output and the engine's sink back.
    Finish finish();

  private:
    FILE *answer_ = nullptr;
    vocabrix::OutputLineSink *sink_ = nullptr;
};

// A command's answer alone: runs `answer` with standard output set aside, handing it the real one, and
// returns its exit status. When standard output cannot be set aside, some of the answer cannot be written (a
// full disk) or standard output cannot be put back, it says so on standard error after "`program`: " and
// returns 1 in place of a status 0.
int answerAlone(const char *program, const std::function<int(FILE *out)> &answer);

}  // namespace nuvaro_typist
