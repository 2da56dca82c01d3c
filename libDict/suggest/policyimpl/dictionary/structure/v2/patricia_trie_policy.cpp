/*
 * Answers dictionary lookups by decoding trie nodes straight from the mapped bytes, where a node
 * is identified by its byte offset behind the file header. Search expands one children array at a
 * time, the reading helper turns a word into the position of its terminal node, and a walk from
 * the root turns a position back into a word. Bigram entries hold only such positions, so
 * describing a word's bigrams needs that reverse walk. Malformed data met in these walks sets the
 * shared corruption flag, and the call ends with an empty or partial result. Word enumeration
 * keeps a list between calls, which token 0 fills and later tokens index.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy.h"

#include <algorithm>
#include <climits>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dictionary/binary_dictionary_bigrams_iterator.h"
#include "libDict/suggest/core/dictionary/ngram_listener.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

namespace {

// Collects every terminal position like TraversePolicyToGetAllTerminalPtNodePositions, and gives up
// once it has seen more nodes than the area can hold as a tree: a node takes at least two bytes
// (flags and one character), so more visits than that mean that children arrays are shared or
// looped, and the walk could otherwise take exponential time.
class TerminalPositionCollector : public DynamicPtReadingHelper::TraversingEventListener {
  public:
    // The limit rounds down: an area of 101 bytes allows 50 visits, and an empty area allows none.
    TerminalPositionCollector(std::vector<int> *const terminalPositions, const int areaSize)
        : mCollector(terminalPositions), mMaxVisitCount(areaSize / MIN_PT_NODE_SIZE) {}
    // True lets the walk go on. The limit is enforced in onVisitingPtNode alone, so these three
    // events have nothing to decide.
    bool onAscend() override { return true; }
    bool onDescend(const int) override { return true; }
    bool onReadingPtNodeArrayTail() override { return true; }
    bool onVisitingPtNode(const PtNodeParams *const node) override {
        // Counted before the comparison, so with a limit of 50 the 50th node is still collected
        // and the 51st ends the walk.
        if (++mVisitCount > mMaxVisitCount) {
            return false;
        }
        return mCollector.onVisitingPtNode(node);
    }

  private:
    static constexpr int MIN_PT_NODE_SIZE = 2;

    // Does the actual collecting; it writes into the caller's vector, so positions found before
    // the limit was hit remain there.
    DynamicPtReadingHelper::TraversePolicyToGetAllTerminalPtNodePositions mCollector;
    const int mMaxVisitCount;
    // Runs over the whole traversal and is not reset, so each traversal needs a new collector.
    int mVisitCount = 0;
};

}  // namespace

/* static */ bool PatriciaTriePolicy::hasSoundHeader(const MmappedBuffer *const mmappedBuffer) {
    // Called several times by the constructor's initialisers, so it has to give the same answer
    // for the same mapping and may not change anything.
    if (mmappedBuffer == nullptr) {
        return false;
    }
    const ReadOnlyByteArrayView view = mmappedBuffer->getReadOnlyByteArrayView();
    // Positions and sizes are int throughout this class. A larger file would not survive the casts
    // to int here and in the constructor.
    if (view.data() == nullptr || view.size() > static_cast<uint64_t>(INT_MAX)) {
        return false;
    }
    // Also guarantees that the header size lies within the file.
    return FormatUtils::detectFormatVersion(view.data(), static_cast<int>(view.size())) ==
           FormatUtils::VERSION_2;
}

/* static */ HeaderPolicy PatriciaTriePolicy::readHeaderPolicy(const MmappedBuffer *const mmappedBuffer) {
    // The header member must be constructed even when there is no usable file, so it then gets an
    // empty attribute list and no buffer.
    if (!hasSoundHeader(mmappedBuffer)) {
        return HeaderPolicy(FormatUtils::VERSION_2, std::vector<int>(), nullptr);
    }
    // HeaderPolicy receives a bare pointer without a length, which is why the header has to be
    // checked before this line.
    return HeaderPolicy(mmappedBuffer->getReadOnlyByteArrayView().data(), FormatUtils::VERSION_2);
}

// The initialisers depend on the order in which the class declares its members: the mapping comes
// first, because the parameter is empty after the move, then the header, whose size locates the
// trie, then root and size, then the list policies whose addresses the node reader keeps. With an
// unsound header the root is null and the size 0, so even root position 0 fails the range checks
// and nothing is read through the null pointer.
PatriciaTriePolicy::PatriciaTriePolicy(std::unique_ptr<const MmappedBuffer> mmappedBuffer)
    : mMmappedBuffer(std::move(mmappedBuffer)),
      mHeaderPolicy(readHeaderPolicy(mMmappedBuffer.get())),
      mDictRoot(hasSoundHeader(mMmappedBuffer.get())
                        ? mMmappedBuffer->getReadOnlyByteArrayView().data() + mHeaderPolicy.getSize()
                        : nullptr),
      mDictBufferSize(hasSoundHeader(mMmappedBuffer.get())
                              ? static_cast<int>(mMmappedBuffer->getReadOnlyByteArrayView().size()) -
                                        mHeaderPolicy.getSize()
                              : 0),
      mBigramListPolicy(mDictRoot, mDictBufferSize),
      mShortcutListPolicy(mDictRoot, mDictBufferSize),
      mPtNodeReader(mDictRoot, mDictBufferSize, &mBigramListPolicy, &mShortcutListPolicy),
      mPtNodeArrayReader(mDictRoot, mDictBufferSize),
      mTerminalPtNodePositionsForIteratingWords(),
      mIsCorrupted(!hasSoundHeader(mMmappedBuffer.get())) {}

void PatriciaTriePolicy::createAndGetAllChildDicNodes(const DicNode *const dicNode,
                                                      DicNodeVector *const childDicNodes) const {
    if (!dicNode->hasChildren()) {
        return;
    }
    int nextPos = dicNode->getChildrenPtNodeArrayPos();
    // The flag can be set in this const method because it is mutable. Children pushed before a
    // later failure stay in the vector.
    if (nextPos < 0 || nextPos >= mDictBufferSize) {
        mIsCorrupted = true;
        return;
    }
    BoundedByteCursor cursor(mDictRoot, mDictBufferSize, nextPos);
    const int childCount = PatriciaTrieReadingUtils::getPtNodeArraySizeAndAdvancePosition(&cursor);
    if (cursor.hasFailed()) {
        mIsCorrupted = true;
        return;
    }
    nextPos = cursor.getPosition();
    for (int i = 0; i < childCount; ++i) {
        // Tested at the start of each round rather than after the read, because the last node's
        // sibling position is never used and may lie at the very end of the area. This test also
        // catches the NO_DICT_POSITION that a failed child returns.
        if (nextPos < 0 || nextPos >= mDictBufferSize) {
            mIsCorrupted = true;
            return;
        }
        nextPos = createAndGetLeavingChildNode(dicNode, nextPos, childDicNodes);
    }
}

int PatriciaTriePolicy::createAndGetLeavingChildNode(const DicNode *const dicNode, const int ptNodePos,
                                                     DicNodeVector *const childDicNodes) const {
    PatriciaTrieReadingUtils::NodeFlags flags = 0;
    int codePointCount = 0;
    // Only the first codePointCount entries are ever read, and the reader writes exactly those.
    int codePoints[WORD_CODE_POINT_LIMIT];
    int probability = NO_PROBABILITY_VALUE;
    int childrenPos = NO_DICT_POSITION;
    int shortcutPos = NO_DICT_POSITION;
    int bigramPos = NO_DICT_POSITION;
    int siblingPos = NO_DICT_POSITION;
    // The outputs are used only on success. After a failure there is no sibling position to
    // continue from, so the caller has to give up the rest of the array.
    if (!PatriciaTrieReadingUtils::readPtNodeInfo(mDictRoot, mDictBufferSize, ptNodePos,
                                                  getShortcutsStructurePolicy(), &mBigramListPolicy, &flags,
                                                  &codePointCount, codePoints, &probability, &childrenPos,
                                                  &shortcutPos, &bigramPos, &siblingPos)) {
        mIsCorrupted = true;
        return NO_DICT_POSITION;
    }
    // Code points outside Unicode (the beginning-of-sentence marker) are never typed, so such a
    // node is not offered to the search; its siblings still are.
    if (codePointCount > 0 && CharUtils::isInUnicodeSpace(codePoints[0])) {
        // Blacklisted and not-a-word nodes are pushed as well, with both conditions merged into
        // one argument, since longer words may continue below them.
        childDicNodes->pushLeavingChild(
                dicNode, ptNodePos, childrenPos, probability, PatriciaTrieReadingUtils::isTerminal(flags),
                PatriciaTrieReadingUtils::hasChildrenInFlags(flags),
                PatriciaTrieReadingUtils::isBlacklisted(flags) || PatriciaTrieReadingUtils::isNotAWord(flags),
                static_cast<uint16_t>(codePointCount), codePoints);
    }
    return siblingPos;
}

// Walks down from the root towards the node at ptNodePos. In each array it enters the subtree of the
// last node whose children array does not lie beyond the target, which the depth-first layout of
// the file makes the one that holds it.
int PatriciaTriePolicy::getCodePointsAndProbabilityAndReturnCodePointCount(
        const int ptNodePos, const int maxCodePointCount, int *const outCodePoints,
        int *const outUnigramProbability) const {
    // With no room for output nothing is written, the probability included.
    if (maxCodePointCount <= 0) {
        return 0;
    }
    // No word is longer than the engine-wide limit; this also bounds the number of levels.
    const int limit = std::min(maxCodePointCount, WORD_CODE_POINT_LIMIT);
    // Characters of upper levels may already be in outCodePoints at this point; the returned 0
    // tells the caller to ignore them.
    const auto fail = [outUnigramProbability]() {
        *outUnigramProbability = NO_PROBABILITY_VALUE;
        return 0;
    };
    const auto storeCodePoints = [outCodePoints, limit](const PtNodeParams &node, int *const storedCount) {
        // The check covers the whole node before anything is written, so a node is stored
        // completely or not at all. With a limit of 5 and 3 code points stored, a node of 3 is
        // refused because 6 exceeds 5.
        if (*storedCount + node.getCodePointCount() > limit) {
            return false;
        }
        for (int i = 0; i < node.getCodePointCount(); ++i) {
            outCodePoints[(*storedCount)++] = node.getCodePoints()[i];
        }
        return true;
    };
    int arrayPos = getRootPosition();
    int storedCount = 0;
    // The node reader rejects nodes without characters, so each descent stores at least one code
    // point and a word within the limit cannot need more levels than this. It also ends the walk
    // when children positions form a loop.
    for (int level = 0; level < limit; ++level) {
        if (arrayPos < 0 || arrayPos >= mDictBufferSize) {
            mIsCorrupted = true;
            return fail();
        }
        BoundedByteCursor cursor(mDictRoot, mDictBufferSize, arrayPos);
        int nodesLeft = PatriciaTrieReadingUtils::getPtNodeArraySizeAndAdvancePosition(&cursor);
        if (cursor.hasFailed()) {
            mIsCorrupted = true;
            return fail();
        }
        int nodePos = cursor.getPosition();
        // Begins invalid in each array, so a subtree is never chosen on the strength of a node
        // from the level above.
        PtNodeParams candidate;
        bool descended = false;
        while (nodesLeft > 0) {
            if (nodePos < 0 || nodePos >= mDictBufferSize) {
                mIsCorrupted = true;
                return fail();
            }
            const PtNodeParams node = mPtNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(nodePos);
            if (!node.isValid()) {
                mIsCorrupted = true;
                return fail();
            }
            // The target is recognised by its position alone. A node that is not terminal, or a
            // word that does not fit, is a plain failure and leaves the corruption flag alone,
            // since the position came from the caller.
            if (nodePos == ptNodePos) {
                if (!node.isTerminal() || !storeCodePoints(node, &storedCount)) {
                    return fail();
                }
                *outUnigramProbability = node.getProbability();
                return storedCount;
            }
            // Decides whether the search of this array is over. For target 70 and nodes whose
            // children lie at 20, 60 and 90, the first two become the candidate in turn; 90 is
            // beyond 70, so the walk enters the subtree at 60.
            bool leaves = nodesLeft == 1;
            if (node.hasChildren()) {
                if (node.getChildrenPos() > ptNodePos) {
                    leaves = true;
                } else if (nodesLeft == 1) {
                    // No later sibling can trigger the descent for the last node, so it becomes
                    // the candidate at once. If it has no children or they lie beyond the target,
                    // the earlier candidate is used.
                    candidate = node;
                }
            }
            // Without a candidate the loop goes on to the sibling even when leaves is set: the
            // target may be a later node of this same array, whose subtrees then all lie behind
            // it.
            if (leaves && candidate.isValid()) {
                if (!storeCodePoints(candidate, &storedCount)) {
                    return fail();
                }
                arrayPos = candidate.getChildrenPos();
                descended = true;
                break;
            }
            // Done after the descent test, so that the test still sees the previous candidate and
            // not the node that went too far.
            if (!leaves && node.hasChildren()) {
                candidate = node;
            }
            nodePos = node.getSiblingNodePos();
            --nodesLeft;
        }
        if (!descended) {
            // The array ended without holding the target or a subtree for it: the position is not
            // the head of a node (a bad bigram offset, for instance).
            return fail();
        }
    }
    // The path is longer than the limit.
    return fail();
}

int PatriciaTriePolicy::getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                                        const bool forceLowerCaseSearch) const {
    DynamicPtReadingHelper readingHelper(&mPtNodeReader, &mPtNodeArrayReader);
    readingHelper.startAtPtNodeArray(getRootPosition());
    const int ptNodePos = readingHelper.getTerminalPtNodePositionOfWord(inWord, length, forceLowerCaseSearch);
    // A position of NO_DICT_POSITION may simply mean that the word is not in the dictionary; only
    // the helper's error state tells damage from a miss.
    if (readingHelper.hasReadingError()) {
        mIsCorrupted = true;
    }
    return ptNodePos;
}

int PatriciaTriePolicy::getProbability(const int unigramProbability, const int bigramProbability) const {
    // A bigram value only raises a unigram probability and means nothing without one.
    if (unigramProbability == NO_PROBABILITY_VALUE) {
        return NO_PROBABILITY_VALUE;
    }
    if (bigramProbability == NO_PROBABILITY_VALUE) {
        return unigramProbability;
    }
    // The bigram nibble spreads the room left above the unigram probability into 16.5 steps.
    const float stepSize = static_cast<float>(255 - unigramProbability) / 16.5f;
    // For unigram 90 a step is 165 / 16.5 = 10, so bigram value 0 gives 100, 4 gives 140 and 15
    // gives 250. As at most 16 of the 16.5 steps are added, the sum stays within 255.
    return unigramProbability + static_cast<int>(static_cast<float>(bigramProbability + 1) * stepSize);
}

int PatriciaTriePolicy::getProbabilityOfPtNode(const int *const prevWordsPtNodePos,
                                               const int ptNodePos) const {
    if (ptNodePos == NO_DICT_POSITION) {
        return NO_PROBABILITY_VALUE;
    }
    const PtNodeParams ptNodeParams = mPtNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos);
    if (ptNodeParams.isNotAWord() || ptNodeParams.isBlacklisted()) {
        return NO_PROBABILITY_VALUE;
    }
    // No context at all means the plain unigram probability. With a context, a missing bigram
    // gives NO_PROBABILITY_VALUE instead, so falling back to the unigram is left to the caller.
    if (prevWordsPtNodePos == nullptr) {
        return getProbability(ptNodeParams.getProbability(), NO_PROBABILITY_VALUE);
    }
    // Only the first previous word counts; the array must hold at least that one element.
    BinaryDictionaryBigramsIterator bigramsIt(&mBigramListPolicy,
                                              getBigramsPositionOfPtNode(prevWordsPtNodePos[0]));
    while (bigramsIt.hasNext()) {
        bigramsIt.next();
        // The probability test matters because an unreadable entry still shows the target of the
        // entry before it and would otherwise match. The first readable match decides.
        if (bigramsIt.getBigramPos() == ptNodePos && bigramsIt.getProbability() != NO_PROBABILITY_VALUE) {
            return getProbability(ptNodeParams.getProbability(), bigramsIt.getProbability());
        }
    }
    return NO_PROBABILITY_VALUE;
}

void PatriciaTriePolicy::iterateNgramEntries(const int *const prevWordsPtNodePos,
                                             NgramListener *const listener) const {
    if (prevWordsPtNodePos == nullptr) {
        return;
    }
    BinaryDictionaryBigramsIterator bigramsIt(&mBigramListPolicy,
                                              getBigramsPositionOfPtNode(prevWordsPtNodePos[0]));
    while (bigramsIt.hasNext()) {
        bigramsIt.next();
        // The listener gets the entry's own bigram value, not yet combined with the target's
        // unigram probability, and unreadable entries are not filtered out.
        listener->onVisitEntry(bigramsIt.getProbability(), bigramsIt.getBigramPos());
    }
}

int PatriciaTriePolicy::getShortcutPositionOfPtNode(const int ptNodePos) const {
    if (ptNodePos == NO_DICT_POSITION) {
        return NO_DICT_POSITION;
    }
    // This is the position of the list's size field, not of the first entry: for a list at 120 the
    // entries begin at 122. Callers step over the field with getStartPos or by reading it, as
    // getWordProperty does.
    return mPtNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos).getShortcutPos();
}

int PatriciaTriePolicy::getBigramsPositionOfPtNode(const int ptNodePos) const {
    if (ptNodePos == NO_DICT_POSITION) {
        return NO_DICT_POSITION;
    }
    return mPtNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos).getBigramsPos();
}

void PatriciaTriePolicy::getProperty(const char *const /* query */, const int /* queryLength */,
                                     char *const outResult, const int maxResultLength) {
    // The terminator needs one byte, so a length of 0 leaves the buffer untouched.
    if (outResult != nullptr && maxResultLength > 0) {
        outResult[0] = '\0';
    }
}

const WordProperty PatriciaTriePolicy::getWordProperty(const int *const codePoints,
                                                       const int codePointCount) const {
    // The lookup takes the word as given, without forcing lower case.
    const int ptNodePos =
            getTerminalPtNodePositionOfWord(codePoints, codePointCount, false /* forceLowerCaseSearch */);
    if (ptNodePos == NO_DICT_POSITION) {
        return WordProperty();
    }
    const PtNodeParams ptNodeParams = mPtNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos);
    // The whole word, not only the characters of its last node.
    const std::vector<int> wordCodePoints(codePoints, codePoints + codePointCount);

    std::vector<BigramProperty> bigrams;
    BinaryDictionaryBigramsIterator bigramsIt(&mBigramListPolicy, ptNodeParams.getBigramsPos());
    // Shared by the bigram and the shortcut loop; each target is copied into a vector of its own
    // before the next read overwrites it.
    int targetCodePoints[WORD_CODE_POINT_LIMIT];
    while (bigramsIt.hasNext()) {
        bigramsIt.next();
        // An entry that could not be read repeats the previous target; it is no entry.
        if (bigramsIt.getBigramPos() == NO_DICT_POSITION ||
            bigramsIt.getProbability() == NO_PROBABILITY_VALUE) {
            continue;
        }
        int targetUnigramProbability = NO_PROBABILITY_VALUE;
        // If the walk fails, the length is 0 and the probability stays NO_PROBABILITY_VALUE, so
        // the entry is added with an empty target and without a probability.
        const int targetLength = getCodePointsAndProbabilityAndReturnCodePointCount(
                bigramsIt.getBigramPos(), WORD_CODE_POINT_LIMIT, targetCodePoints, &targetUnigramProbability);
        const std::vector<int> target(targetCodePoints, targetCodePoints + targetLength);
        const int probability = getProbability(targetUnigramProbability, bigramsIt.getProbability());
        bigrams.emplace_back(&target, probability, NO_TIMESTAMP, 0 /* level */, 0 /* count */);
    }

    std::vector<UnigramProperty::ShortcutProperty> shortcuts;
    const int shortcutPos = getShortcutPositionOfPtNode(ptNodePos);
    if (shortcutPos != NO_DICT_POSITION) {
        // The list is decoded here directly because getNextShortcut tells only whether an entry is
        // a whitelist entry, while the property needs the numeric probability.
        BoundedByteCursor cursor(mDictRoot, mDictBufferSize, shortcutPos);
        // Called for its side effect of moving the cursor to the first entry. The end of the list
        // is found through the has-next flag, not through the size.
        ShortcutListReadingUtils::getShortcutListSizeAndForwardPointer(&cursor);
        bool hasNext = !cursor.hasFailed();
        while (hasNext) {
            const ShortcutListReadingUtils::ShortcutFlags flags =
                    ShortcutListReadingUtils::getFlagsAndForwardPointer(&cursor);
            const int targetLength = ShortcutListReadingUtils::readShortcutTarget(WORD_CODE_POINT_LIMIT,
                                                                                  targetCodePoints, &cursor);
            // Must come before the entry is stored and before its has-next flag is used, as
            // neither can be relied on after a failed read. Shortcuts read earlier are kept.
            if (cursor.hasFailed()) {
                break;
            }
            const std::vector<int> target(targetCodePoints, targetCodePoints + targetLength);
            // Flags of 0x8F, for example, give probability 15 and a following entry, while 0x0A
            // gives 10 and ends the list.
            shortcuts.emplace_back(&target, ShortcutListReadingUtils::getProbabilityFromFlags(flags));
            hasNext = ShortcutListReadingUtils::hasNext(flags);
        }
    }

    // Both the marker code point and the not-a-word flag are required; the count is tested first
    // so that the first code point exists.
    const bool representsBeginningOfSentence =
            ptNodeParams.getCodePointCount() > 0 &&
            ptNodeParams.getCodePoints()[0] == BEGINNING_OF_SENTENCE_CODE_POINT && ptNodeParams.isNotAWord();
    const UnigramProperty unigramProperty(representsBeginningOfSentence, ptNodeParams.isNotAWord(),
                                          ptNodeParams.isBlacklisted(), ptNodeParams.getProbability(),
                                          NO_TIMESTAMP, 0 /* level */, 0 /* count */, &shortcuts);
    return WordProperty(&wordCodePoints, &unigramProperty, &bigrams);
}

int PatriciaTriePolicy::getNextWordAndNextToken(const int token, int *const outCodePoints,
                                                int *const outCodePointCount) {
    *outCodePointCount = 0;
    // A token is an index into the position list, and 0 always rebuilds that list, dropping what
    // an unfinished enumeration left behind.
    if (token == 0) {
        mTerminalPtNodePositionsForIteratingWords.clear();
        DynamicPtReadingHelper readingHelper(&mPtNodeReader, &mPtNodeArrayReader);
        readingHelper.startAtPtNodeArray(getRootPosition());
        TerminalPositionCollector collector(&mTerminalPtNodePositionsForIteratingWords, mDictBufferSize);
        if (!readingHelper.traverseAllPtNodesInPostorderDepthFirstManner(&collector)) {
            // The words collected before the trouble are still handed out.
            mIsCorrupted = true;
        }
    }
    const int terminalCount = static_cast<int>(mTerminalPtNodePositionsForIteratingWords.size());
    // Also covers an empty dictionary and a token used after the list was cleared; the code point
    // count is then still 0.
    if (token < 0 || token >= terminalCount) {
        return 0;
    }
    int unigramProbability = NO_PROBABILITY_VALUE;
    *outCodePointCount = getCodePointsAndProbabilityAndReturnCodePointCount(
            mTerminalPtNodePositionsForIteratingWords[token], WORD_CODE_POINT_LIMIT, outCodePoints,
            &unigramProbability);
    // Advances even if the word could not be rebuilt, so a code point count of 0 together with a
    // non-zero token does not mean the end.
    const int nextToken = token + 1;
    // With three words, tokens 0, 1 and 2 return 1, 2 and 0. The last word thus arrives together
    // with token 0, and a caller must use it before stopping, because passing that 0 back starts
    // over.
    if (nextToken >= terminalCount) {
        mTerminalPtNodePositionsForIteratingWords.clear();
        return 0;
    }
    return nextToken;
}

}  // namespace vocabrix
