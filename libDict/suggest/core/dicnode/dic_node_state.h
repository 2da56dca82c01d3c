// The search-specific state of a node: consumed input, produced output and accumulated cost.
#pragma once

#include "libDict/suggest/core/dicnode/dic_node_state_input.h"
#include "libDict/suggest/core/dicnode/dic_node_state_output.h"
#include "libDict/suggest/core/dicnode/dic_node_state_scoring.h"

namespace vocabrix {

class DicNodeState {
  public:
    DicNodeStateInput mDicNodeStateInput;
    DicNodeStateOutput mDicNodeStateOutput;
    DicNodeStateScoring mDicNodeStateScoring;

    DicNodeState() = default;

    void init() {
        mDicNodeStateInput.init();
        mDicNodeStateOutput.init();
        mDicNodeStateScoring.init();
    }

    // The word after prev's: input and costs carry over, the output gains prev's word and a space.
    void initAsRootWithPreviousWord(const DicNodeState *const prev) {
        mDicNodeStateInput.initByCopy(&prev->mDicNodeStateInput);
        mDicNodeStateOutput.initAsRootWithPreviousWord(&prev->mDicNodeStateOutput);
        mDicNodeStateScoring.initByCopy(&prev->mDicNodeStateScoring);
    }

    // Carries only the used part of the output buffer (DicNodeStateOutput::initByCopy).
    void initByCopy(const DicNodeState *const src) {
        mDicNodeStateInput = src->mDicNodeStateInput;
        mDicNodeStateOutput.initByCopy(&src->mDicNodeStateOutput);
        mDicNodeStateScoring = src->mDicNodeStateScoring;
    }

    // A child appends its PtNode's code points to a copy of the parent's output.
    void initAsChild(const DicNodeState *const parent, const int mergedNodeCodePointCount,
                     const int *const mergedNodeCodePoints) {
        initByCopy(parent);
        mDicNodeStateOutput.addMergedNodeCodePoints(mergedNodeCodePointCount, mergedNodeCodePoints);
    }

    // initAsChild for a state whose output buffer already starts with the parent's code points.
    void reinitAsChild(const DicNodeState *const parent, const int mergedNodeCodePointCount,
                       const int *const mergedNodeCodePoints) {
        mDicNodeStateInput = parent->mDicNodeStateInput;
        mDicNodeStateOutput.initByCopyOfSameCodePoints(&parent->mDicNodeStateOutput);
        mDicNodeStateScoring = parent->mDicNodeStateScoring;
        mDicNodeStateOutput.addMergedNodeCodePoints(mergedNodeCodePointCount, mergedNodeCodePoints);
    }
};

}  // namespace vocabrix
