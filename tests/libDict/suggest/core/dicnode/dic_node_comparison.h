// Compares two search nodes field by field, over everything a node defines: its properties, input,
// scoring, output counters and the output code points up to and including the terminating 0 (the
// entries past it are undefined, and copies do not carry them).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"

namespace vocabrix::testing_support {

// Takes the counted code points plus the 0 behind them, so that two nodes can be compared without
// touching the undefined tail of the buffer.
inline std::vector<int> definedOutput(const DicNode &node) {
    const DicNodeStateOutput &output = node.getDicNodeStateOutput();
    const int count = output.getOutputtedCodePointCount();
    // A count of 3 gives 4 entries, the fourth being the terminator. A full buffer has no slot for
    // a terminator, so a count equal to WORD_CODE_POINT_LIMIT gives just that many entries and the
    // copy does not read past the end.
    const int defined = count < WORD_CODE_POINT_LIMIT ? count + 1 : WORD_CODE_POINT_LIMIT;
    return std::vector<int>(output.getCodePointBuf(), output.getCodePointBuf() + defined);
}

// Uses EXPECT and not ASSERT, so one call reports each field that differs. Failures point at lines
// in here and not at the caller, so a caller that loops over cases should set a SCOPED_TRACE. A
// new field in DicNode needs its own line here, or the copy and rebuild tests will not notice when
// it is lost.
inline void expectSameNode(const DicNode &expected, const DicNode &actual) {
    EXPECT_EQ(actual.getPtNodePos(), expected.getPtNodePos());
    EXPECT_EQ(actual.getChildrenPtNodeArrayPos(), expected.getChildrenPtNodeArrayPos());
    EXPECT_EQ(actual.getProbability(), expected.getProbability());
    // Compared apart from getNodeCodePoint() below, whose answer changes with the digraph
    // position.
    EXPECT_EQ(actual.getDicNodeProperties().getDicNodeCodePoint(),
              expected.getDicNodeProperties().getDicNodeCodePoint());
    EXPECT_EQ(actual.isTerminal(), expected.isTerminal());
    EXPECT_EQ(actual.getDicNodeProperties().hasChildren(), expected.getDicNodeProperties().hasChildren());
    EXPECT_EQ(actual.isBlacklistedOrNotAWord(), expected.isBlacklistedOrNotAWord());
    EXPECT_EQ(actual.getNodeCodePointCount(), expected.getNodeCodePointCount());
    EXPECT_EQ(actual.getLeavingDepth(), expected.getLeavingDepth());
    EXPECT_EQ(actual.getPrevWordsTerminalPtNodePos()[0], expected.getPrevWordsTerminalPtNodePos()[0]);
    EXPECT_EQ(actual.getInputIndex(0), expected.getInputIndex(0));
    EXPECT_EQ(actual.getInputIndex(1), expected.getInputIndex(1));
    EXPECT_EQ(actual.isInDigraph(), expected.isInDigraph());
    EXPECT_EQ(actual.getNodeCodePoint(), expected.getNodeCodePoint());
    EXPECT_EQ(actual.getEditCorrectionCount(), expected.getEditCorrectionCount());
    EXPECT_EQ(actual.getProximityCorrectionCount(), expected.getProximityCorrectionCount());
    EXPECT_EQ(actual.hasMatchedOrProximityCodePoints(), expected.hasMatchedOrProximityCodePoints());
    // The distances are compared exactly, with no tolerance: a copy must carry the same values,
    // and a rebuilt child must arrive at them through the same arithmetic.
    EXPECT_EQ(actual.getNormalizedCompoundDistance(), expected.getNormalizedCompoundDistance());
    EXPECT_EQ(actual.getCompoundDistance(), expected.getCompoundDistance());
    EXPECT_EQ(actual.getNormalizedSpatialDistance(), expected.getNormalizedSpatialDistance());
    EXPECT_EQ(actual.getNormalizedCompoundDistanceAfterFirstWord(),
              expected.getNormalizedCompoundDistanceAfterFirstWord());
    EXPECT_EQ(actual.getContainedErrorTypes(), expected.getContainedErrorTypes());
    const DicNodeStateOutput &actualOutput = actual.getDicNodeStateOutput();
    const DicNodeStateOutput &expectedOutput = expected.getDicNodeStateOutput();
    EXPECT_EQ(actualOutput.getOutputtedCodePointCount(), expectedOutput.getOutputtedCodePointCount());
    EXPECT_EQ(actualOutput.getPrevWordCount(), expectedOutput.getPrevWordCount());
    EXPECT_EQ(actualOutput.getPrevWordsLength(), expectedOutput.getPrevWordsLength());
    EXPECT_EQ(actualOutput.getPrevWordStart(), expectedOutput.getPrevWordStart());
    EXPECT_EQ(actualOutput.getSecondWordFirstInputIndex(), expectedOutput.getSecondWordFirstInputIndex());
    // Vector equality covers both the length and the entries, including the terminator.
    EXPECT_EQ(definedOutput(actual), definedOutput(expected));
}

}  // namespace vocabrix::testing_support
