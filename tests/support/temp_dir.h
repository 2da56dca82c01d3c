// The one temporary-directory helper of the tests, benchmarks and fuzz targets: a fresh directory of
// its own under the system's temporary directory ($TMPDIR, else /tmp), removed with everything in it
// when the object goes, so that no test writes into the working directory or shares files with
// another.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace nuvaro_test {

class TempDir {
  public:
    // The directory's name starts with the prefix, so that a leftover one tells whose it was. Throws
    // std::runtime_error when no directory can be made: nothing a test checks would mean anything.
    explicit TempDir(const std::string &prefix = "nuvaro-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory " + pattern);
        }
        mPath = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return mPath; }
    // The path of `name` inside the directory; nothing is made.
    std::string file(const std::string &name) const { return (mPath / name).string(); }
    // Writes the bytes as the file `name`, replacing any, and returns its path.
    std::string write(const std::string &name, const std::string &contents) const {
        const std::string path = file(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
        return path;
    }
    // The names of what the directory holds, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(mPath)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path mPath;
};

inline void writeFile(const std::filesystem::path &file, const std::string &contents) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

inline std::string readFile(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace nuvaro_test
