// The two formats that instantiate the shared version-4 templates, for typed tests: each names its
// classes, its format number and what sets it apart, and knows how to pad its trie file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_node_reader.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/backward/v402/v402_test_support.h"

namespace vocabrix::testing_support {

// Tests written as TYPED_TEST reach these aliases and constants through TypeParam, so Version4 and
// Format402 have to declare the same names; an alias missing from one stops the shared tests from
// compiling for that format.
struct Version4 {
    using Policy = Ver4PatriciaTriePolicy;
    using Buffers = Ver4DictBuffers;
    using BigramContent = BigramDictContent;
    using BigramListPolicy = Ver4BigramListPolicy;
    using TerminalTable = TerminalPositionLookupTable;
    using NodeReader = Ver4PatriciaTrieNodeReader;
    using ProbabilityContent = LanguageModelDictContent;
    static constexpr int VERSION = 403;
    // The model test branches on this: where it is false, a removal must be refused and leave the
    // dictionary as it was.
    static constexpr bool CAN_REMOVE_WORDS = true;

    // Grows the trie, in the file, to `size` bytes by padding it behind the nodes.
    static void padTrieFile(const std::string &dictDir, const size_t size) {
        const std::string bodyPath = dictDir + "/dict.body";
        Bytes body = readFile(bodyPath);
        // The first four bytes of dict.body hold the trie's size, high byte first: 0, 0, 1, 2
        // gives 258.
        const size_t trieSize = (static_cast<size_t>(body[0]) << 24) | (static_cast<size_t>(body[1]) << 16) |
                                (static_cast<size_t>(body[2]) << 8) | body[3];
        // Both sizes are unsigned, so a trie already larger than the target would make the
        // subtraction below wrap to a huge count; the assertion returns before that.
        ASSERT_LE(trieSize, size);
        // The zeros go directly behind the trie's last byte, at 4 + trieSize, so that whatever
        // follows in the same file moves back unchanged.
        body.insert(body.begin() + static_cast<long>(4 + trieSize), size - trieSize, 0);
        // Stores the new size the way it was read, with shifts of 24, 16, 8 and 0. Without this
        // the padding would not count as part of the trie.
        for (int i = 0; i < 4; ++i) {
            body[static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (24 - 8 * i));
        }
        writeFile(bodyPath, body);
    }

  private:
    using Bytes = std::vector<uint8_t>;
};

struct Format402 {
    using Policy = V402Policy;
    using Buffers = V402Buffers;
    using BigramContent = backward::v402::BigramDictContent;
    using BigramListPolicy = backward::v402::Ver4BigramListPolicy;
    using TerminalTable = backward::v402::TerminalPositionLookupTable;
    using NodeReader = backward::v402::Ver4PatriciaTrieNodeReader;
    using ProbabilityContent = backward::v402::ProbabilityDictContent;
    static constexpr int VERSION = 402;
    static constexpr bool CAN_REMOVE_WORDS = false;

    static void padTrieFile(const std::string &dictDir, const size_t size) {
        const std::string triePath = dictDir + "/dict.trie";
        std::vector<uint8_t> trie = readFile(triePath);
        ASSERT_LE(trie.size(), size);
        // The trie is a file of its own here, so its length is its size and no size field needs
        // updating. The assertion above keeps resize from cutting nodes off.
        trie.resize(size, 0);
        writeFile(triePath, trie);
    }
};

template <class Format>
std::unique_ptr<typename Format::Policy> openFormat(const std::string &dictDir,
                                                    const bool isUpdatable = true) {
    return openPolicy<typename Format::Policy, typename Format::Buffers>(dictDir, isUpdatable);
}

// The structure over the directory's buffers, which stay reachable through *outBuffers for as long as
// the structure lives.
template <class Format>
std::unique_ptr<typename Format::Policy> openFormatWithBuffers(const std::string &dictDir,
                                                               typename Format::Buffers **const outBuffers,
                                                               const bool isUpdatable = true) {
    // The raw pointer has to be taken before the move below empties the local owner. If opening
    // fails, it is null and so is the returned policy.
    auto buffers = openBuffers<typename Format::Buffers>(dictDir, isUpdatable);
    *outBuffers = buffers.get();
    return buffers ? std::make_unique<typename Format::Policy>(std::move(buffers)) : nullptr;
}

using Ver4Formats = ::testing::Types<Version4, Format402>;

// GoogleTest calls GetName with each type of the suite to build readable test names; the index it
// passes is not needed.
class Ver4FormatNames {
  public:
    template <class Format>
    static std::string GetName(int) {
        return Format::VERSION == 402 ? "Format402" : "Version4";
    }
};

}  // namespace vocabrix::testing_support
