// A small writable trie for the tests of the shared trie code: nodes in the writable node format with
// a 4-byte terminal id (flags, parent offset, code points, terminal id when terminal, children
// position), probabilities kept in a map by terminal id, and a node writer that can be told to fail.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_gc_event_listeners.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_updating_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_array_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix::testing_support {

// A cursor over the region of the buffer that holds pos; *regionStart receives the region's logical start.
inline BoundedByteCursor cursorAt(const BufferWithExtendableBuffer *const buffer, const int pos,
                                  int *const regionStart) {
    // Positions count through both regions as one range: the original buffer comes first and the
    // additional buffer follows it. With an original size of 100, position 130 gives regionStart
    // 100 and a cursor at index 30. Callers have to add regionStart back to turn a cursor position
    // into a buffer position.
    const bool additional = buffer->isInAdditionalBuffer(pos);
    *regionStart = additional ? buffer->getOriginalBufferSize() : 0;
    const int size = additional ? buffer->getUsedAdditionalBufferSize() : buffer->getOriginalBufferSize();
    return BoundedByteCursor(buffer->getBuffer(additional), size, pos - *regionStart);
}

// Decodes nodes straight from the buffer at each call and takes the probability from the map that
// the writer fills, so the params it returns are a snapshot: after a write, a node has to be
// fetched again to show the change. Both pointers are borrowed and must outlive the reader.
class TestNodeReader : public PtNodeReader {
  public:
    TestNodeReader(const BufferWithExtendableBuffer *const buffer,
                   const std::map<int, int> *const probabilities)
        : mBuffer(buffer), mProbabilities(probabilities) {}

    PtNodeParams fetchPtNodeParamsInBufferFromPtNodePos(const int ptNodePos) const override {
        int pos = ptNodePos;
        int siblingPos = NO_DICT_POSITION;
        // A moved node leads to its copy; a chain of copies is followed a bounded number of times.
        for (int followed = 0; followed < 16; ++followed) {
            // The range is checked again on each round, because after a move the position comes
            // from bytes in the buffer and not from the caller.
            if (pos < 0 || pos >= mBuffer->getTailPosition()) {
                return PtNodeParams();
            }
            int regionStart = 0;
            BoundedByteCursor cursor = cursorAt(mBuffer, pos, &regionStart);
            const uint8_t flags = cursor.readUint8();
            // The stored offset is relative to the head of the node being read, so pos must be the
            // head of the current copy and not ptNodePos.
            const int parentPos = DynamicPtReadingUtils::getParentPtNodePos(
                    DynamicPtReadingUtils::getParentPtNodePosOffsetAndAdvancePosition(&cursor), pos);
            int codePoints[WORD_CODE_POINT_LIMIT] = {};
            const int count = PatriciaTrieReadingUtils::getCharsAndAdvancePosition(
                    flags, WORD_CODE_POINT_LIMIT, codePoints, &cursor);
            int terminalIdFieldPos = NO_DICT_POSITION;
            int terminalId = NOT_A_TERMINAL_ID;
            // The id field exists only in nodes whose terminal flag is set. Reading it without
            // that check would take the children position bytes for an id and shift the reads that
            // follow.
            if (PatriciaTrieReadingUtils::isTerminal(flags)) {
                terminalIdFieldPos = cursor.getPosition() + regionStart;
                const uint32_t high = cursor.readUint(2);
                // The id is put together from two 16-bit halves, the high one first: halves 1 and
                // 2 give 65536 + 2 = 65538.
                terminalId = static_cast<int>((high << 16) | cursor.readUint(2));
            }
            const int childrenFieldPos = cursor.getPosition() + regionStart;
            const int childrenPos =
                    DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(&cursor, regionStart);
            // One check after the last read covers all the reads above; values decoded before it
            // may be meaningless and are dropped here.
            if (cursor.hasFailed()) {
                return PtNodeParams();
            }
            // Only the first round sets this. The next sibling lies behind the node that sits in
            // the array being walked, while a copy may sit in another place with other bytes
            // behind it.
            if (siblingPos == NO_DICT_POSITION) {
                siblingPos = cursor.getPosition() + regionStart;
            }
            if (DynamicPtReadingUtils::isMoved(flags)) {
                // For a moved node the parent field holds the position of the copy, as written by
                // markPtNodeAsMoved, so parentPos is the next node to read.
                pos = parentPos;
                continue;
            }
            const auto it = mProbabilities->find(terminalId);
            // A non-terminal node looks up NOT_A_TERMINAL_ID, and an id without an entry is
            // handled alike: both give NO_PROBABILITY_VALUE when the map lacks the key.
            const int probability = it == mProbabilities->end() ? NO_PROBABILITY_VALUE : it->second;
            // For a moved node the head and field positions are those of the copy, so writes based
            // on these params reach the copy, while siblingPos still continues the original array.
            return PtNodeParams(pos, flags, parentPos, count, codePoints, terminalIdFieldPos, terminalId,
                                probability, childrenFieldPos, childrenPos, siblingPos);
        }
        // Reached when 16 nodes in a row are marked as moved; 15 moves followed by a live node
        // still resolve. The limit also ends a cycle of moves.
        return PtNodeParams();
    }

  private:
    const BufferWithExtendableBuffer *const mBuffer;
    const std::map<int, int> *const mProbabilities;
};

class TestArrayReader : public PtNodeArrayReader {
  public:
    explicit TestArrayReader(const BufferWithExtendableBuffer *const buffer) : mBuffer(buffer) {}

    // The out values are assigned before the cursor is checked, so they mean something only when
    // this returns true.
    bool readPtNodeArrayInfoAndReturnIfValid(const int pos, int *const outCount,
                                             int *const outFirstPtNodePos) const override {
        if (pos < 0 || pos >= mBuffer->getTailPosition()) {
            return false;
        }
        int regionStart = 0;
        BoundedByteCursor cursor = cursorAt(mBuffer, pos, &regionStart);
        *outCount = PatriciaTrieReadingUtils::getPtNodeArraySizeAndAdvancePosition(&cursor);
        *outFirstPtNodePos = cursor.getPosition() + regionStart;
        return !cursor.hasFailed();
    }

    // The link is an offset from its own field: at position 200 an offset of 50 leads to 250. An
    // offset of 0 means that no array follows, which is a valid result with NO_DICT_POSITION and
    // not an error.
    bool readForwardLinkAndReturnIfValid(const int pos, int *const outNextPos) const override {
        if (pos < 0 || pos >= mBuffer->getTailPosition()) {
            return false;
        }
        int regionStart = 0;
        BoundedByteCursor cursor = cursorAt(mBuffer, pos, &regionStart);
        const int offset = DynamicPtReadingUtils::getForwardLinkPosition(&cursor);
        if (cursor.hasFailed()) {
            return false;
        }
        *outNextPos = offset == 0 ? NO_DICT_POSITION : pos + offset;
        return true;
    }

  private:
    const BufferWithExtendableBuffer *const mBuffer;
};

// Each override spends one unit of the call budget before it changes anything. Nodes go into the
// buffer, probabilities into the map shared with the reader, and n-grams and shortcuts stay in the
// writer's own containers, where tests can inspect them.
class TestNodeWriter : public PtNodeWriter {
  public:
    TestNodeWriter(BufferWithExtendableBuffer *const buffer, const PtNodeReader *const reader,
                   const PtNodeArrayReader *const arrayReader, std::map<int, int> *const probabilities,
                   int *const nextTerminalId)
        : mBuffer(buffer),
          mReader(reader),
          mArrayReader(arrayReader),
          mProbabilities(probabilities),
          mNextTerminalId(nextTerminalId) {}

    // Calls after this many succeed fail without writing.
    int mSuccessfulCallsLeft = INT_MAX;
    // The garbage collection keeps words of at least this probability.
    int mKeepThreshold = 0;
    // Pairs of context ids and word id. Being a set, it holds an entry once however often it is
    // added, and the properties passed along are not kept.
    std::set<std::pair<std::vector<int>, int>> mNgrams;
    std::vector<std::pair<int, std::vector<int>>> mShortcuts;

    bool markPtNodeAsDeleted(const PtNodeParams *const node) override {
        return allowCall() && writeState(node, DynamicPtReadingUtils::FLAG_IS_DELETED);
    }
    // Turns the old node into a pointer to its copy and hands its children to childrenParentPos.
    // All of this costs one call of the budget. Nothing is rolled back when a later write fails,
    // so the flag may already be changed when false is returned.
    bool markPtNodeAsMoved(const PtNodeParams *const node, const int movedPos,
                           const int childrenParentPos) override {
        if (!allowCall() || !writeState(node, DynamicPtReadingUtils::FLAG_IS_MOVED)) {
            return false;
        }
        // The parent field starts right after the single flags byte, hence head + 1. It now
        // receives the position of the copy, which is what the reader follows once the moved flag
        // is set.
        int parentFieldPos = node->getHeadPos() + 1;
        if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                    mBuffer, movedPos, node->getHeadPos(), &parentFieldPos)) {
            return false;
        }
        if (!node->hasChildren()) {
            return true;
        }
        // Children are fetched through mReader, so a child that was itself moved resolves to its
        // copy. The write below then updates the copy's parent field and leaves the old child's
        // pointer to that copy intact.
        DynamicPtReadingHelper helper(mReader, mArrayReader);
        helper.startAtPtNodeArray(node->getChildrenPos());
        while (!helper.isAtEnd()) {
            const PtNodeParams child = helper.fetchCurrentPtNode();
            // An invalid child only ends the loop; whether that counts as failure is decided by
            // the helper's error state below.
            if (!child.isValid()) {
                break;
            }
            int childParentFieldPos = child.getHeadPos() + 1;
            if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                        mBuffer, childrenParentPos, child.getHeadPos(), &childParentFieldPos)) {
                return false;
            }
            helper.moveToNextSibling(child);
        }
        return !helper.hasReadingError();
    }
    bool markPtNodeAsWillBecomeNonTerminal(const PtNodeParams *const node) override {
        return allowCall() && writeState(node, DynamicPtReadingUtils::FLAG_WILL_BECOME_NON_TERMINAL);
    }
    // Changes only the map entry for the node's terminal id; the node's bytes stay as they are. A
    // non-terminal node has no id to store under and is refused, though the call still uses up
    // budget.
    bool updatePtNodeUnigramProperty(const PtNodeParams *const node,
                                     const UnigramProperty *const property) override {
        if (!allowCall() || !node->isTerminal()) {
            return false;
        }
        (*mProbabilities)[node->getTerminalId()] = property->getProbability();
        return true;
    }
    bool updatePtNodeProbabilityAndGetNeedsToKeepPtNodeAfterGC(const PtNodeParams *const node,
                                                               bool *const outNeedsToKeep) override {
        if (!allowCall() || !node->isTerminal()) {
            return false;
        }
        *outNeedsToKeep = node->getProbability() >= mKeepThreshold;
        // Dropping a word calls another counted method, so it costs two calls where keeping it
        // costs one. With a threshold of 10, probability 10 is kept with one call left, while 9
        // needs two calls and fails when only one is left.
        return *outNeedsToKeep || markPtNodeAsWillBecomeNonTerminal(node);
    }
    bool updateChildrenPosition(const PtNodeParams *const node, const int newChildrenPos) override {
        // A local copy, because the write advances the position it is given. The field is
        // overwritten in place, so the node keeps its size and its siblings stay where they are.
        int fieldPos = node->getChildrenPosFieldPos();
        return allowCall() && fieldPos != NO_DICT_POSITION &&
               DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(mBuffer, newChildrenPos,
                                                                              &fieldPos);
    }
    bool writePtNodeAndAdvancePosition(const PtNodeParams *const node, int *const writingPos) override {
        int terminalId = NOT_A_TERMINAL_ID;
        return allowCall() && writeNode(node, writingPos, &terminalId);
    }
    // The node must be terminal, since the id that writeNode hands back becomes the map key. The
    // probability is stored only after the node is completely written, so a failed write leaves
    // the map unchanged.
    bool writeNewTerminalPtNodeAndAdvancePosition(const PtNodeParams *const node,
                                                  const UnigramProperty *const property,
                                                  int *const writingPos) override {
        int terminalId = NOT_A_TERMINAL_ID;
        if (!allowCall() || !writeNode(node, writingPos, &terminalId)) {
            return false;
        }
        (*mProbabilities)[terminalId] = property->getProbability();
        return true;
    }
    bool addNgramEntry(const IntArrayView prevWordIds, const int wordId, const BigramProperty *const,
                       bool *const outAddedNewEntry) override {
        if (!allowCall()) {
            return false;
        }
        std::vector<int> ids(prevWordIds.data(), prevWordIds.data() + prevWordIds.size());
        *outAddedNewEntry = mNgrams.emplace(ids, wordId).second;
        return true;
    }
    bool removeNgramEntry(const IntArrayView prevWordIds, const int wordId) override {
        std::vector<int> ids(prevWordIds.data(), prevWordIds.data() + prevWordIds.size());
        // Returns false for an entry that is not in the set as well as for an exhausted budget; in
        // the latter case the set is not touched.
        return allowCall() && mNgrams.erase(std::make_pair(ids, wordId)) > 0;
    }
    bool updateAllBigramEntriesAndDeleteUselessEntries(const PtNodeParams *const,
                                                       int *const outCount) override {
        *outCount = 0;
        return allowCall();
    }
    // Run on nodes already written to their new place, whose fields still name positions in the
    // old buffer. Those old positions are the keys of the two maps: if the parent went from 30 to
    // 12, the parent field is rewritten to point to 12. A position without an entry is left as it
    // is.
    bool updateAllPositionFields(const PtNodeParams *const node, const DictPositionRelocationMap *const map,
                                 int *const outCount) override {
        *outCount = 0;
        if (!allowCall()) {
            return false;
        }
        const auto parent = map->mPtNodePositionRelocationMap.find(node->getParentPos());
        if (parent != map->mPtNodePositionRelocationMap.end()) {
            int fieldPos = node->getHeadPos() + 1;
            if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                        mBuffer, parent->second, node->getHeadPos(), &fieldPos)) {
                return false;
            }
        }
        const auto children = map->mPtNodeArrayPositionRelocationMap.find(node->getChildrenPos());
        // The children position is looked up in the map of arrays, not of nodes, because the field
        // points at the start of an array. Nodes without children have nothing to relocate.
        if (node->hasChildren() && children != map->mPtNodeArrayPositionRelocationMap.end()) {
            int fieldPos = node->getChildrenPosFieldPos();
            return DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(mBuffer, children->second,
                                                                                  &fieldPos);
        }
        return true;
    }
    bool addShortcutTarget(const PtNodeParams *const node, const int *const target, const int targetCount,
                           const int) override {
        if (!allowCall()) {
            return false;
        }
        // Stored under the terminal id and not the node position, because writeNode keeps an
        // existing id when it writes the node elsewhere. The targets are copied, so the caller's
        // array may go away.
        mShortcuts.emplace_back(node->getTerminalId(), std::vector<int>(target, target + targetCount));
        return true;
    }

  private:
    // With 2 calls left, two calls pass and the third is refused, and the count then stays at 0. A
    // permitted call is counted even if the work after it fails.
    bool allowCall() {
        if (mSuccessfulCallsLeft <= 0) {
            return false;
        }
        --mSuccessfulCallsLeft;
        return true;
    }
    bool writeState(const PtNodeParams *const node, const uint8_t state) {
        // The flags are read from the buffer and not from the params, which may be older than the
        // last write. Clearing the mask first makes the new state replace the old one, while the
        // bits outside the mask survive.
        const uint8_t flags = static_cast<uint8_t>(mBuffer->readUint(1, node->getHeadPos()));
        return DynamicPtWritingUtils::writeFlags(
                mBuffer, static_cast<uint8_t>((flags & ~DynamicPtReadingUtils::MASK_MOVED) | state),
                node->getHeadPos());
    }
    // Appends one node at *writingPos in the layout that TestNodeReader decodes. The caller's
    // position, the id counter and outTerminalId change only at the end, so after a failure the
    // same position can be written again and no id is used up.
    bool writeNode(const PtNodeParams *const node, int *const writingPos, int *const outTerminalId) {
        const int nodePos = *writingPos;
        int pos = nodePos;
        // The zero flags only reserve the byte. The real flags depend on whether the node gets a
        // terminal id, which is settled further down.
        if (!DynamicPtWritingUtils::writeFlagsAndAdvancePosition(mBuffer, 0, &pos) ||
            !DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(mBuffer, node->getParentPos(),
                                                                           nodePos, &pos) ||
            !DynamicPtWritingUtils::writeCodePointsAndAdvancePosition(mBuffer, node->getCodePoints(),
                                                                      node->getCodePointCount(), &pos)) {
            return false;
        }
        int terminalId = NOT_A_TERMINAL_ID;
        // An existing id is kept so that probabilities and shortcuts stored under it still belong
        // to the word. With the counter at 7, a node with id 3 keeps 3, a new terminal node gets
        // 7, and a node about to become non-terminal gets no id and loses the field.
        if (!node->willBecomeNonTerminal()) {
            if (node->getTerminalId() != NOT_A_TERMINAL_ID) {
                terminalId = node->getTerminalId();
            } else if (node->isTerminal()) {
                terminalId = *mNextTerminalId;
            }
        }
        if (terminalId != NOT_A_TERMINAL_ID &&
            !mBuffer->writeUintAndAdvancePosition(static_cast<uint32_t>(terminalId), 4, &pos)) {
            return false;
        }
        // Written even when the node has no children, since the reader expects the field in each
        // node and updateChildrenPosition can later fill it in place.
        if (!DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(mBuffer, node->getChildrenPos(),
                                                                            &pos)) {
            return false;
        }
        // Built afresh from the properties of the node, so a deleted or will-become-non-terminal
        // mark on the source is not carried over. The multiple-chars and terminal bits must match
        // the fields written above, because the reader relies on them to find where each field
        // ends.
        const uint8_t flags = static_cast<uint8_t>(
                PatriciaTrieReadingUtils::FLAG_CHILDREN_POSITION_TYPE_THREEBYTES |
                (node->getCodePointCount() > 1 ? PatriciaTrieReadingUtils::FLAG_HAS_MULTIPLE_CHARS : 0) |
                (terminalId != NOT_A_TERMINAL_ID ? PatriciaTrieReadingUtils::FLAG_IS_TERMINAL : 0) |
                (node->isNotAWord() ? PatriciaTrieReadingUtils::FLAG_IS_NOT_A_WORD : 0) |
                (node->isBlacklisted() ? PatriciaTrieReadingUtils::FLAG_IS_BLACKLISTED : 0));
        if (!DynamicPtWritingUtils::writeFlags(mBuffer, flags, nodePos)) {
            return false;
        }
        // True when the id was just taken from the counter, which then moves on, for example from
        // 7 to 8. An older, lower id leaves it alone.
        if (terminalId == *mNextTerminalId) {
            *mNextTerminalId += 1;
        }
        *writingPos = pos;
        *outTerminalId = terminalId;
        return true;
    }

    BufferWithExtendableBuffer *const mBuffer;
    const PtNodeReader *const mReader;
    const PtNodeArrayReader *const mArrayReader;
    std::map<int, int> *const mProbabilities;
    int *const mNextTerminalId;
};

// Each char becomes one code point without any decoding, so "ab" gives 97 and 98. Test words
// should therefore be plain ASCII.
inline std::vector<int> codePointsOf(const std::string &word) {
    return std::vector<int>(word.begin(), word.end());
}

// A trie with its readers and writer over one buffer.
class TestTrie {
  public:
    // A new trie holding the empty root array.
    explicit TestTrie(const int maxSize = 1024 * 1024) : mBuffer(new BufferWithExtendableBuffer(maxSize)) {
        // The root array sits at position 0, which is where add, find, allWords and collectGarbage
        // begin their walks.
        DynamicPtWritingUtils::writeEmptyDictionary(mBuffer.get(), 0);
    }
    // A trie over bytes (kept by the caller) that may grow by maxAdditionalSize bytes.
    TestTrie(std::vector<uint8_t> *const bytes, const int maxAdditionalSize,
             const std::map<int, int> &probabilities, const int nextTerminalId)
        : mBuffer(new BufferWithExtendableBuffer(ReadWriteByteArrayView(bytes->data(), bytes->size()),
                                                 maxAdditionalSize)),
          mProbabilities(probabilities),
          mNextTerminalId(nextTerminalId) {}

    BufferWithExtendableBuffer *buffer() { return mBuffer.get(); }
    // Gives tests access to the call budget, the keep threshold and the recorded n-grams and
    // shortcuts.
    TestNodeWriter *writer() { return &mWriter; }
    const TestNodeReader *reader() const { return &mReader; }
    const std::map<int, int> &probabilities() const { return mProbabilities; }
    int nextTerminalId() const { return mNextTerminalId; }

    // Joins both regions into one array by reading through logical positions. The result can back
    // a new trie through the constructor that takes bytes, which places these nodes in the
    // original region.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> bytes;
        for (int pos = 0; pos < mBuffer->getTailPosition(); ++pos) {
            bytes.push_back(static_cast<uint8_t>(mBuffer->readUint(1, pos)));
        }
        return bytes;
    }

    bool add(const std::string &word, const int probability, bool *const outAddedNew = nullptr) {
        const std::vector<int> codePoints = codePointsOf(word);
        const UnigramProperty property(false, false, false, probability, NO_TIMESTAMP, 0, 0, nullptr);
        DynamicPtReadingHelper readingHelper(&mReader, &mArrayReader);
        readingHelper.startAtPtNodeArray(0);
        // The update goes through mWriter, so its call budget decides at which step an insertion
        // fails.
        DynamicPtUpdatingHelper updatingHelper(mBuffer.get(), &mReader, &mWriter);
        bool addedNew = false;
        const bool result = updatingHelper.addUnigramWord(
                &readingHelper, codePoints.data(), static_cast<int>(codePoints.size()), &property, &addedNew);
        // Reported on failure too; the local starts as false, so the caller always gets a defined
        // value.
        if (outAddedNew) {
            *outAddedNew = addedNew;
        }
        return result;
    }

    // The head of the word's live terminal node, or NO_DICT_POSITION.
    int find(const std::string &word) const {
        const std::vector<int> codePoints = codePointsOf(word);
        DynamicPtReadingHelper readingHelper(&mReader, &mArrayReader);
        readingHelper.startAtPtNodeArray(0);
        const int pos = readingHelper.getTerminalPtNodePositionOfWord(
                codePoints.data(), static_cast<int>(codePoints.size()), false);
        // Deleting only changes a flag and leaves the node in the buffer, so a position that was
        // found still has to be checked for that mark.
        if (pos == NO_DICT_POSITION || mReader.fetchPtNodeParamsInBufferFromPtNodePos(pos).isDeleted()) {
            return NO_DICT_POSITION;
        }
        return pos;
    }

    // Only flags the node: its bytes and its probability entry remain. A second removal of the
    // same word returns false, because find skips deleted nodes.
    bool remove(const std::string &word) {
        const int pos = find(word);
        if (pos == NO_DICT_POSITION) {
            return false;
        }
        const PtNodeParams node = mReader.fetchPtNodeParamsInBufferFromPtNodePos(pos);
        return mWriter.markPtNodeAsDeleted(&node);
    }

    // Every live word with its probability; false when the walk met an error.
    bool allWords(std::map<std::string, int> *const outWords) const {
        std::vector<int> positions;
        DynamicPtReadingHelper::TraversePolicyToGetAllTerminalPtNodePositions listener(&positions);
        DynamicPtReadingHelper readingHelper(&mReader, &mArrayReader);
        readingHelper.startAtPtNodeArray(0);
        if (!readingHelper.traverseAllPtNodesInPostorderDepthFirstManner(&listener)) {
            return false;
        }
        // Cleared only after the walk has succeeded. A failed walk leaves the caller's map
        // untouched, while a failure further down leaves it partly filled.
        outWords->clear();
        for (const int pos : positions) {
            DynamicPtReadingHelper wordReader(&mReader, &mArrayReader);
            wordReader.startAtPtNode(pos);
            int codePoints[WORD_CODE_POINT_LIMIT] = {};
            int probability = NO_PROBABILITY_VALUE;
            const int count = wordReader.getCodePointsAndProbabilityAndReturnCodePointCount(
                    WORD_CODE_POINT_LIMIT, codePoints, &probability);
            if (count <= 0) {
                return false;
            }
            // Narrows each code point back to a char, the reverse of codePointsOf, so 97 and 98
            // become "ab".
            const std::string word(codePoints, codePoints + count);
            // A word met twice means that two live terminal nodes spell the same text, which is
            // reported as an error instead of hiding one of them.
            if (!outWords->emplace(word, probability).second) {
                return false;
            }
        }
        return true;
    }

    // Runs the four collection passes into a new trie; nullptr when a pass fails.
    std::unique_ptr<TestTrie> collectGarbage(int *const outValidUnigramCount = nullptr,
                                             int *const outUnigramCount = nullptr) {
        // The first two passes write to this trie through mWriter, so the source is changed as
        // well and its call budget is spent.
        DynamicPtReadingHelper readingHelper(&mReader, &mArrayReader);
        readingHelper.startAtPtNodeArray(0);
        DynamicPtGcEventListeners::TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted
                pass1(&mWriter);
        // Postorder reaches children before their parent, so a node is judged when its whole
        // subtree has already been judged.
        if (!readingHelper.traverseAllPtNodesInPostorderDepthFirstManner(&pass1)) {
            return nullptr;
        }
        // The helper is shared by the first three passes and stands at the end after a walk, so it
        // goes back to the root array before each one.
        readingHelper.startAtPtNodeArray(0);
        DynamicPtGcEventListeners::TraversePolicyToUpdateBigramProbability pass2(&mWriter);
        if (!readingHelper.traverseAllPtNodesInPostorderDepthFirstManner(&pass2)) {
            return nullptr;
        }
        // Starts without a root array, because the third pass writes the arrays itself from the
        // beginning. The limit leaves room beyond the old size: a tail position of 500 allows 1524
        // bytes.
        std::unique_ptr<TestTrie> newTrie(new TestTrie(0, mBuffer->getTailPosition() + 1024));
        // Nodes keep their terminal ids, so the new trie needs the same probabilities and the same
        // counter. The call budget, threshold, n-grams and shortcuts are not copied, so the last
        // two passes run with the new writer's defaults.
        newTrie->mProbabilities = mProbabilities;
        newTrie->mNextTerminalId = mNextTerminalId;
        // Filled by the third pass with old and new positions and read by the fourth, which
        // therefore cannot run earlier.
        PtNodeWriter::DictPositionRelocationMap relocationMap;
        readingHelper.startAtPtNodeArray(0);
        DynamicPtGcEventListeners::TraversePolicyToPlaceAndWriteValidPtNodesToBuffer pass3(
                &newTrie->mWriter, newTrie->mBuffer.get(), &relocationMap);
        if (!readingHelper.traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(&pass3)) {
            return nullptr;
        }
        // The last pass walks the new buffer and needs a helper over the new trie's readers. A
        // node's children field must hold its new value before the walk can descend through it,
        // hence the preorder walk.
        DynamicPtReadingHelper newReadingHelper(&newTrie->mReader, &newTrie->mArrayReader);
        newReadingHelper.startAtPtNodeArray(0);
        DynamicPtGcEventListeners::TraversePolicyToUpdateAllPositionFields pass4(&newTrie->mWriter,
                                                                                 &relocationMap);
        if (!newReadingHelper.traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(&pass4)) {
            return nullptr;
        }
        // Both counts are handed out only after all four passes have succeeded.
        if (outValidUnigramCount) {
            *outValidUnigramCount = pass1.getValidUnigramCount();
        }
        if (outUnigramCount) {
            *outUnigramCount = pass4.getUnigramCount();
        }
        return newTrie;
    }

  private:
    // An empty buffer, for the collection to write into.
    TestTrie(int /* empty */, const int maxSize) : mBuffer(new BufferWithExtendableBuffer(maxSize)) {}

    // Must stay declared before the readers and the writer, whose initializers take its pointer.
    // They also keep the addresses of the map and the counter, so a trie has to remain at one
    // address; collectGarbage returns it by unique_ptr for that reason.
    std::unique_ptr<BufferWithExtendableBuffer> mBuffer;
    std::map<int, int> mProbabilities;
    int mNextTerminalId = 0;
    TestNodeReader mReader{mBuffer.get(), &mProbabilities};
    TestArrayReader mArrayReader{mBuffer.get()};
    TestNodeWriter mWriter{mBuffer.get(), &mReader, &mArrayReader, &mProbabilities, &mNextTerminalId};
};

// Every word of the trie with its probability; a failed walk fails the test.
inline std::map<std::string, int> wordsOf(const TestTrie &trie) {
    std::map<std::string, int> words;
    // A failed expectation does not stop the test, so the map is still returned and may be empty
    // or incomplete.
    EXPECT_TRUE(trie.allWords(&words));
    return words;
}

}  // namespace vocabrix::testing_support
