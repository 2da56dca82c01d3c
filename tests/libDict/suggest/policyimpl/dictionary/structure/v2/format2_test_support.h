// Hand-built format-2 dictionaries for tests and fuzzing: a byte builder for the trie area, and an
// opened dictionary whose mapping is followed by an inaccessible page, so that any read past the
// end of the file faults instead of silently reading whatever lies behind the mapping.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_utils.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dictionary/binary_dictionary_shortcut_iterator.h"
#include "libDict/suggest/core/dictionary/ngram_listener.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix {
namespace format2_test {

// Appends the fields of a trie area (doc/format2.md). Offsets that point forward are written as
// placeholders and patched once the target is known.
class TrieBytes {
  public:
    int pos() const { return static_cast<int>(mBytes.size()); }
    const std::vector<uint8_t> &bytes() const { return mBytes; }

    TrieBytes &u8(const int value) {
        mBytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    TrieBytes &uint(const uint32_t value, const int width) {
        for (int i = width - 1; i >= 0; --i) {
            u8(static_cast<int>((value >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    TrieBytes &codePoint(const int codePoint) {
        if (codePoint >= 0x20 && codePoint <= 0xFF) {
            return u8(codePoint);
        }
        return uint(static_cast<uint32_t>(codePoint), 3);
    }
    TrieBytes &string(const std::vector<int> &codePoints) {
        for (const int c : codePoints) {
            codePoint(c);
        }
        return u8(0x1F);
    }
    TrieBytes &padding(const int count, const int value = 0) {
        mBytes.insert(mBytes.end(), static_cast<size_t>(count), static_cast<uint8_t>(value));
        return *this;
    }
    // Reserves an offset field of `width` bytes and returns its position.
    int placeholder(const int width) {
        const int fieldPos = pos();
        padding(width);
        return fieldPos;
    }
    // Children offset: measured from the field's own first byte.
    void patchChildren(const int fieldPos, const int width, const int arrayPos) {
        patch(fieldPos, width, static_cast<uint32_t>(arrayPos - fieldPos));
    }
    // Bigram entry whose flags byte is at flagsPos: sets the sign bit and writes the offset.
    void patchBigram(const int flagsPos, const int width, const int targetPos) {
        const int fieldPos = flagsPos + 1;
        const int offset = targetPos - fieldPos;
        if (offset < 0) {
            mBytes[static_cast<size_t>(flagsPos)] |= 0x40;
        }
        patch(fieldPos, width, static_cast<uint32_t>(offset < 0 ? -offset : offset));
    }
    void patch(const int fieldPos, const int width, const uint32_t value) {
        for (int i = 0; i < width; ++i) {
            mBytes[static_cast<size_t>(fieldPos + i)] =
                    static_cast<uint8_t>((value >> (8 * (width - 1 - i))) & 0xFF);
        }
    }

  private:
    std::vector<uint8_t> mBytes;
};

// A whole file: a header (magic, version 2, flags 0, size, then filler) followed by the trie area.
// With pageAligned the header is stretched so that the file ends on a page boundary.
inline std::vector<uint8_t> makeFormat2File(const std::vector<uint8_t> &trie, const bool pageAligned) {
    constexpr int MIN_HEADER_SIZE = 12;
    int headerSize = MIN_HEADER_SIZE;
    if (pageAligned) {
        const long pageSize = sysconf(_SC_PAGESIZE);
        const long total = MIN_HEADER_SIZE + static_cast<long>(trie.size());
        headerSize += static_cast<int>((pageSize - total % pageSize) % pageSize);
    }
    std::vector<uint8_t> file = {0x9B, 0xC1, 0x3A, 0xFE, 0x00, 0x02, 0x00, 0x00};
    for (int i = 3; i >= 0; --i) {
        file.push_back(static_cast<uint8_t>((headerSize >> (8 * i)) & 0xFF));
    }
    // Filler attributes: empty strings, which the header reader skips.
    file.resize(static_cast<size_t>(headerSize), 0x1F);
    file.insert(file.end(), trie.begin(), trie.end());
    return file;
}

inline bool writeFile(const std::string &path, const std::vector<uint8_t> &bytes) {
    FILE *const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A format-2 dictionary opened from a file through the engine's own mapping. When the file ends on
// a page boundary, an inaccessible page is placed right behind the mapping where the address space
// allows it.
class OpenedDictionary {
  public:
    // `bytes` is the whole file; it is written to `path` first. policy() is null when the file
    // cannot be written or mapped.
    OpenedDictionary(const std::string &path, const std::vector<uint8_t> &bytes) {
        if (!writeFile(path, bytes)) {
            return;
        }
        // Mappings are placed top-down, so a hole of exactly the file's size right below an
        // inaccessible page is where the file's own mapping most likely lands.
        const size_t pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const bool pageAligned = !bytes.empty() && bytes.size() % pageSize == 0;
        uint8_t *guard = nullptr;
        if (pageAligned) {
            void *const region =
                    mmap(nullptr, bytes.size() + pageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (region != MAP_FAILED) {
                guard = static_cast<uint8_t *>(region) + bytes.size();
                munmap(region, bytes.size());
            }
        }
        std::unique_ptr<const MmappedBuffer> buffer =
                MmappedBuffer::openBuffer(path.c_str(), false /* isUpdatable */);
        if (guard != nullptr) {
            const ReadOnlyByteArrayView view =
                    buffer ? buffer->getReadOnlyByteArrayView() : ReadOnlyByteArrayView();
            if (view.data() != nullptr && view.data() + view.size() == guard) {
                mGuard = guard;
                mGuardSize = pageSize;
            } else {
                munmap(guard, pageSize);
            }
        }
        if (!buffer) {
            return;
        }
        mPolicy = std::make_unique<PatriciaTriePolicy>(std::move(buffer));
    }
    ~OpenedDictionary() {
        mPolicy.reset();
        if (mGuard != nullptr) {
            munmap(mGuard, mGuardSize);
        }
    }
    OpenedDictionary(const OpenedDictionary &) = delete;
    OpenedDictionary &operator=(const OpenedDictionary &) = delete;

    PatriciaTriePolicy *policy() const { return mPolicy.get(); }
    bool isGuarded() const { return mGuard != nullptr; }

  private:
    std::unique_ptr<PatriciaTriePolicy> mPolicy;
    void *mGuard = nullptr;
    size_t mGuardSize = 0;
};

class CountingNgramListener : public NgramListener {
  public:
    void onVisitEntry(const int, const int) override { ++mCount; }
    int count() const { return mCount; }

  private:
    int mCount = 0;
};

// Runs every reading operation of the structure over whatever the file holds: enumeration, and for
// the words found lookups, rebuilding, probabilities, n-grams, shortcuts and properties; child
// expansion from the root; rebuilding from arbitrary positions; lookups of `extraWords`. Bounded
// however the bytes look. Returns the words that the enumeration handed out.
inline std::vector<std::vector<int>> exerciseDictionary(PatriciaTriePolicy *const policy,
                                                        const std::vector<std::vector<int>> &extraWords) {
    constexpr int MAX_WORDS = 200;
    constexpr int MAX_EXPANSIONS = 300;
    constexpr int MAX_REBUILD_POSITIONS = 256;
    std::vector<std::vector<int>> words;
    int codePoints[WORD_CODE_POINT_LIMIT];
    int count = 0;
    int token = 0;
    do {
        token = policy->getNextWordAndNextToken(token, codePoints, &count);
        if (count < 0 || count > WORD_CODE_POINT_LIMIT) {
            std::abort();
        }
        if (static_cast<int>(words.size()) < MAX_WORDS) {
            words.emplace_back(codePoints, codePoints + count);
        }
    } while (token != 0);

    std::vector<std::vector<int>> lookups = words;
    lookups.insert(lookups.end(), extraWords.begin(), extraWords.end());
    int previousPos = NO_DICT_POSITION;
    for (const std::vector<int> &word : lookups) {
        const int length = static_cast<int>(word.size());
        const int pos = policy->getTerminalPtNodePositionOfWord(word.data(), length, false);
        policy->getTerminalPtNodePositionOfWord(word.data(), length, true);
        int probability = NO_PROBABILITY_VALUE;
        const int rebuilt = policy->getCodePointsAndProbabilityAndReturnCodePointCount(
                pos, WORD_CODE_POINT_LIMIT, codePoints, &probability);
        if (rebuilt < 0 || rebuilt > WORD_CODE_POINT_LIMIT) {
            std::abort();
        }
        policy->getProbabilityOfPtNode(nullptr, pos);
        policy->getProbabilityOfPtNode(&previousPos, pos);
        CountingNgramListener listener;
        policy->iterateNgramEntries(&pos, &listener);
        BinaryDictionaryShortcutIterator shortcuts(policy->getShortcutsStructurePolicy(),
                                                   policy->getShortcutPositionOfPtNode(pos));
        for (int i = 0; i < MAX_WORDS && shortcuts.hasNextShortcutTarget(); ++i) {
            int target[WORD_CODE_POINT_LIMIT];
            int targetLength = 0;
            bool isWhitelist = false;
            shortcuts.nextShortcutTarget(WORD_CODE_POINT_LIMIT, (i % 2) ? target : nullptr, &targetLength,
                                         &isWhitelist);
        }
        policy->getWordProperty(word.data(), length);
        previousPos = pos;
    }

    DicNode root;
    root.initAsRoot(policy->getRootPosition(), nullptr);
    std::vector<DicNode> queue = {root};
    for (size_t i = 0; i < queue.size() && static_cast<int>(i) < MAX_EXPANSIONS; ++i) {
        DicNodeVector children;
        DicNodeUtils::getAllChildDicNodes(&queue[i], policy, &children);
        const int childCount = children.getSizeAndLock();
        for (int j = 0; j < childCount && static_cast<int>(queue.size()) < MAX_EXPANSIONS; ++j) {
            queue.push_back(*children[j]);
        }
    }

    for (int pos = -1; pos < MAX_REBUILD_POSITIONS; ++pos) {
        int probability = NO_PROBABILITY_VALUE;
        policy->getCodePointsAndProbabilityAndReturnCodePointCount(pos, WORD_CODE_POINT_LIMIT, codePoints,
                                                                   &probability);
    }
    char property[4];
    policy->getProperty("q", 1, property, sizeof(property));
    return words;
}

}  // namespace format2_test
}  // namespace vocabrix
