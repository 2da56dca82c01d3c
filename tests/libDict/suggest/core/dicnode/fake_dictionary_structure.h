// A small in-memory dictionary structure for tests of the search-node layer: child arrays, words,
// n-gram lists and a header, all set up by the test, with counters of the calls the code under test
// makes.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dictionary/ngram_listener.h"
#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"

namespace vocabrix::testing_support {

// A header in which only the umlaut flag varies between tests. The attribute map and the locale
// are default-constructed members, so their getters return the address of an empty container and
// not null.
class FakeHeaderPolicy : public DictionaryHeaderStructurePolicy {
  public:
    explicit FakeHeaderPolicy(const bool germanUmlauts) : mGermanUmlauts(germanUmlauts) {}

    int getFormatVersionNumber() const override { return 2; }
    int getSize() const override { return 0; }
    const AttributeMap *getAttributeMap() const override { return &mAttributes; }
    bool requiresGermanUmlautProcessing() const override { return mGermanUmlauts; }
    float getMultiWordCostMultiplier() const override { return 1.0f; }
    void readHeaderValueOrQuestionMark(const char *const, int *, int) const override {}
    bool shouldBoostExactMatches() const override { return false; }
    const std::vector<int> *getLocale() const override { return &mLocale; }
    bool supportsBeginningOfSentence() const override { return false; }

  private:
    bool mGermanUmlauts;
    AttributeMap mAttributes;
    std::vector<int> mLocale;
};

// Child arrays, words and n-grams are three separate tables, and nothing checks that a position
// used in one appears in another. A test that needs them to agree must pass matching positions
// itself.
class FakeDictionaryStructure : public DictionaryStructureWithBufferPolicy {
  public:
    // Holds the arguments that createAndGetAllChildDicNodes() hands to pushLeavingChild(). One
    // child may carry several code points; their count is taken from the vector's size.
    struct Child {
        int ptNodePos;
        int childrenPos;
        int probability;
        bool isTerminal;
        bool hasChildren;
        bool isBlacklistedOrNotAWord;
        std::vector<int> codePoints;
    };

    // One recorded call of getTerminalPtNodePositionOfWord(), with the code points as the caller
    // passed them, before any lower-casing.
    struct Lookup {
        std::vector<int> codePoints;
        bool forceLowerCase;
    };

    static constexpr int ROOT_POSITION = 0;

    explicit FakeDictionaryStructure(const bool germanUmlauts = false) : mHeader(germanUmlauts) {}

    // Test set-up.
    void addChildren(const int arrayPos, std::vector<Child> children) {
        // A second call with the same position replaces the earlier array; it does not append to
        // it.
        mArrays[arrayPos] = std::move(children);
    }
    // Adding the same word again overwrites its position. A forced lower-case search folds the
    // query but not these keys, so a word stored with ASCII capitals cannot be found that way.
    void addWord(std::vector<int> word, const int terminalPos) { mWords[std::move(word)] = terminalPos; }
    void addNgram(const int prevPos, const int probability, const int targetPos) {
        // Entries are kept in the order added, duplicates included, because tests of repeated
        // targets depend on the later one being seen last.
        mNgrams[prevPos].emplace_back(probability, targetPos);
    }

    // Observations.
    const std::vector<Lookup> &lookups() const { return mLookups; }
    int ngramIterationCount() const { return mNgramIterationCount; }
    int probabilityOfPtNodeCount() const { return mProbabilityOfPtNodeCount; }
    int childArrayReadCount() const { return mChildArrayReadCount; }

    // The combination rule: a listed n-gram adds 1000 to its own probability, so that a test can
    // tell which path answered.
    static int combine(const int unigram, const int bigram) {
        // Without a unigram probability there is no answer, even if an n-gram is listed.
        if (unigram == NO_PROBABILITY_VALUE) {
            return NO_PROBABILITY_VALUE;
        }
        // For example, combine(40, 7) gives 1007, while combine(40, NO_PROBABILITY_VALUE) gives
        // 40. Unigram values in tests should stay below 1000 to keep the two apart.
        return bigram == NO_PROBABILITY_VALUE ? unigram : 1000 + bigram;
    }

    int getRootPosition() const override { return ROOT_POSITION; }

    void createAndGetAllChildDicNodes(const DicNode *const dicNode,
                                      DicNodeVector *const childDicNodes) const override {
        // Counted before the checks below, so a call on a childless node or an unknown array
        // position counts as a read too.
        ++mChildArrayReadCount;
        if (!dicNode->hasChildren()) {
            return;
        }
        const auto it = mArrays.find(dicNode->getChildrenPtNodeArrayPos());
        if (it == mArrays.end()) {
            return;
        }
        // Children are pushed in the order given to addChildren(). The code point pointer refers
        // to the stored vector, so it stays valid only until that array is replaced or the
        // structure is destroyed.
        for (const Child &child : it->second) {
            childDicNodes->pushLeavingChild(
                    dicNode, child.ptNodePos, child.childrenPos, child.probability, child.isTerminal,
                    child.hasChildren, child.isBlacklistedOrNotAWord,
                    static_cast<int>(child.codePoints.size()), child.codePoints.data());
        }
    }

    int getCodePointsAndProbabilityAndReturnCodePointCount(const int, const int, int *const,
                                                           int *const) const override {
        // Neither output array is written; the count of 0 is the whole answer.
        return 0;
    }

    int getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                        const bool forceLowerCaseSearch) const override {
        // A negative length is treated as 0, since an end before the start would be an invalid
        // range for the vector.
        std::vector<int> word(inWord, inWord + (length > 0 ? length : 0));
        mLookups.push_back({word, forceLowerCaseSearch});
        if (forceLowerCaseSearch) {
            for (int &c : word) {
                // Only ASCII capitals are folded: 'A' (65) becomes 65 + 32 = 97. A letter such as
                // 0xC4 is looked up unchanged.
                if (c >= 'A' && c <= 'Z') {
                    c += 'a' - 'A';
                }
            }
        }
        const auto it = mWords.find(word);
        // An empty query finds nothing, even if a test has added an empty word.
        return (length > 0 && it != mWords.end()) ? it->second : NO_DICT_POSITION;
    }

    int getProbability(const int unigramProbability, const int bigramProbability) const override {
        return combine(unigramProbability, bigramProbability);
    }

    int getProbabilityOfPtNode(const int *const prevWordsPtNodePos, const int ptNodePos) const override {
        // Counted before the null and position checks, so calls that end in NO_PROBABILITY_VALUE
        // are counted as well.
        ++mProbabilityOfPtNodeCount;
        if (ptNodePos == NO_DICT_POSITION || !prevWordsPtNodePos) {
            return NO_PROBABILITY_VALUE;
        }
        // Only the nearest slot, index 0, is read, so a non-null array needs at least one element.
        const auto it = mNgrams.find(prevWordsPtNodePos[0]);
        if (it == mNgrams.end()) {
            return NO_PROBABILITY_VALUE;
        }
        // The scan runs to the end without a break, so the last entry for a target wins. Entries
        // (5, 200) and (6, 200) answer 1006 for target 200.
        int found = NO_PROBABILITY_VALUE;
        for (const auto &[probability, target] : it->second) {
            if (target == ptNodePos) {
                found = probability;
            }
        }
        // Unigram probabilities do not matter to the callers under test; 0 stands for them.
        return found == NO_PROBABILITY_VALUE ? NO_PROBABILITY_VALUE : combine(0, found);
    }

    void iterateNgramEntries(const int *const prevWordsPtNodePos,
                             NgramListener *const listener) const override {
        // Counts calls, not entries; a call with a null array or an unlisted previous word adds
        // one too.
        ++mNgramIterationCount;
        if (!prevWordsPtNodePos) {
            return;
        }
        const auto it = mNgrams.find(prevWordsPtNodePos[0]);
        if (it == mNgrams.end()) {
            return;
        }
        // The listener gets the stored probability without the 1000 added by combine(), and gets
        // entries with negative or missing targets as well. Filtering them is left to the
        // listener.
        for (const auto &[probability, target] : it->second) {
            listener->onVisitEntry(probability, target);
        }
    }

    int getShortcutPositionOfPtNode(const int) const override { return NO_DICT_POSITION; }
    const DictionaryHeaderStructurePolicy *getHeaderStructurePolicy() const override { return &mHeader; }
    const DictionaryShortcutsStructurePolicy *getShortcutsStructurePolicy() const override { return nullptr; }
    bool addUnigramEntry(const int *const, const int, const UnigramProperty *const) override { return false; }
    bool removeUnigramEntry(const int *const, const int) override { return false; }
    bool addNgramEntry(const PrevWordsInfo *const, const BigramProperty *const) override { return false; }
    bool removeNgramEntry(const PrevWordsInfo *const, const int *const, const int) override { return false; }
    bool flush(const char *const) override { return false; }
    bool flushWithGC(const char *const) override { return false; }
    bool needsToRunGC(const bool) const override { return false; }
    void getProperty(const char *const, const int, char *const, const int) override {}
    // The count is set to 0 so that a caller does not read an uninitialized length. The pointer
    // must not be null.
    int getNextWordAndNextToken(const int, int *const, int *const outCodePointCount) override {
        *outCodePointCount = 0;
        return 0;
    }
    bool isCorrupted() const override { return false; }

  private:
    FakeHeaderPolicy mHeader;
    std::map<int, std::vector<Child>> mArrays;
    std::map<std::vector<int>, int> mWords;
    // Maps the position of the previous word to its (probability, target position) pairs.
    std::map<int, std::vector<std::pair<int, int>>> mNgrams;
    // This log and the counters are mutable because the overridden query methods that update them
    // are const.
    mutable std::vector<Lookup> mLookups;
    mutable int mNgramIterationCount = 0;
    mutable int mProbabilityOfPtNodeCount = 0;
    mutable int mChildArrayReadCount = 0;
};

}  // namespace vocabrix::testing_support
