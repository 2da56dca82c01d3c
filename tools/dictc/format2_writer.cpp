/*
 * Compiles a word list with its bigrams and shortcuts into the bytes of a binary trie dictionary.
 * Words are sorted first, and from then on a word is known by its sorted index, which the bigram
 * lists, shortcut lists and trie nodes share. The trie is built as flat vectors of arrays and
 * nodes in the order they are written. A layout stage then repeats position assignment until every
 * offset fits its width, and only after that are bytes produced. Layout and writing walk the same
 * vectors and must agree on the size of each field, because offsets are computed before anything
 * is written.
 */
#include "tools/dictc/format2_writer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

#include "libDict/defines.h"
#include "tools/dictc/code_point_text.h"

namespace vocabrix::dictc {

namespace {

// Node flags.
constexpr std::uint8_t FLAG_CHILDREN_ONE_BYTE = 0x40;
constexpr std::uint8_t FLAG_HAS_MULTIPLE_CHARS = 0x20;
constexpr std::uint8_t FLAG_IS_TERMINAL = 0x10;
constexpr std::uint8_t FLAG_HAS_SHORTCUT_TARGETS = 0x08;
constexpr std::uint8_t FLAG_HAS_BIGRAMS = 0x04;
constexpr std::uint8_t FLAG_IS_NOT_A_WORD = 0x02;
constexpr std::uint8_t FLAG_IS_BLACKLISTED = 0x01;
// List entry flags (bigram and shortcut lists share the has-next bit and the probability bits).
constexpr std::uint8_t FLAG_ATTRIBUTE_HAS_NEXT = 0x80;
// The sign has its own bit because the offset bytes hold only the magnitude.
constexpr std::uint8_t FLAG_ATTRIBUTE_OFFSET_NEGATIVE = 0x40;
// Multiplied by the width, this fills a two-bit field: 0x10, 0x20 or 0x30 for one, two or three
// bytes.
constexpr std::uint8_t FLAG_ATTRIBUTE_ADDRESS_ONE_BYTE = 0x10;

// Lies below 0x20, so codePoint() never emits it as a one-byte character.
constexpr std::uint8_t STRING_TERMINATOR = 0x1F;
constexpr int MAX_ONE_BYTE_ARRAY_COUNT = 0x7F;
// The two-byte count uses its top bit as the mark of the long form, which leaves 15 bits for the
// number.
constexpr int MAX_ARRAY_COUNT = 0x7FFF;
constexpr int MAX_OFFSET = 0xFFFFFF;
constexpr int SHORTCUT_LIST_SIZE_FIELD_SIZE = 2;
constexpr int MAX_SHORTCUT_LIST_SIZE = 0xFFFF;

// The three-byte form starts with the bits above 16, at most 0x10 for a Unicode code point, so a
// first byte below 0x20 tells it from the one-byte form. For example 0xE9 is written as E9, and
// 0x153 as 00 01 53.
int codePointSize(int codePoint) {
    return (codePoint >= 0x20 && codePoint <= 0xFF) ? 1 : 3;
}

// Must match what ByteWriter::string writes, since the layout counts with this function. Two code
// points of one byte each give 3.
int stringSize(const int *codePoints, int count) {
    int size = 1;  // terminator
    for (int i = 0; i < count; ++i) size += codePointSize(codePoints[i]);
    return size;
}

// Bytes needed for an offset: 1..3, or 0 when it does not fit in three bytes.
int offsetWidth(std::int64_t offset) {
    // Expects a value that is not negative; callers pass a forward distance or an absolute one.
    // 255 gives 1, 256 gives 2, 65536 gives 3 and 16777216 gives 0.
    if (offset <= 0xFF) return 1;
    if (offset <= 0xFFFF) return 2;
    if (offset <= MAX_OFFSET) return 3;
    return 0;
}

class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t> *out) : mOut(out) {}

    void byte(int value) { mOut->push_back(static_cast<std::uint8_t>(value)); }

    // Writes the highest byte first: 0x1234 in width 3 becomes 00 12 34. Bits above the width are
    // dropped without notice, so the width must have been chosen to fit.
    void bigEndian(std::uint32_t value, int width) {
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) byte((value >> shift) & 0xFF);
    }

    void codePoint(int value) {
        if (codePointSize(value) == 1) {
            byte(value);
        } else {
            bigEndian(static_cast<std::uint32_t>(value), 3);
        }
    }

    void string(const int *codePoints, int count) {
        for (int i = 0; i < count; ++i) codePoint(codePoints[i]);
        byte(STRING_TERMINATOR);
    }

    // Overwrites bytes that are already in the vector and never extends it, so pos + width must
    // not exceed size().
    void putBigEndianAt(std::size_t pos, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            (*mOut)[pos + i] = static_cast<std::uint8_t>(value >> ((width - 1 - i) * 8));
        }
    }

    std::size_t size() const { return mOut->size(); }

  private:
    std::vector<std::uint8_t> *mOut;
};

// The size field is written as zero and patched at the end, because the length is known only once
// the attributes are out. It counts from the magic number through the last attribute, so a header
// without attributes would record 4 + 2 + 2 + 4 = 12.
void writeHeader(const DictionarySource &source, ByteWriter *writer) {
    // Ordered by key code points, as the engine orders a header's attributes.
    const std::map<std::vector<int>, std::vector<int>> attributes = headerAttributes(source);

    const std::size_t headerStart = writer->size();
    writer->bigEndian(FORMAT2_MAGIC_NUMBER, 4);
    writer->bigEndian(FORMAT2_VERSION, 2);
    writer->bigEndian(0, 2);  // flags
    const std::size_t sizeField = writer->size();
    writer->bigEndian(0, 4);
    for (const auto &[key, value] : attributes) {
        writer->string(key.data(), static_cast<int>(key.size()));
        writer->string(value.data(), static_cast<int>(value.size()));
    }
    writer->putBigEndianAt(sizeField, static_cast<std::uint32_t>(writer->size() - headerStart), 4);
}

// Meant for a single compile() call: the stages append to mArrays and mNodes and fill mSortedIndex
// without clearing them. The source and the error object are held by reference and pointer and
// must outlive the instance.
class Format2Compiler {
  public:
    Format2Compiler(const DictionarySource &source, CompileError *error) : mSource(source), mError(error) {}

    bool compile(std::vector<std::uint8_t> *out) {
        // The order matters. Bigrams and shortcuts need the sorted indices, the trie needs
        // distinct sorted words, and the layout needs the nodes and the list sizes. The chain
        // stops at the first stage that fails, and that stage has already filled *mError.
        if (!validate() || !sortWords() || !collectBigrams() || !collectShortcuts() || !buildTrie() ||
            !layOut()) {
            return false;
        }
        ByteWriter writer(out);
        writeHeader(mSource, &writer);
        const std::size_t trieStart = writer.size();
        writeTrie(&writer);
        // All offsets come from the positions assigned in layOut(). If the written length differs
        // from mTrieSize, writeNode() and assignPositions() disagree about some field, and offsets
        // after it would point at the wrong bytes.
        if (static_cast<std::int64_t>(writer.size() - trieStart) != mTrieSize) {
            out->clear();
            return fail("", 0, "internal error: the trie size does not match its layout");
        }
        return true;
    }

  private:
    // Characters are referenced, not copied. For the sorted words "car" and "cart", the first node
    // is word 0 with range [0, 3) and terminalWord 0; its child is word 1 with range [3, 4) and
    // terminalWord 1.
    struct Node {
        int word;   // sorted index of a word whose code points hold the node's characters
        int begin;  // the characters are that word's code points [begin, end)
        int end;
        int terminalWord;  // sorted index of the word ending here, or -1
        int childArray;    // index into mArrays, or -1
    };
    struct NodeArray {
        int firstNode;
        int count;
    };
    struct Bigram {
        int targetWord;  // sorted index
        int probability;
    };
    // Multiplying after each xor makes the order of the code points count. A collision costs only
    // time, since the map still compares the full vectors.
    struct CodePointsHash {
        std::size_t operator()(const std::vector<int> &codePoints) const {
            std::size_t hash = 1469598103934665603ULL;
            for (const int c : codePoints) hash = (hash ^ static_cast<std::size_t>(c)) * 1099511628211ULL;
            return hash;
        }
    };

    bool fail(const std::string &file, int line, std::string message) {
        mError->file = file;
        mError->line = line;
        mError->message = std::move(message);
        return false;
    }

    bool validate() { return checkDictionarySource(mSource, mError); }

    const std::vector<int> &codePoints(int sortedIndex) const {
        return mSource.words[mOrder[sortedIndex]].codePoints;
    }

    const WordEntry &entry(int sortedIndex) const { return mSource.words[mOrder[sortedIndex]]; }

    // Sorted index of a listed word, or -1.
    int findWord(const std::vector<int> &word) const {
        const auto it = mSortedIndex.find(word);
        return it == mSortedIndex.end() ? -1 : it->second;
    }

    // Sorts indices and leaves the source untouched. The comparison is lexicographic, so words
    // with a common prefix are neighbours and a word comes right before its extensions: "car",
    // "cart", "cat". buildArray() depends on both.
    bool sortWords() {
        mOrder.resize(mSource.words.size());
        std::iota(mOrder.begin(), mOrder.end(), 0);
        std::stable_sort(mOrder.begin(), mOrder.end(), [this](int a, int b) {
            return mSource.words[a].codePoints < mSource.words[b].codePoints;
        });
        // Report the duplicate that comes first in the file. The stable sort keeps file order among
        // equal words, so the first of a run of equal words is the original.
        int duplicate = -1;
        int original = -1;
        std::size_t runStart = 0;
        for (std::size_t i = 1; i < mOrder.size(); ++i) {
            const WordEntry &word = mSource.words[mOrder[i]];
            if (word.codePoints != mSource.words[mOrder[i - 1]].codePoints) {
                runStart = i;
                continue;
            }
            if (duplicate < 0 || word.line < mSource.words[duplicate].line) {
                duplicate = mOrder[i];
                original = mOrder[runStart];
            }
        }
        mSortedIndex.reserve(mOrder.size());
        for (std::size_t i = 0; i < mOrder.size(); ++i) {
            mSortedIndex.emplace(mSource.words[mOrder[i]].codePoints, static_cast<int>(i));
        }
        // Later stages need distinct words. With two equal words, buildArray() would take the
        // first as terminal and then index the second one past its end.
        if (duplicate >= 0) {
            return fail(mSource.wordsFile, mSource.words[duplicate].line,
                        "the word \"" + encodeUtf8(mSource.words[duplicate].codePoints) +
                                "\" is already listed on line " +
                                std::to_string(mSource.words[original].line));
        }
        return true;
    }

    // Leaves the sorted index in *out, or -1 when it reports the word as missing.
    bool requireListedWord(const std::vector<int> &word, const std::string &file, int line, int *out) {
        *out = findWord(word);
        if (*out < 0) {
            return fail(file, line,
                        "the word \"" + encodeUtf8(word) + "\" is not in the word list " + mSource.wordsFile);
        }
        return true;
    }

    bool collectBigrams() {
        mBigrams.assign(mOrder.size(), {});
        // Only looked up, never iterated: the output does not depend on its order.
        std::unordered_map<std::uint64_t, int> firstLine;
        firstLine.reserve(mSource.bigrams.size());
        for (const BigramEntry &bigram : mSource.bigrams) {
            int word = -1;
            int next = -1;
            if (!requireListedWord(bigram.word, mSource.bigramsFile, bigram.line, &word) ||
                !requireListedWord(bigram.nextWord, mSource.bigramsFile, bigram.line, &next)) {
                return false;
            }
            // The two sorted indices are packed into one key, the first word in the high half:
            // word 2 followed by word 5 gives 0x0000000200000005. When the key exists, emplace
            // keeps the old entry, so it->second is the earlier line.
            const auto [it, inserted] =
                    firstLine.emplace((std::uint64_t{static_cast<std::uint32_t>(word)} << 32) |
                                              static_cast<std::uint32_t>(next),
                                      bigram.line);
            if (!inserted) {
                return fail(mSource.bigramsFile, bigram.line,
                            "the bigram \"" + encodeUtf8(bigram.word) + "\" \"" +
                                    encodeUtf8(bigram.nextWord) + "\" is already listed on line " +
                                    std::to_string(it->second));
            }
            // The target stays a word index because no nodes exist yet; mTerminalNode translates
            // it during layout.
            mBigrams[word].push_back({next, bigram.probability});
        }
        return true;
    }

    bool collectShortcuts() {
        mShortcuts.assign(mOrder.size(), {});
        mShortcutListSize.assign(mOrder.size(), 0);
        // The key pairs the word with the target, so two words may share a target. Only the word
        // itself has to be listed; the target is not looked up.
        std::map<std::pair<int, std::vector<int>>, int> firstLine;
        for (const ShortcutEntry &shortcut : mSource.shortcuts) {
            int word = -1;
            if (!requireListedWord(shortcut.word, mSource.shortcutsFile, shortcut.line, &word)) {
                return false;
            }
            const auto [it, inserted] =
                    firstLine.emplace(std::make_pair(word, shortcut.target), shortcut.line);
            if (!inserted) {
                return fail(mSource.shortcutsFile, shortcut.line,
                            "the shortcut \"" + encodeUtf8(shortcut.word) + "\" \"" +
                                    encodeUtf8(shortcut.target) + "\" is already listed on line " +
                                    std::to_string(it->second));
            }
            int &size = mShortcutListSize[word];
            // The size field is counted once, with the first shortcut, so that 0 keeps meaning
            // that the word has no list.
            if (size == 0) size = SHORTCUT_LIST_SIZE_FIELD_SIZE;
            // One flag byte plus the terminated target. Targets "ab" and "c" bring the size to 2 +
            // 4 = 6 and then to 6 + 3 = 9.
            size += 1 + stringSize(shortcut.target.data(), static_cast<int>(shortcut.target.size()));
            // Checked after each addition, so the message names the line that crosses the limit of
            // the two-byte size field.
            if (size > MAX_SHORTCUT_LIST_SIZE) {
                return fail(mSource.shortcutsFile, shortcut.line,
                            "the shortcuts of \"" + encodeUtf8(shortcut.word) + "\" exceed " +
                                    std::to_string(MAX_SHORTCUT_LIST_SIZE) + " bytes");
            }
            // Points into mSource.shortcuts, which must stay unchanged until the trie is written.
            mShortcuts[word].push_back(&shortcut);
        }
        return true;
    }

    bool buildTrie() {
        // Each word ends in exactly one node, so no entry is left at -1 after a successful build.
        // An empty word list would give a single array with count 0.
        mTerminalNode.assign(mOrder.size(), -1);
        return buildArray(0, static_cast<int>(mOrder.size()), 0, nullptr);
    }

    // Builds the array of the words [lo, hi) (sorted, distinct, all longer than `depth` and sharing
    // their first `depth` code points), then the subtree of each of its nodes in sibling order, so
    // that mArrays and mNodes come out in layout order.
    bool buildArray(int lo, int hi, int depth, int *outArrayIndex) {
        // Holds what a node's subtree needs until all siblings are stored. Recursing at once would
        // put descendants between siblings, but an array is described only by its first node and a
        // count.
        struct Group {
            int node;
            int childLo;
            int childHi;
            int childDepth;
        };
        std::vector<Group> groups;
        // Kept as an index, because push_back in the recursive calls may move the elements of
        // mArrays.
        const int arrayIndex = static_cast<int>(mArrays.size());
        mArrays.push_back({static_cast<int>(mNodes.size()), 0});
        for (int i = lo; i < hi;) {
            const std::vector<int> &first = codePoints(i);
            int j = i + 1;
            while (j < hi && codePoints(j)[depth] == first[depth]) ++j;
            // Sorted order: the common prefix of the group is that of its first and last words, and
            // a word that ends inside it is the group's first word.
            const std::vector<int> &last = codePoints(j - 1);
            // The group already shares the code point at `depth`, so a node holds at least one
            // character and each level of recursion moves forward.
            int end = depth + 1;
            // For "car", "cart", "cat" and "dog" at depth 0, the first group compares "car" with
            // "cat" and stops at 2: node "ca", not terminal, with children [0, 3) at depth 2.
            // "dog" is alone in its group, so its node takes the whole word.
            while (end < static_cast<int>(first.size()) && end < static_cast<int>(last.size()) &&
                   first[end] == last[end]) {
                ++end;
            }
            const bool terminal = static_cast<int>(first.size()) == end;
            const int node = static_cast<int>(mNodes.size());
            mNodes.push_back({i, depth, end, terminal ? i : -1, -1});
            if (terminal) mTerminalNode[i] = node;
            // A terminal word is left out of the child range, so every remaining word is longer
            // than `end`, as the recursive call requires.
            groups.push_back({node, terminal ? i + 1 : i, j, end});
            i = j;
        }
        mArrays[arrayIndex].count = static_cast<int>(groups.size());
        if (mArrays[arrayIndex].count > MAX_ARRAY_COUNT) {
            std::vector<int> prefix;
            if (lo < hi) prefix.assign(codePoints(lo).begin(), codePoints(lo).begin() + depth);
            // Built by appending: g++ 12 misreads the inlined concatenation of literals at -O2 (-Wrestrict).
            std::string message =
                    "more than " + std::to_string(MAX_ARRAY_COUNT) + " different characters follow ";
            if (depth == 0) {
                message += "the start of a word";
            } else {
                message += '"';
                message += encodeUtf8(prefix);
                message += '"';
            }
            return fail(mSource.wordsFile, 0, message);
        }
        // Runs after the sibling loop and reaches nodes by index, since the recursion also grows
        // mNodes.
        for (const Group &group : groups) {
            if (group.childLo < group.childHi) {
                int child = -1;
                if (!buildArray(group.childLo, group.childHi, group.childDepth, &child)) return false;
                mNodes[group.node].childArray = child;
            }
        }
        if (outArrayIndex != nullptr) *outArrayIndex = arrayIndex;
        return true;
    }

    // A single character is written without a terminator, so "r" takes 1 byte and "ca" takes 3.
    // The choice must stay the same as in writeNode().
    int charactersSize(const Node &node) const {
        const int *chars = codePoints(node.word).data() + node.begin;
        const int count = node.end - node.begin;
        return count == 1 ? codePointSize(chars[0]) : stringSize(chars, count);
    }

    // Assigns positions with the current offset widths, then widens every offset that does not fit.
    // Offsets only grow as widths grow, so starting from one byte everywhere and widening until
    // nothing changes ends with each offset in the smallest width that holds it.
    bool layOut() {
        const std::size_t nodeCount = mNodes.size();
        mNodePos.assign(nodeCount, 0);
        mChildFieldPos.assign(nodeCount, 0);
        mChildWidth.assign(nodeCount, 0);
        mHeadSize.assign(nodeCount, 0);
        mFirstBigram.assign(nodeCount, 0);
        mArrayPos.assign(mArrays.size(), 0);
        int bigramCount = 0;
        for (std::size_t n = 0; n < nodeCount; ++n) {
            const Node &node = mNodes[n];
            mChildWidth[n] = node.childArray >= 0 ? 1 : 0;
            // Running total that maps each node's bigrams into flat vectors. Terminal nodes with
            // 2, 0 and 3 bigrams start at 0, 2 and 2; a node without bigrams reads no entry.
            mFirstBigram[n] = bigramCount;
            // flags, characters and probability: everything before the children offset
            mHeadSize[n] = 1 + charactersSize(node) + (node.terminalWord >= 0 ? 1 : 0);
            if (node.terminalWord >= 0) {
                bigramCount += static_cast<int>(mBigrams[node.terminalWord].size());
            }
        }
        mBigramFieldPos.assign(bigramCount, 0);
        mBigramWidth.assign(bigramCount, 1);

        // One widening can cause others: an offset of 290 needs a second byte, which shifts what
        // follows and may push another offset from 255 to 256. Widths never shrink and stop at
        // three bytes, so the loop ends. Its last pass widens nothing, so the positions it
        // assigned belong to the final widths.
        for (bool widened = true; widened;) {
            assignPositions();
            widened = false;
            for (std::size_t n = 0; n < nodeCount; ++n) {
                const Node &node = mNodes[n];
                if (node.childArray >= 0) {
                    // Measured from the first byte of the offset field, not from the start of the
                    // node. It is positive because child arrays come after their parents.
                    const int width = offsetWidth(mArrayPos[node.childArray] - mChildFieldPos[n]);
                    if (width == 0) return tooLarge();
                    if (width > mChildWidth[n]) {
                        mChildWidth[n] = width;
                        widened = true;
                    }
                }
                if (node.terminalWord < 0) continue;
                const std::vector<Bigram> &bigrams = mBigrams[node.terminalWord];
                for (std::size_t b = 0; b < bigrams.size(); ++b) {
                    const int e = mFirstBigram[n] + static_cast<int>(b);
                    // Measured from the entry's address field to the start of the node where the
                    // target word ends. The target may lie on either side, so the width is taken
                    // from the absolute distance.
                    const std::int64_t distance =
                            std::abs(mNodePos[mTerminalNode[bigrams[b].targetWord]] - mBigramFieldPos[e]);
                    const int width = offsetWidth(distance);
                    if (width == 0) return tooLarge();
                    if (width > mBigramWidth[e]) {
                        mBigramWidth[e] = width;
                        widened = true;
                    }
                }
            }
            // Positions and sizes are 32-bit in the engine; the header comes on top of the trie.
            if (mTrieSize > INT_MAX - 65536) {
                // mTrieSize was computed before the widenings of this pass, but any widening
                // forces another pass, so the final size is checked as well.
                return fail("", 0, "the dictionary is too large: it would reach 2 GiB");
            }
        }
        return true;
    }

    // Positions count from the start of the trie, without the header. For "car", "cart", "cat" and
    // "dog" without lists, the root array is at 0, "ca" at 1 with its offset field at 5, "dog" at
    // 6, and the array under "ca" at 12. That child offset is 12 - 5 = 7, and the whole trie takes
    // 24 bytes.
    void assignPositions() {
        std::int64_t pos = 0;
        for (std::size_t a = 0; a < mArrays.size(); ++a) {
            const NodeArray &array = mArrays[a];
            mArrayPos[a] = pos;
            pos += array.count > MAX_ONE_BYTE_ARRAY_COUNT ? 2 : 1;
            for (int n = array.firstNode; n < array.firstNode + array.count; ++n) {
                const Node &node = mNodes[n];
                mNodePos[n] = pos;
                pos += mHeadSize[n];
                mChildFieldPos[n] = pos;
                pos += mChildWidth[n];
                if (node.terminalWord < 0) continue;
                pos += mShortcutListSize[node.terminalWord];
                const int bigrams = static_cast<int>(mBigrams[node.terminalWord].size());
                for (int e = mFirstBigram[n]; e < mFirstBigram[n] + bigrams; ++e) {
                    // Skips the entry's flag byte, so the recorded position is that of the address
                    // itself.
                    pos += 1;
                    mBigramFieldPos[e] = pos;
                    pos += mBigramWidth[e];
                }
            }
        }
        mTrieSize = pos;
    }

    bool tooLarge() {
        return fail("", 0, "the dictionary is too large: an offset inside it exceeds three bytes");
    }

    void writeTrie(ByteWriter *writer) const {
        for (const NodeArray &array : mArrays) {
            if (array.count > MAX_ONE_BYTE_ARRAY_COUNT) {
                // The set top bit separates this form from a one-byte count of at most 0x7F: 127
                // is written as 7F and 200 as 80 C8.
                writer->bigEndian(0x8000 | array.count, 2);
            } else {
                writer->byte(array.count);
            }
            for (int n = array.firstNode; n < array.firstNode + array.count; ++n) writeNode(n, writer);
        }
    }

    // Field order and sizes must mirror assignPositions(): flags, characters, probability,
    // children offset, shortcut list, bigram list.
    void writeNode(int n, ByteWriter *writer) const {
        const Node &node = mNodes[n];
        const int charCount = node.end - node.begin;
        const int *chars = codePoints(node.word).data() + node.begin;
        const bool terminal = node.terminalWord >= 0;
        const std::vector<Bigram> *bigrams = terminal ? &mBigrams[node.terminalWord] : nullptr;
        const std::vector<const ShortcutEntry *> *shortcuts =
                terminal ? &mShortcuts[node.terminalWord] : nullptr;

        std::uint8_t flags = 0;
        // The width goes into the top two bits: 0x40, 0x80 or 0xC0 for one, two or three bytes.
        // Both stay clear when there are no children.
        if (node.childArray >= 0) flags |= static_cast<std::uint8_t>(mChildWidth[n] * FLAG_CHILDREN_ONE_BYTE);
        if (charCount > 1) flags |= FLAG_HAS_MULTIPLE_CHARS;
        if (terminal) {
            flags |= FLAG_IS_TERMINAL;
            if (!shortcuts->empty()) flags |= FLAG_HAS_SHORTCUT_TARGETS;
            if (!bigrams->empty()) flags |= FLAG_HAS_BIGRAMS;
            if (entry(node.terminalWord).isNotAWord) flags |= FLAG_IS_NOT_A_WORD;
            if (entry(node.terminalWord).isBlacklisted) flags |= FLAG_IS_BLACKLISTED;
        }
        writer->byte(flags);
        if (charCount == 1) {
            writer->codePoint(chars[0]);
        } else {
            writer->string(chars, charCount);
        }
        if (terminal) writer->byte(entry(node.terminalWord).probability);
        if (node.childArray >= 0) {
            writer->bigEndian(static_cast<std::uint32_t>(mArrayPos[node.childArray] - mChildFieldPos[n]),
                              mChildWidth[n]);
        }
        if (!terminal) return;
        if (!shortcuts->empty()) {
            // The stored size includes these two bytes, as counted in collectShortcuts().
            writer->bigEndian(static_cast<std::uint32_t>(mShortcutListSize[node.terminalWord]), 2);
            for (std::size_t s = 0; s < shortcuts->size(); ++s) {
                const ShortcutEntry &shortcut = *(*shortcuts)[s];
                const bool hasNext = s + 1 < shortcuts->size();
                writer->byte((hasNext ? FLAG_ATTRIBUTE_HAS_NEXT : 0) | shortcut.probability);
                writer->string(shortcut.target.data(), static_cast<int>(shortcut.target.size()));
            }
        }
        for (std::size_t b = 0; b < bigrams->size(); ++b) {
            const int e = mFirstBigram[n] + static_cast<int>(b);
            const std::int64_t offset =
                    mNodePos[mTerminalNode[(*bigrams)[b].targetWord]] - mBigramFieldPos[e];
            const bool hasNext = b + 1 < bigrams->size();
            // The probability must fit in the low four bits, or it would spill into the width. A
            // backward offset of two bytes with another entry after it and probability 5 gives
            // 0x80 + 0x40 + 0x20 + 5 = 0xE5.
            writer->byte((hasNext ? FLAG_ATTRIBUTE_HAS_NEXT : 0) |
                         (offset < 0 ? FLAG_ATTRIBUTE_OFFSET_NEGATIVE : 0) |
                         (mBigramWidth[e] * FLAG_ATTRIBUTE_ADDRESS_ONE_BYTE) | (*bigrams)[b].probability);
            writer->bigEndian(static_cast<std::uint32_t>(offset < 0 ? -offset : offset), mBigramWidth[e]);
        }
    }

    const DictionarySource &mSource;
    CompileError *mError;
    std::vector<int> mOrder;  // sorted index -> index into mSource.words
    // Only looked up, never iterated: the output does not depend on its order.
    std::unordered_map<std::vector<int>, int, CodePointsHash> mSortedIndex;
    std::vector<std::vector<Bigram>> mBigrams;                   // by sorted word index, in file order
    std::vector<std::vector<const ShortcutEntry *>> mShortcuts;  // by sorted word index, in file order
    std::vector<int> mShortcutListSize;  // bytes including the size field; 0 without shortcuts
    std::vector<Node> mNodes;            // in layout order
    std::vector<NodeArray> mArrays;      // in layout order
    // The link from a bigram's target word to the node position its offset is computed from.
    std::vector<int> mTerminalNode;      // by sorted word index
    // Layout, in trie positions.
    std::vector<std::int64_t> mArrayPos;
    std::vector<std::int64_t> mNodePos;
    // Base of the children offset; also set for nodes without children, where it is not read.
    std::vector<std::int64_t> mChildFieldPos;
    // 1 to 3, or 0 for a node without children, which then has no offset field.
    std::vector<int> mChildWidth;
    std::vector<int> mHeadSize;
    std::vector<int> mFirstBigram;  // index of the node's first entry in the bigram vectors below
    // Position of the address bytes, just past the entry's flag byte; base of the bigram offset.
    std::vector<std::int64_t> mBigramFieldPos;
    std::vector<int> mBigramWidth;
    std::int64_t mTrieSize = 0;
};

}  // namespace

bool compileFormat2Dictionary(const DictionarySource &source, std::vector<std::uint8_t> *out,
                              CompileError *error) {
    out->clear();
    // A new instance for each call, so no state of an earlier compilation is carried over.
    Format2Compiler compiler(source, error);
    if (!compiler.compile(out)) {
        out->clear();
        return false;
    }
    return true;
}

}  // namespace vocabrix::dictc
