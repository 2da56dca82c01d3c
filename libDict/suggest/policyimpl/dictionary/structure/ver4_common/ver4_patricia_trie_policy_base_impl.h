// Member definitions of Ver4PatriciaTriePolicyBase. Included only by the source file of each
// format, which instantiates the template for its traits.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_policy_base.h"

#include <cstdio>
#include <cstring>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dictionary/binary_dictionary_bigrams_iterator.h"
#include "libDict/suggest/core/dictionary/ngram_listener.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_entry.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/probability_entry.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

// Answers lookups and applies edits on a trie whose words link to their probabilities, word pairs
// and shortcuts through a terminal ID. Most calls first turn code points into a node position,
// then use that node's terminal ID to find the matching list in the side contents. Edits pass
// through the updating helper or node writer and adjust two in-memory counts, which reach the file
// when a plain flush passes them on. Failed reads and writes set a corruption flag that stays set
// for the object's life. The limit below starts refusal 1024 bytes early: a maximum of 1,048,576
// would refuse growth from tail position 1,047,552 on.
template <class Traits>
const int Ver4PatriciaTriePolicyBase<Traits>::MIN_DICT_SIZE_TO_REFUSE_DYNAMIC_OPERATIONS =
        Traits::DictConstants::MAX_DICTIONARY_SIZE - 1024;

namespace ver4_policy_detail {

// What the structure stores for a sentence start that is not yet in the dictionary.
inline const UnigramProperty &beginningOfSentenceUnigramProperty() {
    // Built once, on the first call, and alive until the program ends, so a caller may keep the
    // address of the returned object.
    static const UnigramProperty property(true /* representsBeginningOfSentence */, true /* isNotAWord */,
                                          false /* isBlacklisted */, 255 /* probability */, NO_TIMESTAMP,
                                          0 /* level */, 0 /* count */, nullptr /* shortcuts */);
    return property;
}

// Whether the query names the key: the whole query, and nothing but the key.
inline bool matchesQuery(const char *const query, const int queryLength, const char *const key) {
    // The length is compared first, so the query needs no terminating zero and a mere prefix
    // fails. UNIGRAM_COUNT has 13 characters: a query length of 13 can match, while 7 (UNIGRAM) or
    // 14 (a counted terminating zero) cannot. The negative check must precede the cast to size_t,
    // which would turn -1 into a huge value.
    return queryLength >= 0 && static_cast<size_t>(queryLength) == strlen(key) &&
           strncmp(query, key, static_cast<size_t>(queryLength)) == 0;
}

}  // namespace ver4_policy_detail

// Takes over the buffer set, so the parameter is empty after the first initialiser and the later
// ones must read mBuffers. The writer and the updating helper receive addresses of members
// declared before them; moving a declaration in the class would hand them objects that are not yet
// constructed. Both counts start from the header's values and are from then on kept up to date by
// the add and remove methods, not by rereading the header.
template <class Traits>
Ver4PatriciaTriePolicyBase<Traits>::Ver4PatriciaTriePolicyBase(Ver4DictBuffersPtr buffers)
    : mBuffers(std::move(buffers)),
      mHeaderPolicy(mBuffers->getHeaderPolicy()),
      mDictBuffer(mBuffers->getWritableTrieBuffer()),
      mBigramPolicy(mBuffers->getMutableBigramDictContent(), mBuffers->getTerminalPositionLookupTable(),
                    mHeaderPolicy),
      mShortcutPolicy(mBuffers->getMutableShortcutDictContent(), mBuffers->getTerminalPositionLookupTable()),
      mNodeReader(mDictBuffer, mBuffers->getProbabilityContent(), mHeaderPolicy),
      mPtNodeArrayReader(mDictBuffer),
      mNodeWriter(mDictBuffer, mBuffers.get(), mHeaderPolicy, &mNodeReader, &mPtNodeArrayReader,
                  &mBigramPolicy, &mShortcutPolicy),
      mUpdatingHelper(mDictBuffer, &mNodeReader, &mNodeWriter),
      mWritingHelper(mBuffers.get()),
      mUnigramCount(mHeaderPolicy->getUnigramCount()),
      mBigramCount(mHeaderPolicy->getBigramCount()),
      mTerminalPtNodePositionsForIteratingWords(),
      mIsCorrupted(false) {}

// Recognises an entry by two signs together: it is flagged as not a word and its first code point
// lies outside the Unicode range, as an added sentence-start marker does. A not-a-word entry
// spelled with ordinary characters fails the test, so it still reaches the search and still counts
// as a unigram. The length check comes first because the code point array is read at index 0.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::isNonWordInfo(const PtNodeParams &ptNodeParams) {
    return ptNodeParams.getCodePointCount() > 0 &&
           !CharUtils::isInUnicodeSpace(ptNodeParams.getCodePoints()[0]) && ptNodeParams.isNotAWord();
}

// Walks the sibling nodes below the given node and pushes one child for each that is not a
// sentence-start entry. Children that are no longer words are pushed too, with the terminal flag
// off, because longer words may hang below them: if "the" is deleted, its node is still needed to
// reach "then".
template <class Traits>
void Ver4PatriciaTriePolicyBase<Traits>::createAndGetAllChildDicNodes(
        const DicNode *const dicNode, DicNodeVector *const childDicNodes) const {
    if (!dicNode->hasChildren()) {
        return;
    }
    DynamicPtReadingHelper readingHelper(&mNodeReader, &mPtNodeArrayReader);
    readingHelper.startAtPtNodeArray(dicNode->getChildrenPtNodeArrayPos());
    while (!readingHelper.isAtEnd()) {
        const PtNodeParams ptNodeParams = readingHelper.fetchCurrentPtNode();
        // An invalid node gives no dependable sibling position, so the walk ends here and keeps
        // the children pushed so far.
        if (!ptNodeParams.isValid()) {
            break;
        }
        bool isTerminal = ptNodeParams.isTerminal() && !ptNodeParams.isDeleted();
        if (isTerminal && mHeaderPolicy->isDecayingDict()) {
            // A word whose probability has decayed away is not offered.
            isTerminal = ptNodeParams.getProbability() != NO_PROBABILITY_VALUE;
        }
        // The step to the next sibling has to come before the skip below; after it, a
        // sentence-start node would be fetched again without end.
        readingHelper.moveToNextSibling(ptNodeParams);
        if (isNonWordInfo(ptNodeParams)) {
            // The sentence-start entry never reaches the search.
            continue;
        }
        // Blacklisted and not-a-word entries are passed on as children with one combined flag, so
        // the search receives them marked instead of losing the branch beneath them.
        childDicNodes->pushLeavingChild(dicNode, ptNodeParams.getHeadPos(), ptNodeParams.getChildrenPos(),
                                        ptNodeParams.getProbability(), isTerminal, ptNodeParams.hasChildren(),
                                        ptNodeParams.isBlacklisted() || ptNodeParams.isNotAWord(),
                                        ptNodeParams.getCodePointCount(), ptNodeParams.getCodePoints());
    }
    // Checked once after the loop, since a read error also ends the walk. The method is const,
    // which is why the flag it sets is mutable.
    if (readingHelper.hasReadingError()) {
        mIsCorrupted = true;
    }
}

// Starts at the node itself instead of the root and lets the reading helper recover the whole
// word. The caller's array needs room for maxCodePointCount entries. Deletion is not checked here,
// so a caller that cares must do so.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getCodePointsAndProbabilityAndReturnCodePointCount(
        const int ptNodePos, const int maxCodePointCount, int *const outCodePoints,
        int *const outUnigramProbability) const {
    DynamicPtReadingHelper readingHelper(&mNodeReader, &mPtNodeArrayReader);
    readingHelper.startAtPtNode(ptNodePos);
    const int codePointCount = readingHelper.getCodePointsAndProbabilityAndReturnCodePointCount(
            maxCodePointCount, outCodePoints, outUnigramProbability);
    if (readingHelper.hasReadingError()) {
        mIsCorrupted = true;
    }
    return codePointCount;
}

// Searches from the root and adds the deletion check that the other word-level methods rely on:
// they can treat NO_DICT_POSITION as "absent or removed" without looking at the node's flags. The
// position describes the trie as it is now; look it up again after an update instead of keeping
// it.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getTerminalPtNodePositionOfWord(
        const int *const inWord, const int length, const bool forceLowerCaseSearch) const {
    DynamicPtReadingHelper readingHelper(&mNodeReader, &mPtNodeArrayReader);
    readingHelper.startAtPtNodeArray(getRootPosition());
    const int ptNodePos = readingHelper.getTerminalPtNodePositionOfWord(inWord, length, forceLowerCaseSearch);
    if (readingHelper.hasReadingError()) {
        mIsCorrupted = true;
    }
    // This test must come before the fetch below, which needs a real node position.
    if (ptNodePos == NO_DICT_POSITION) {
        return NO_DICT_POSITION;
    }
    // A removed word keeps its node until the next garbage collection; it is not in the dictionary.
    if (mNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos).isDeleted()) {
        return NO_DICT_POSITION;
    }
    return ptNodePos;
}

// Combines the two values in one of two ways. A decaying dictionary leaves it all to the
// forgetting curve, missing values included. Otherwise the bigram value replaces the unigram value
// and is not mixed with it: 120 and 180 give 180, and 120 with no bigram gives 120. A missing
// unigram gives no probability even when a bigram value exists.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getProbability(const int unigramProbability,
                                                       const int bigramProbability) const {
    if (mHeaderPolicy->isDecayingDict()) {
        return ForgettingCurveUtils::getProbability(unigramProbability, bigramProbability);
    }
    if (unigramProbability == NO_PROBABILITY_VALUE) {
        return NO_PROBABILITY_VALUE;
    }
    if (bigramProbability == NO_PROBABILITY_VALUE) {
        return unigramProbability;
    }
    return bigramProbability;
}

// Gives the word's own probability when no context is passed, and the probability after the
// previous word when one is. With a context there is no fallback to the unigram: a word of
// probability 120 that has no usable entry in the previous word's list yields
// NO_PROBABILITY_VALUE. Only the first element of the context array is read.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getProbabilityOfPtNode(const int *const prevWordsPtNodePos,
                                                               const int ptNodePos) const {
    if (ptNodePos == NO_DICT_POSITION) {
        return NO_PROBABILITY_VALUE;
    }
    const PtNodeParams ptNodeParams = mNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos);
    if (ptNodeParams.isDeleted() || ptNodeParams.isBlacklisted() || ptNodeParams.isNotAWord()) {
        return NO_PROBABILITY_VALUE;
    }
    if (prevWordsPtNodePos) {
        BinaryDictionaryBigramsIterator bigramsIt(&mBigramPolicy,
                                                  getBigramsPositionOfPtNode(prevWordsPtNodePos[0]));
        const int maxEntryCount = mBuffers->getBigramDictContent()->getMaxEntryCountInList();
        // The read counter bounds the walk, so a damaged list that leads back to itself still
        // ends.
        for (int readCount = 0; bigramsIt.hasNext() && readCount <= maxEntryCount; ++readCount) {
            bigramsIt.next();
            // An entry for this word that has no probability does not end the search; the walk
            // goes on as if it had not matched.
            if (bigramsIt.getBigramPos() == ptNodePos && bigramsIt.getProbability() != NO_PROBABILITY_VALUE) {
                return getProbability(ptNodeParams.getProbability(), bigramsIt.getProbability());
            }
        }
        return NO_PROBABILITY_VALUE;
    }
    return getProbability(ptNodeParams.getProbability(), NO_PROBABILITY_VALUE);
}

// Reports the entries of the previous word's list in stored order, with the same bound on reads as
// the probability lookup. Nothing is filtered: the listener also receives entries without a
// probability and has to judge the target position itself.
template <class Traits>
void Ver4PatriciaTriePolicyBase<Traits>::iterateNgramEntries(const int *const prevWordsPtNodePos,
                                                             NgramListener *const listener) const {
    if (!prevWordsPtNodePos || !listener) {
        return;
    }
    BinaryDictionaryBigramsIterator bigramsIt(&mBigramPolicy,
                                              getBigramsPositionOfPtNode(prevWordsPtNodePos[0]));
    const int maxEntryCount = mBuffers->getBigramDictContent()->getMaxEntryCountInList();
    for (int readCount = 0; bigramsIt.hasNext() && readCount <= maxEntryCount; ++readCount) {
        bigramsIt.next();
        listener->onVisitEntry(bigramsIt.getProbability(), bigramsIt.getBigramPos());
    }
}

// Goes from node to terminal ID to list head. The ID, not the node position, is the key of the
// shortcut content. A deleted node reports no list, so shortcuts of a removed word cannot be
// reached through it.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getShortcutPositionOfPtNode(const int ptNodePos) const {
    if (ptNodePos == NO_DICT_POSITION) {
        return NO_DICT_POSITION;
    }
    const PtNodeParams ptNodeParams(mNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos));
    if (ptNodeParams.isDeleted()) {
        return NO_DICT_POSITION;
    }
    return mBuffers->getShortcutDictContent()->getShortcutListHeadPos(ptNodeParams.getTerminalId());
}

// The bigram counterpart of the shortcut lookup, keyed by the same terminal ID. Because a deleted
// node reports no list here, a removed word stops acting as a context for the probability and
// n-gram methods too.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getBigramsPositionOfPtNode(const int ptNodePos) const {
    if (ptNodePos == NO_DICT_POSITION) {
        return NO_DICT_POSITION;
    }
    const PtNodeParams ptNodeParams(mNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos));
    if (ptNodeParams.isDeleted()) {
        return NO_DICT_POSITION;
    }
    return mBuffers->getBigramDictContent()->getBigramListHeadPos(ptNodeParams.getTerminalId());
}

// Tests the tail position, which includes appended data, so a trie that was small when opened can
// reach the limit through updates alone.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::refusesGrowth() const {
    return !mBuffers->isUpdatable() ||
           mDictBuffer->getTailPosition() >= MIN_DICT_SIZE_TO_REFUSE_DYNAMIC_OPERATIONS;
}

// Adds or updates a word in two stages: first the trie entry with its probability, then the
// shortcuts attached to it. Every length is checked before anything is written. A false result
// from the second stage does not undo the first, so the word and any shortcuts already attached
// stay in place, and the count stays raised.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::addUnigramEntry(const int *const word, const int length,
                                                         const UnigramProperty *const unigramProperty) {
    if (refusesGrowth() || word == nullptr || unigramProperty == nullptr || length < 0 ||
        length > WORD_CODE_POINT_LIMIT) {
        return false;
    }
    // All targets are checked before the trie is touched, so one overlong target rejects the call
    // with nothing stored.
    for (const auto &shortcut : unigramProperty->getShortcuts()) {
        if (shortcut.getTargetCodePoints().size() > static_cast<size_t>(WORD_CODE_POINT_LIMIT)) {
            return false;
        }
    }
    int codePointsToAdd[WORD_CODE_POINT_LIMIT];
    int codePointCountToAdd = length;
    memmove(codePointsToAdd, word, sizeof(int) * static_cast<size_t>(length));
    // A sentence start must be stored with the marker as its first code point. An empty word
    // becomes the marker alone, with count 1; a word of length 3 becomes 4 code points; a word
    // that already starts with the marker is left as it is. A word without the marker at the full
    // limit has no room for it, so its count is set to 0 and rejected below.
    if (unigramProperty->representsBeginningOfSentence()) {
        if (length > 0 && word[0] == BEGINNING_OF_SENTENCE_CODE_POINT) {
            // The marker is already there.
        } else if (length < WORD_CODE_POINT_LIMIT) {
            memmove(codePointsToAdd + 1, word, sizeof(int) * static_cast<size_t>(length));
            codePointsToAdd[0] = BEGINNING_OF_SENTENCE_CODE_POINT;
            codePointCountToAdd = length + 1;
        } else {
            codePointCountToAdd = 0;
        }
    }
    // Also catches an empty word that is not a sentence start, for which there would be no node to
    // create.
    if (codePointCountToAdd <= 0) {
        return false;
    }
    DynamicPtReadingHelper readingHelper(&mNodeReader, &mPtNodeArrayReader);
    readingHelper.startAtPtNodeArray(getRootPosition());
    bool addedNewUnigram = false;
    if (!mUpdatingHelper.addUnigramWord(&readingHelper, codePointsToAdd, codePointCountToAdd, unigramProperty,
                                        &addedNewUnigram)) {
        return false;
    }
    // Updating an existing word leaves the count alone. Sentence starts are left out as well,
    // which matches the removal method, where they do not lower the count.
    if (addedNewUnigram && !unigramProperty->representsBeginningOfSentence()) {
        mUnigramCount++;
    }
    if (unigramProperty->getShortcuts().empty()) {
        return true;
    }
    // The adding call reports success but no position, so the word is looked up again to find the
    // node the shortcuts belong to.
    const int wordPos = getTerminalPtNodePositionOfWord(word, length, false /* forceLowerCaseSearch */);
    if (wordPos == NO_DICT_POSITION) {
        return false;
    }
    for (const auto &shortcut : unigramProperty->getShortcuts()) {
        const std::vector<int> &target = shortcut.getTargetCodePoints();
        if (!mUpdatingHelper.addShortcutTarget(wordPos, target.data(), static_cast<int>(target.size()),
                                               shortcut.getProbability())) {
            return false;
        }
    }
    return true;
}

// Marks the node as deleted and leaves it in the trie, so the nodes below it stay reachable. The
// word's bigram count is not changed here. Formats whose trait forbids removal return false before
// any lookup.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::removeUnigramEntry(const int *const word, const int length) {
    if (!Traits::CAN_REMOVE_WORDS || !mBuffers->isUpdatable()) {
        return false;
    }
    const int ptNodePos = getTerminalPtNodePositionOfWord(word, length, false /* forceLowerCaseSearch */);
    if (ptNodePos == NO_DICT_POSITION) {
        return false;
    }
    const PtNodeParams ptNodeParams = mNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos);
    if (!ptNodeParams.isValid() || ptNodeParams.isDeleted()) {
        return false;
    }
    if (!mNodeWriter.markPtNodeAsDeleted(&ptNodeParams)) {
        return false;
    }
    // The parameters were read before the node was marked, so they still describe the entry as it
    // was. A sentence start was not counted when added and must not be subtracted now.
    if (!isNonWordInfo(ptNodeParams)) {
        mUnigramCount--;
    }
    return true;
}

// Resolves the previous word through this object's own lookup, with exact case. The array starts
// as "not found", so the result is defined even if nothing is written to it.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getPrevWordPtNodePos(const PrevWordsInfo *const prevWordsInfo) const {
    int prevWordsPtNodePos[1] = {NO_DICT_POSITION};
    prevWordsInfo->getPrevWordsTerminalPtNodePos(this, prevWordsPtNodePos, false /* tryLowerCaseSearch */);
    return prevWordsPtNodePos[0];
}

// Links a previous word to a target word that must already exist; an unknown target is refused,
// not created. The previous word must exist too, except for a sentence start, which is added on
// demand. If the target then turns out to be missing, the new sentence start remains in the trie,
// without effect on the unigram count.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::addNgramEntry(const PrevWordsInfo *const prevWordsInfo,
                                                       const BigramProperty *const bigramProperty) {
    if (refusesGrowth() || prevWordsInfo == nullptr || bigramProperty == nullptr ||
        !prevWordsInfo->isValid()) {
        return false;
    }
    const std::vector<int> &targetCodePoints = bigramProperty->getTargetCodePoints();
    if (targetCodePoints.size() > static_cast<size_t>(WORD_CODE_POINT_LIMIT)) {
        return false;
    }
    int prevWordPtNodePos = getPrevWordPtNodePos(prevWordsInfo);
    if (prevWordPtNodePos == NO_DICT_POSITION) {
        if (!prevWordsInfo->isNthPrevWordBeginningOfSentence(1 /* n */)) {
            return false;
        }
        // The sentence start becomes a not-a-word entry of its own.
        if (!addUnigramEntry(prevWordsInfo->getNthPrevWordCodePoints(1 /* n */),
                             prevWordsInfo->getNthPrevWordCodePointCount(1 /* n */),
                             &ver4_policy_detail::beginningOfSentenceUnigramProperty())) {
            return false;
        }
        // The add returns only success or failure, so the position of the new entry has to be
        // looked up.
        prevWordPtNodePos = getPrevWordPtNodePos(prevWordsInfo);
        if (prevWordPtNodePos == NO_DICT_POSITION) {
            return false;
        }
    }
    // Done after the possible insertion above, so that the position reflects the trie as the
    // n-gram update will find it.
    const int wordPos = getTerminalPtNodePositionOfWord(targetCodePoints.data(),
                                                        static_cast<int>(targetCodePoints.size()),
                                                        false /* forceLowerCaseSearch */);
    if (wordPos == NO_DICT_POSITION) {
        return false;
    }
    bool addedNewBigram = false;
    if (!mUpdatingHelper.addNgramEntry(IntArrayView(&prevWordPtNodePos, 1), wordPos, bigramProperty,
                                       &addedNewBigram)) {
        return false;
    }
    // Replacing the values of an existing pair succeeds without raising the count.
    if (addedNewBigram) {
        mBigramCount++;
    }
    return true;
}

// Both words must be found, with exact case, before anything is removed. Unlike the adding method,
// it does not create a missing sentence start. The count drops only after the helper reports
// success, so asking for an unknown word leaves it unchanged.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::removeNgramEntry(const PrevWordsInfo *const prevWordsInfo,
                                                          const int *const word, const int length) {
    if (refusesGrowth() || prevWordsInfo == nullptr || !prevWordsInfo->isValid()) {
        return false;
    }
    const int prevWordPtNodePos = getPrevWordPtNodePos(prevWordsInfo);
    if (prevWordPtNodePos == NO_DICT_POSITION) {
        return false;
    }
    const int wordPos = getTerminalPtNodePositionOfWord(word, length, false /* forceLowerCaseSearch */);
    if (wordPos == NO_DICT_POSITION) {
        return false;
    }
    if (!mUpdatingHelper.removeNgramEntry(IntArrayView(&prevWordPtNodePos, 1), wordPos)) {
        return false;
    }
    mBigramCount--;
    return true;
}

// Writes the current state together with the two live counts; without them the file would not
// reflect additions and removals since the buffers were opened. A failed write marks the whole
// structure as corrupted, whereas a read-only set merely returns false.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::flush(const char *const filePath) {
    if (!mBuffers->isUpdatable()) {
        return false;
    }
    if (!mWritingHelper.writeToDictFile(filePath, mUnigramCount, mBigramCount)) {
        mIsCorrupted = true;
        return false;
    }
    return true;
}

// Passes the root position instead of the counts, because collection works from the root of the
// trie. As with the plain flush, failure sets the corruption flag and a read-only set is turned
// away without setting it.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::flushWithGC(const char *const filePath) {
    if (!mBuffers->isUpdatable()) {
        return false;
    }
    if (!mWritingHelper.writeToDictFileWithGC(getRootPosition(), filePath)) {
        mIsCorrupted = true;
        return false;
    }
    return true;
}

// Goes from hard limits to upkeep: the first three tests apply to any updatable dictionary, and
// only then may a decaying one ask for a run based on its word and pair counts. mindsBlockByGC
// affects that last decision alone, so a caller that wants to avoid blocking still gets true when
// space runs short.
template <class Traits>
bool Ver4PatriciaTriePolicyBase<Traits>::needsToRunGC(const bool mindsBlockByGC) const {
    if (!mBuffers->isUpdatable()) {
        return false;
    }
    if (mBuffers->isNearSizeLimit()) {
        // Additional buffer size is near the limit.
        return true;
    }
    // Adds the extension recorded in the header to the one used since opening. The cast makes the
    // addition 64 bits wide, so two large int values cannot overflow before the comparison.
    if (static_cast<int64_t>(mHeaderPolicy->getExtendedRegionSize()) +
                mDictBuffer->getUsedAdditionalBufferSize() >
        Ver4DictConstants::MAX_DICT_EXTENDED_REGION_SIZE) {
        // Total extended region size of the trie exceeds the limit.
        return true;
    }
    // The second condition matters for a trie that is already at the limit when opened: with no
    // additional data used, its size alone does not request a run.
    if (mDictBuffer->getTailPosition() >= MIN_DICT_SIZE_TO_REFUSE_DYNAMIC_OPERATIONS &&
        mDictBuffer->getUsedAdditionalBufferSize() > 0) {
        // Needs to reduce dictionary size.
        return true;
    }
    if (mHeaderPolicy->isDecayingDict()) {
        return ForgettingCurveUtils::needsToDecay(mindsBlockByGC, mUnigramCount, mBigramCount, mHeaderPolicy);
    }
    return false;
}

// Writes the answer as decimal text. An unknown query leaves the output buffer untouched, so the
// caller should initialise it. Text that does not fit is cut but still terminated: 12345 in a
// buffer of 4 becomes "123".
template <class Traits>
void Ver4PatriciaTriePolicyBase<Traits>::getProperty(const char *const query, const int queryLength,
                                                     char *const outResult, const int maxResultLength) {
    if (query == nullptr || outResult == nullptr || maxResultLength <= 0) {
        return;
    }
    const size_t resultBufferSize = static_cast<size_t>(maxResultLength);
    if (ver4_policy_detail::matchesQuery(query, queryLength, UNIGRAM_COUNT_QUERY)) {
        snprintf(outResult, resultBufferSize, "%d", mUnigramCount);
    } else if (ver4_policy_detail::matchesQuery(query, queryLength, BIGRAM_COUNT_QUERY)) {
        snprintf(outResult, resultBufferSize, "%d", mBigramCount);
    } else if (ver4_policy_detail::matchesQuery(query, queryLength, MAX_UNIGRAM_COUNT_QUERY)) {
        // A decaying dictionary reports its configured maximum times the hard-limit weight, with
        // the fraction dropped; a maximum of 1001 and a weight of 1.5 would give 1501. Other
        // dictionaries have no word limit to report, so the size limit of the dictionary stands in
        // for it.
        snprintf(outResult, resultBufferSize, "%d",
                 mHeaderPolicy->isDecayingDict()
                         ? static_cast<int>(static_cast<float>(mHeaderPolicy->getMaxUnigramCount()) *
                                            ForgettingCurveUtils::UNIGRAM_COUNT_HARD_LIMIT_WEIGHT)
                         : static_cast<int>(Ver4DictConstants::MAX_DICTIONARY_SIZE));
    } else if (ver4_policy_detail::matchesQuery(query, queryLength, MAX_BIGRAM_COUNT_QUERY)) {
        snprintf(outResult, resultBufferSize, "%d",
                 mHeaderPolicy->isDecayingDict()
                         ? static_cast<int>(static_cast<float>(mHeaderPolicy->getMaxBigramCount()) *
                                            ForgettingCurveUtils::BIGRAM_COUNT_HARD_LIMIT_WEIGHT)
                         : static_cast<int>(Ver4DictConstants::MAX_DICTIONARY_SIZE));
    }
}

// Collects everything stored for one word: its flags and history, its bigrams and its shortcuts.
// An absent or removed word gives a default-constructed property. Being const, it can still set
// the corruption flag through the lookups it makes.
template <class Traits>
const WordProperty Ver4PatriciaTriePolicyBase<Traits>::getWordProperty(const int *const codePoints,
                                                                       const int codePointCount) const {
    const int ptNodePos =
            getTerminalPtNodePositionOfWord(codePoints, codePointCount, false /* forceLowerCaseSearch */);
    if (ptNodePos == NO_DICT_POSITION) {
        return WordProperty();
    }
    const PtNodeParams ptNodeParams = mNodeReader.fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos);
    if (!ptNodeParams.isValid() || ptNodeParams.isDeleted()) {
        return WordProperty();
    }
    const std::vector<int> codePointVector(ptNodeParams.getCodePoints(),
                                           ptNodeParams.getCodePoints() + ptNodeParams.getCodePointCount());
    // The entry is kept in a named local because the history pointer taken from it is used until
    // the end of the method.
    const ProbabilityEntry probabilityEntry =
            mBuffers->getProbabilityContent()->getProbabilityEntry(ptNodeParams.getTerminalId());
    const HistoricalInfo *const historicalInfo = probabilityEntry.getHistoricalInfo();
    // Fetch bigram information.
    std::vector<BigramProperty> bigrams;
    const int bigramListPos = getBigramsPositionOfPtNode(ptNodePos);
    if (bigramListPos != NO_DICT_POSITION) {
        int bigramWord1CodePoints[WORD_CODE_POINT_LIMIT];
        // A damaged list gives the entries read before the damage.
        mBuffers->getBigramDictContent()->forEachEntryInList(
                bigramListPos, [&](const BigramEntry &bigramEntry, const int /* entryPos */) {
                    // A bigram names its target by terminal ID, so the table is needed to get a
                    // node position. An ID without a position is skipped, and returning true lets
                    // the walk go on to the next entry.
                    const int word1TerminalPtNodePos =
                            mBuffers->getTerminalPositionLookupTable()->getTerminalPtNodePosition(
                                    bigramEntry.getTargetTerminalId());
                    if (word1TerminalPtNodePos == NO_DICT_POSITION) {
                        return true;
                    }
                    // Word (unigram) probability
                    int word1Probability = NO_PROBABILITY_VALUE;
                    // Turns the target node back into its spelling. The array is shared by all
                    // entries and overwritten each time, which is why the code points are copied
                    // into a vector before use.
                    const int codePointCount = getCodePointsAndProbabilityAndReturnCodePointCount(
                            word1TerminalPtNodePos, WORD_CODE_POINT_LIMIT, bigramWord1CodePoints,
                            &word1Probability);
                    const std::vector<int> word1(bigramWord1CodePoints,
                                                 bigramWord1CodePoints + codePointCount);
                    const HistoricalInfo *const bigramHistoricalInfo = bigramEntry.getHistoricalInfo();
                    // With history present, the probability is derived from it through the
                    // forgetting curve; otherwise the stored value is taken directly.
                    const int probability = bigramEntry.hasHistoricalInfo()
                                                    ? ForgettingCurveUtils::decodeProbability(
                                                              bigramEntry.getHistoricalInfo(), mHeaderPolicy)
                                                    : bigramEntry.getProbability();
                    bigrams.emplace_back(&word1, probability, bigramHistoricalInfo->getTimeStamp(),
                                         bigramHistoricalInfo->getLevel(), bigramHistoricalInfo->getCount());
                    return true;
                });
    }
    // Fetch shortcut information.
    std::vector<UnigramProperty::ShortcutProperty> shortcuts;
    int shortcutPos = getShortcutPositionOfPtNode(ptNodePos);
    if (shortcutPos != NO_DICT_POSITION) {
        int shortcutTarget[WORD_CODE_POINT_LIMIT];
        const ShortcutDictContent *const shortcutDictContent = mBuffers->getShortcutDictContent();
        bool hasNext = true;
        while (hasNext) {
            int shortcutTargetLength = 0;
            int shortcutProbability = NO_PROBABILITY_VALUE;
            // Remembers where this entry starts, since the read below moves shortcutPos forward.
            const int entryPos = shortcutPos;
            shortcutDictContent->getShortcutEntryAndAdvancePosition(
                    WORD_CODE_POINT_LIMIT, shortcutTarget, &shortcutTargetLength, &shortcutProbability,
                    &hasNext, &shortcutPos);
            // A read that did not advance would repeat for ever, so the loop stops, discards that
            // entry and keeps the shortcuts gathered before it.
            if (shortcutPos == entryPos) {
                break;
            }
            const std::vector<int> target(shortcutTarget, shortcutTarget + shortcutTargetLength);
            shortcuts.emplace_back(&target, shortcutProbability);
        }
    }
    // The sentence-start flag is not stored by itself; it is worked out from the leading marker
    // together with the not-a-word flag.
    const UnigramProperty unigramProperty(
            ptNodeParams.getCodePointCount() > 0 &&
                    ptNodeParams.getCodePoints()[0] == BEGINNING_OF_SENTENCE_CODE_POINT &&
                    ptNodeParams.isNotAWord(),
            ptNodeParams.isNotAWord(), ptNodeParams.isBlacklisted(), ptNodeParams.getProbability(),
            historicalInfo->getTimeStamp(), historicalInfo->getLevel(), historicalInfo->getCount(),
            &shortcuts);
    return WordProperty(&codePointVector, &unigramProperty, &bigrams);
}

// Enumerates words one per call. Token 0 builds a list of terminal positions, and each later token
// is an index into it. With three words the calls 0, 1, 2 return 1, 2, 0. A returned 0 means there
// is nothing further; the code point count tells a last word from an empty dictionary or a bad
// token, which leave it at 0. The output array needs room for WORD_CODE_POINT_LIMIT entries.
template <class Traits>
int Ver4PatriciaTriePolicyBase<Traits>::getNextWordAndNextToken(const int token, int *const outCodePoints,
                                                                int *const outCodePointCount) {
    *outCodePointCount = 0;
    // The list is a snapshot and is not refreshed by later tokens, so the dictionary should not be
    // updated during an enumeration. Starting again with 0 drops an unfinished one.
    if (token == 0) {
        mTerminalPtNodePositionsForIteratingWords.clear();
        DynamicPtReadingHelper::TraversePolicyToGetAllTerminalPtNodePositions traversePolicy(
                &mTerminalPtNodePositionsForIteratingWords);
        DynamicPtReadingHelper readingHelper(&mNodeReader, &mPtNodeArrayReader);
        readingHelper.startAtPtNodeArray(getRootPosition());
        readingHelper.traverseAllPtNodesInPostorderDepthFirstManner(&traversePolicy);
    }
    const int terminalPtNodePositionsVectorSize =
            static_cast<int>(mTerminalPtNodePositionsForIteratingWords.size());
    // Also covers a token used after the list was cleared, or before any enumeration began: the
    // list is then empty and every index is out of range.
    if (token < 0 || token >= terminalPtNodePositionsVectorSize) {
        return 0;
    }
    const int terminalPtNodePos = mTerminalPtNodePositionsForIteratingWords[static_cast<size_t>(token)];
    int unigramProbability = NO_PROBABILITY_VALUE;
    *outCodePointCount = getCodePointsAndProbabilityAndReturnCodePointCount(
            terminalPtNodePos, WORD_CODE_POINT_LIMIT, outCodePoints, &unigramProbability);
    const int nextToken = token + 1;
    if (nextToken >= terminalPtNodePositionsVectorSize) {
        // All words have been iterated.
        mTerminalPtNodePositionsForIteratingWords.clear();
        return 0;
    }
    return nextToken;
}

}  // namespace vocabrix
