// File access of the compiler: whole input files in, one output file replaced atomically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vocabrix::dictc {

// Reads the whole file into *out. On failure false with a message naming the file in *error.
bool readWholeFile(const std::string &path, std::string *out, std::string *error);

// Writes `bytes` to a new temporary file in the directory of `path`, flushes it to disk and renames it
// onto `path`, so readers of `path` see either the old file or the complete new one. On any failure
// the temporary file is removed, `path` is left as it was, and false comes back with a message.
// The new file gets the mode 0644: a compiled dictionary is a resource that anyone may read.
bool writeFileAtomically(const std::string &path, const std::vector<std::uint8_t> &bytes, std::string *error);

// "<what> <path>: <the text of errno>", the form of every file error the compiler reports.
std::string describeErrno(const std::string &what, const std::string &path);

}  // namespace vocabrix::dictc
