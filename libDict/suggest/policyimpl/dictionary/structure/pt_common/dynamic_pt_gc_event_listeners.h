// The four walks of a writable trie's garbage collection, each a listener of the shared trie walker
// reporting to the format's PtNodeWriter, so the same passes serve every writable format:
//
//   1 TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted  post-order, old trie:
//     ages the words and marks every node that holds no surviving word and has no surviving
//     descendant as deleted.
//   2 TraversePolicyToUpdateBigramProbability  post-order, old trie: updates and prunes n-grams.
//   3 TraversePolicyToPlaceAndWriteValidPtNodesToBuffer  array-level pre-order, old trie: copies every
//     live node into a new buffer, each old array chain becoming one contiguous array, and records
//     where each array and node went.
//   4 TraversePolicyToUpdateAllPositionFields  array-level pre-order, new trie: translates the copied
//     nodes' parent and children fields through that record.
//
// An event that returns false aborts its pass, and the collection fails. No listener owns what it
// points to; the collection keeps the writers, buffers and relocation map alive for its length.
#pragma once

#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_writer.h"

namespace vocabrix {

class BufferWithExtendableBuffer;

class DynamicPtGcEventListeners {
  public:
    class TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted
        : public DynamicPtReadingHelper::TraversingEventListener {
      public:
        explicit TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted(
                PtNodeWriter *const ptNodeWriter)
            : mPtNodeWriter(ptNodeWriter), mValueStack(), mChildrenValue(0), mValidUnigramCount(0) {}

        bool onAscend() override;
        bool onDescend(const int ptNodeArrayPos) override;
        bool onReadingPtNodeArrayTail() override { return true; }
        bool onVisitingPtNode(const PtNodeParams *const ptNodeParams) override;

        // Words kept, the sentence-start entry not counted.
        int getValidUnigramCount() const { return mValidUnigramCount; }

      private:
        PtNodeWriter *const mPtNodeWriter;
        // One entry per level being walked: the kept nodes of that level's array chain.
        std::vector<int> mValueStack;
        // Kept nodes in the child chain of the node about to be visited.
        int mChildrenValue;
        int mValidUnigramCount;
    };

    class TraversePolicyToUpdateBigramProbability : public DynamicPtReadingHelper::TraversingEventListener {
      public:
        explicit TraversePolicyToUpdateBigramProbability(PtNodeWriter *const ptNodeWriter)
            : mPtNodeWriter(ptNodeWriter), mValidBigramEntryCount(0) {}

        bool onAscend() override { return true; }
        bool onDescend(const int /* ptNodeArrayPos */) override { return true; }
        bool onReadingPtNodeArrayTail() override { return true; }
        bool onVisitingPtNode(const PtNodeParams *const ptNodeParams) override;

        int getValidBigramEntryCount() const { return mValidBigramEntryCount; }

      private:
        PtNodeWriter *const mPtNodeWriter;
        int mValidBigramEntryCount;
    };

    class TraversePolicyToPlaceAndWriteValidPtNodesToBuffer
        : public DynamicPtReadingHelper::TraversingEventListener {
      public:
        TraversePolicyToPlaceAndWriteValidPtNodesToBuffer(
                PtNodeWriter *const ptNodeWriter, BufferWithExtendableBuffer *const bufferToWrite,
                PtNodeWriter::DictPositionRelocationMap *const dictPositionRelocationMap)
            : mPtNodeWriter(ptNodeWriter),
              mBufferToWrite(bufferToWrite),
              mDictPositionRelocationMap(dictPositionRelocationMap),
              mValidPtNodeCount(0),
              mPtNodeArraySizeFieldPos(NO_DICT_POSITION) {}

        bool onAscend() override { return true; }
        bool onDescend(const int ptNodeArrayPos) override;
        bool onReadingPtNodeArrayTail() override;
        bool onVisitingPtNode(const PtNodeParams *const ptNodeParams) override;

      private:
        PtNodeWriter *const mPtNodeWriter;
        BufferWithExtendableBuffer *const mBufferToWrite;
        PtNodeWriter::DictPositionRelocationMap *const mDictPositionRelocationMap;
        int mValidPtNodeCount;
        int mPtNodeArraySizeFieldPos;
    };

    class TraversePolicyToUpdateAllPositionFields : public DynamicPtReadingHelper::TraversingEventListener {
      public:
        TraversePolicyToUpdateAllPositionFields(
                PtNodeWriter *const ptNodeWriter,
                const PtNodeWriter::DictPositionRelocationMap *const dictPositionRelocationMap)
            : mPtNodeWriter(ptNodeWriter),
              mDictPositionRelocationMap(dictPositionRelocationMap),
              mUnigramCount(0) {}

        bool onAscend() override { return true; }
        bool onDescend(const int /* ptNodeArrayPos */) override { return true; }
        bool onReadingPtNodeArrayTail() override { return true; }
        bool onVisitingPtNode(const PtNodeParams *const ptNodeParams) override;

        // Terminal nodes of the new trie, the sentence-start entry included.
        int getUnigramCount() const { return mUnigramCount; }

      private:
        PtNodeWriter *const mPtNodeWriter;
        const PtNodeWriter::DictPositionRelocationMap *const mDictPositionRelocationMap;
        int mUnigramCount;
    };

  private:
    DynamicPtGcEventListeners() = delete;
};

}  // namespace vocabrix
