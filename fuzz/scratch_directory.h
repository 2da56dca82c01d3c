// The scratch directory of a fuzz target's process, for the files its inputs are written to: made at the
// first call, under /dev/shm when that is a writable directory (so that the many files a run writes, maps
// and flushes never reach a disk), else under the system's temporary directory; emptied by `emptyScratch`,
// and removed at a normal exit. libFuzzer's time limit ends the process without running the exit handlers:
// ./nuvaro points TMPDIR at a directory of its own, which it removes after the run, and the directory is
// then made there.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline const std::filesystem::path &scratchDirectory() {
    static const std::filesystem::path path = [] {
        const char *chosen = std::getenv("TMPDIR");
        const std::filesystem::path base = (chosen && *chosen) || access("/dev/shm", W_OK) != 0
                                                   ? std::filesystem::temp_directory_path()
                                                   : std::filesystem::path("/dev/shm");
        std::string pattern = (base / "nuvaro-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            abort();
        }
        static const std::string removed = pattern;
        atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return path;
}

// Removes everything an earlier input left in the scratch directory.
inline void emptyScratch() {
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(scratchDirectory(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace fuzz
