// Helpers shared by the storage tests: a fresh temporary directory per test and small file helpers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "tests/support/temp_dir.h"

namespace vocabrix::testing_support {

using TempDir = nuvaro_test::TempDir;

inline void writeFile(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes a buffer holds, from its start to its tail.
inline std::vector<uint8_t> bytesOf(const BufferWithExtendableBuffer &buffer) {
    std::vector<uint8_t> bytes;
    for (int pos = 0; pos < buffer.getTailPosition(); ++pos) {
        bytes.push_back(static_cast<uint8_t>(buffer.readUint(1, pos)));
    }
    return bytes;
}

inline std::vector<uint8_t> readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vocabrix::testing_support
