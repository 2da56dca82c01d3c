// Helpers of the format-402 dictionary tests: creating, opening and damaging ten-file dictionary
// directories inside a per-test temporary directory. The word-level helpers are shared with the
// version-4 tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_policy.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_test_support.h"

namespace vocabrix::testing_support {

using V402Policy = backward::v402::Ver4PatriciaTriePolicy;
using V402Buffers = backward::v402::Ver4DictBuffers;
using V402Constants = backward::v402::Ver4DictConstants;

// An empty format-402 dictionary directory "<dir>/<name>".
inline std::string createDict402(const TempDir &tempDir, const std::string &name = "dict",
                                 const Attributes &attributes = {}) {
    return createDict(tempDir, name, 402, attributes);
}

// The ten file names of the dictionary directory, header first.
inline std::vector<std::string> dictFileNames(const std::string &name = "dict") {
    std::vector<std::string> names;
    for (const char *extension : V402Constants::FILE_EXTENSIONS) {
        names.push_back(name + extension);
    }
    return names;
}

// Opens a format-402 directory the way the factory does, without going through it.
inline std::unique_ptr<V402Policy> openDict402(const std::string &dictDir, const bool isUpdatable = true) {
    return openPolicy<V402Policy, V402Buffers>(dictDir, isUpdatable);
}

// A flushed dictionary with words, n-grams and shortcuts in every file.
inline std::string createFilledDict402(const TempDir &tempDir, const std::string &name = "dict") {
    return createFilledDict<V402Policy, V402Buffers>(tempDir, 402, name);
}

}  // namespace vocabrix::testing_support
