// The dictc command line, callable in-process so that tests drive exactly what the program runs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vocabrix::dictc {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_INPUT_ERROR = 1;  // bad input file or header value, or a file that failed
inline constexpr int EXIT_USAGE_ERROR = 2;  // bad command line

// Runs dictc with `args` (without the program name). Help goes to `out`, every message to `err`.
// The output file is written only when everything compiled, and then atomically.
int runDictc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// The text `dictc --help` prints.
const char *dictcUsage();

}  // namespace vocabrix::dictc
