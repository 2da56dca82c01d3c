#pragma once

// Plain-text logging on standard output, for the fixed lines the keyboard prints. No levels, no prefixes;
// nothing depends on it. Each call writes its text whole (lines from different threads do not mix) and
// flushes.

#include <string_view>

namespace ns {

// Writes `text` exactly as given.
void logWrite(std::string_view text);
// Writes `text` followed by a line feed.
void logLine(std::string_view text);

}  // namespace ns
