// One step of the suggestion search: where in the trie the walk stands, how much input it has
// consumed, what it has produced and what it has cost.
//
// A plain fixed-size value: no heap storage, no virtual functions; copying copies every field. A
// node lives in a session's pool or queue, in a DicNodeVector for one expansion, or on the stack,
// and is overwritten by the next initialisation. Every node is initialised by one of the init
// functions before use. Not thread-safe; a node belongs to one traverse session.
#pragma once

#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node_properties.h"
#include "libDict/suggest/core/dicnode/dic_node_state.h"
#include "libDict/suggest/core/dicnode/error_type_utils.h"

namespace vocabrix {

class ProximityInfoState;

class DicNode {
  public:
    // Expansion stops once the consumed code points of all words exceed this (3 below the buffer's
    // 48, so that a word never fills the whole output).
    static constexpr int MAX_TOTAL_NODE_CODE_POINT_COUNT_FOR_EXPANSION = 45;
    static constexpr int MAX_PREV_WORD_COUNT = DicNodeStateOutput::MAX_PREV_WORD_COUNT;
    // Language cost of a multi-word candidate that must not be offered.
    static constexpr float INVALID_MULTIPLE_WORD_COST = 1.0e7f;

    DicNode() { mDicNodeState.init(); }

    // Root of a first word. A null prevWordsPtNodePos means there is no previous word.
    void initAsRoot(const int rootPtNodeArrayPos, const int *const prevWordsPtNodePos);

    // Root of the word after the one that prevWordLastNode ends.
    void initAsRootWithPreviousWord(const DicNode *const prevWordLastNode, const int rootPtNodeArrayPos);

    // The copy the search makes: like the copy assignment, except that the output buffer's entries past
    // its terminating 0, which nothing reads, are not carried.
    void initByCopy(const DicNode *const src) {
        if (src == this) {
            return;
        }
        mDicNodeProperties = src->mDicNodeProperties;
        mDicNodeState.initByCopy(&src->mDicNodeState);
    }

    // Leaving child for a PtNode holding mergedNodeCodePointCount code points. A count that is not
    // positive (only a damaged node gives one) or a null array adds no code point to the output.
    void initAsChild(const DicNode *const parent, const int ptNodePos, const int childrenPtNodeArrayPos,
                     const int probability, const bool isTerminal, const bool hasChildren,
                     const bool isBlacklistedOrNotAWord, const int mergedNodeCodePointCount,
                     const int *const mergedNodeCodePoints);

    // initAsChild for a node that was last built by initAsChild or reinitAsChild as a child of the same,
    // unchanged, parent, and whose output has not been written since: the same node, without copying
    // the parent's code points again. The search builds the children of one node one after another in
    // one place this way.
    void reinitAsChild(const DicNode *const parent, const int ptNodePos, const int childrenPtNodeArrayPos,
                       const int probability, const bool isTerminal, const bool hasChildren,
                       const bool isBlacklistedOrNotAWord, const int mergedNodeCodePointCount,
                       const int *const mergedNodeCodePoints);

    // The next code point of the parent's PtNode.
    void initAsPassingChild(const DicNode *const parent);

    // Properties.
    int getPtNodePos() const { return mDicNodeProperties.getPtNodePos(); }
    int getChildrenPtNodeArrayPos() const { return mDicNodeProperties.getChildrenPtNodeArrayPos(); }
    int getProbability() const { return mDicNodeProperties.getProbability(); }
    bool isTerminal() const { return mDicNodeProperties.isTerminal(); }
    bool isBlacklistedOrNotAWord() const { return mDicNodeProperties.isBlacklistedOrNotAWord(); }
    const int *getPrevWordsTerminalPtNodePos() const {
        return mDicNodeProperties.getPrevWordsTerminalPtNodePos();
    }
    // A passing node always has a child: the next code point of its PtNode.
    bool hasChildren() const { return mDicNodeProperties.hasChildren() || !isLeavingNode(); }
    std::uint16_t getNodeCodePointCount() const { return mDicNodeProperties.getDepth(); }
    std::uint16_t getLeavingDepth() const { return mDicNodeProperties.getLeavingDepth(); }
    std::uint16_t getTotalNodeCodePointCount() const {
        return static_cast<std::uint16_t>(getNodeCodePointCount() + getPrevWordsLength());
    }
    bool isLeavingNode() const {
        return mDicNodeProperties.getDepth() == mDicNodeProperties.getLeavingDepth();
    }
    bool isTotalInputSizeExceedingLimit() const {
        return getTotalNodeCodePointCount() > MAX_TOTAL_NODE_CODE_POINT_COUNT_FOR_EXPANSION;
    }

    // The code point this node consumes; inside a digraph, the digraph's first or second letter.
    int getNodeCodePoint() const {
        return isInDigraph() ? getDigraphCodePoint() : mDicNodeProperties.getDicNodeCodePoint();
    }
    bool isInDigraph() const { return mDicNodeState.mDicNodeStateScoring.getDigraphIndex() != 0; }
    bool canBeIntentionalOmission() const { return isIntentionalOmissionCodePoint(getNodeCodePoint()); }
    // An apostrophe or a hyphen: what users leave out on purpose.
    static bool isIntentionalOmissionCodePoint(const int codePoint) {
        return codePoint == KEYCODE_SINGLE_QUOTE || codePoint == KEYCODE_HYPHEN_MINUS;
    }
    bool isZeroCostOmission() const { return getNodeCodePoint() == KEYCODE_SINGLE_QUOTE; }
    bool isFirstCharUppercase() const;

    // Multiple words.
    bool hasMultipleWords() const { return mDicNodeState.mDicNodeStateOutput.getPrevWordCount() > 0; }
    bool isValidMultipleWordSuggestion() const;
    bool shouldBeFilteredBySafetyNetForBigram() const;
    int getTotalNodeSpaceCount() const;

    // Input.
    std::int16_t getInputIndex(const int pointerId) const {
        return mDicNodeState.mDicNodeStateInput.getInputIndex(pointerId);
    }
    bool isCompletion(const int inputSize) const { return getInputIndex(0) >= inputSize; }
    bool canDoLookAheadCorrection(const int inputSize) const { return getInputIndex(0) < inputSize - 1; }

    // Scoring.
    float getNormalizedSpatialDistance() const {
        return mDicNodeState.mDicNodeStateScoring.getSpatialDistance() /
               static_cast<float>(getInputIndex(0) + 1);
    }
    float getCompoundDistance() const { return mDicNodeState.mDicNodeStateScoring.getCompoundDistance(); }
    float getCompoundDistance(const float languageWeight) const {
        return mDicNodeState.mDicNodeStateScoring.getCompoundDistance(languageWeight);
    }
    float getNormalizedCompoundDistance() const {
        return mDicNodeState.mDicNodeStateScoring.getNormalizedCompoundDistance();
    }
    float getNormalizedCompoundDistanceAfterFirstWord() const {
        return mDicNodeState.mDicNodeStateScoring.getNormalizedCompoundDistanceAfterFirstWord();
    }
    ErrorTypeUtils::ErrorType getContainedErrorTypes() const {
        return mDicNodeState.mDicNodeStateScoring.getContainedErrorTypes();
    }
    int getEditCorrectionCount() const { return mDicNodeState.mDicNodeStateScoring.getEditCorrectionCount(); }
    int getProximityCorrectionCount() const {
        return mDicNodeState.mDicNodeStateScoring.getProximityCorrectionCount();
    }
    // Whether some of the current word's code points were matched to touches rather than
    // inserted by a correction or a completion.
    bool hasMatchedOrProximityCodePoints() const {
        const DicNodeStateScoring &scoring = mDicNodeState.mDicNodeStateScoring;
        return scoring.getEditCorrectionCount() + scoring.getCompletionCount() < getNodeCodePointCount();
    }

    // Output.
    // Copies the consumed code points of all words (no terminator); out needs room for 48.
    void outputResult(int *const out) const;
    const int *getCodePointBuf() const { return mDicNodeState.mDicNodeStateOutput.getCodePointBuf(); }
    int getCurrentWordCodePointAt(const int index) const {
        return mDicNodeState.mDicNodeStateOutput.getCurrentWordCodePointAt(index);
    }
    int getPrevWordCount() const { return mDicNodeState.mDicNodeStateOutput.getPrevWordCount(); }
    int getPrevWordsLength() const { return mDicNodeState.mDicNodeStateOutput.getPrevWordsLength(); }
    // -1 until a weighting has marked where the second word's input begins; otherwise that input
    // point's index in the request's input before sampling.
    int getSecondWordFirstInputIndex(const ProximityInfoState *const pInfoState) const;

    // The parts, for the queues and policies that compare or inspect them.
    const DicNodeProperties &getDicNodeProperties() const { return mDicNodeProperties; }
    const DicNodeStateOutput &getDicNodeStateOutput() const { return mDicNodeState.mDicNodeStateOutput; }

    // Updates.
    // What a step's charge changes in a node (Weighting::addCostAndForwardInputIndex): its consumed
    // input and its costs. Taken from one child, it serves a sibling charged alike.
    struct Charge {
        DicNodeStateInput input;
        DicNodeStateScoring scoring;
    };
    Charge getCharge() const {
        return Charge{mDicNodeState.mDicNodeStateInput, mDicNodeState.mDicNodeStateScoring};
    }
    void setCharge(const Charge &charge) {
        mDicNodeState.mDicNodeStateInput = charge.input;
        mDicNodeState.mDicNodeStateScoring = charge.scoring;
    }

    void advanceDigraphIndex() { mDicNodeState.mDicNodeStateScoring.advanceDigraphIndex(); }
    void forwardInputIndex(const int pointerId, const int count) {
        mDicNodeState.mDicNodeStateInput.forwardInputIndex(pointerId, count);
    }
    // A weighting that tracks input positions itself sets the index directly; for the first letter of
    // a second word this also records where that word's input begins.
    void updateInputIndexG(const int pointerId, const int inputIndex);
    void addCost(const float spatialCost, const float languageCost, const bool doNormalization,
                 const int inputSize, const ErrorTypeUtils::ErrorType errorType) {
        mDicNodeState.mDicNodeStateScoring.addCost(spatialCost, languageCost, doNormalization, inputSize,
                                                   mDicNodeState.mDicNodeStateInput.getTotalInputIndex(),
                                                   errorType);
    }
    void saveNormalizedCompoundDistanceAfterFirstWordIfNoneYet() {
        mDicNodeState.mDicNodeStateScoring.saveNormalizedCompoundDistanceAfterFirstWordIfNoneYet();
    }

  private:
    static constexpr int KEYCODE_SINGLE_QUOTE = '\'';
    static constexpr int KEYCODE_HYPHEN_MINUS = '-';

    int getDigraphCodePoint() const;

    // Code points of the word before the current one (its separating space excluded).
    int getLastPrevWordLength() const {
        const DicNodeStateOutput &output = mDicNodeState.mDicNodeStateOutput;
        return output.getPrevWordsLength() - output.getPrevWordStart() - 1;
    }

    DicNodeProperties mDicNodeProperties;
    DicNodeState mDicNodeState;
};

}  // namespace vocabrix
