// The one walker over a patricia trie, for every format: lookups, word rebuilding, enumeration and
// the traversals of the writing code.
#pragma once

#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"

namespace vocabrix {

class PtNodeArrayReader;
class PtNodeReader;

// Works through the format's PtNodeReader and PtNodeArrayReader (not owned; they must outlive the
// walker). Arbitrary bytes cannot make a walk endless: a chain of arrays is cut after
// MAX_CHILD_COUNT_TO_AVOID_INFINITE_LOOP nodes or MAX_PT_NODE_ARRAY_COUNT_TO_AVOID_INFINITE_LOOP
// arrays, a descent after MAX_READING_STATE_STACK_SIZE saved states. Such trouble, and any array or
// forward link that the array reader rejects, sets the error flag and ends the walk; the owning
// structure turns that flag into its corrupted state. Not thread-safe; one walker per call.
class DynamicPtReadingHelper {
  public:
    class TraversingEventListener {
      public:
        virtual ~TraversingEventListener() {}
        // Each returns false to abort the traversal.
        virtual bool onAscend() = 0;
        virtual bool onDescend(const int ptNodeArrayPos) = 0;
        virtual bool onReadingPtNodeArrayTail() = 0;
        virtual bool onVisitingPtNode(const PtNodeParams *const node) = 0;

      protected:
        TraversingEventListener() {}
    };

    // Collects the head positions of every terminal, non-deleted node into a caller-owned vector.
    class TraversePolicyToGetAllTerminalPtNodePositions : public TraversingEventListener {
      public:
        explicit TraversePolicyToGetAllTerminalPtNodePositions(std::vector<int> *const terminalPositions)
            : mTerminalPositions(terminalPositions) {}
        bool onAscend() override { return true; }
        bool onDescend(const int /* ptNodeArrayPos */) override { return true; }
        bool onReadingPtNodeArrayTail() override { return true; }
        bool onVisitingPtNode(const PtNodeParams *const node) override;

      private:
        std::vector<int> *const mTerminalPositions;
    };

    static const int MAX_CHILD_COUNT_TO_AVOID_INFINITE_LOOP;
    static const int MAX_PT_NODE_ARRAY_COUNT_TO_AVOID_INFINITE_LOOP;
    static const int MAX_READING_STATE_STACK_SIZE;

    DynamicPtReadingHelper(const PtNodeReader *const ptNodeReader,
                           const PtNodeArrayReader *const ptNodeArrayReader)
        : mPtNodeReader(ptNodeReader), mPtNodeArrayReader(ptNodeArrayReader) {}

    bool isAtEnd() const { return mReadingState.mPos == NO_DICT_POSITION; }
    bool hasReadingError() const { return mIsError; }

    // Starts a walk over the array chain at `ptNodeArrayPos` (the root, or one node's children).
    void startAtPtNodeArray(const int ptNodeArrayPos);
    // Starts a walk at one node, to walk up from it towards the root.
    void startAtPtNode(const int ptNodePos);

    // The node at the current position; the empty value at the end of the walk.
    PtNodeParams fetchCurrentPtNode() const;

    void moveToNextSibling(const PtNodeParams &ptNodeParams);
    void moveToChildren(const PtNodeParams &ptNodeParams);
    void moveToParent(const PtNodeParams &ptNodeParams);

    // Saving onto a stack that already holds more than MAX_READING_STATE_STACK_SIZE states is an
    // error that ends the walk.
    void saveState();
    // With an empty stack the walk ends.
    void restoreState();

    int getPathCodePointCount() const { return mReadingState.mPathCodePointCount; }
    int getLastForwardLinkFieldPos() const { return mReadingState.mLastForwardLinkFieldPos; }
    int getArrayHeadPos() const { return mReadingState.mArrayHeadPos; }

    // Head of the terminal node that spells `inWord`, or NO_DICT_POSITION. Must be started at the
    // root array. A word of fewer than 1 or more than WORD_CODE_POINT_LIMIT code points is never
    // found. With forceLowerCaseSearch the word is lower-cased before comparison.
    int getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                        const bool forceLowerCaseSearch);

    // The word that ends at the current node, at most maxCodePointCount code points, and the node's
    // probability. Must be started with startAtPtNode at a terminal node. 0 with probability -1 when
    // the node is not a live terminal or the word does not fit.
    int getCodePointsAndProbabilityAndReturnCodePointCount(const int maxCodePointCount,
                                                           int *const outCodePoints,
                                                           int *const outUnigramProbability);

    // Children before their parent. Returns false when a listener aborts or the walk met an error.
    bool traverseAllPtNodesInPostorderDepthFirstManner(TraversingEventListener *const listener);
    // Every node of an array chain before any of their children.
    bool traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(
            TraversingEventListener *const listener);

  private:
    class PtNodeReadingState {
      public:
        // Head of the node to read next; NO_DICT_POSITION once the walk has ended.
        int mPos = NO_DICT_POSITION;
        // Nodes left in the current array, the current one included.
        int mNodesLeftInArray = 0;
        // Code points of the nodes passed on the way down (or up).
        int mPathCodePointCount = 0;
        // Both counted over the whole array chain; they bound a chain that loops.
        int mNodeCountInChain = 0;
        int mArrayCountInChain = 0;
        int mLastForwardLinkFieldPos = NO_DICT_POSITION;
        int mArrayHeadPos = NO_DICT_POSITION;
    };

    DynamicPtReadingHelper(const DynamicPtReadingHelper &) = delete;
    DynamicPtReadingHelper &operator=(const DynamicPtReadingHelper &) = delete;

    void endWithError() {
        mIsError = true;
        mReadingState.mPos = NO_DICT_POSITION;
    }
    // Enters the array whose head is the current position, skipping empty arrays of the chain.
    void nextPtNodeArray();
    // Continues behind the last node of an array, into the chain's next non-empty array if any.
    void followForwardLink();
    // Reads the forward link at the current position; true when it leads to another array head,
    // which is then the current position.
    bool readForwardLinkAndMove();

    bool mIsError = false;
    PtNodeReadingState mReadingState;
    const PtNodeReader *const mPtNodeReader;
    const PtNodeArrayReader *const mPtNodeArrayReader;
    std::vector<PtNodeReadingState> mReadingStateStack;
};

}  // namespace vocabrix
