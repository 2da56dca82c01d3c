// A bounded queue of search nodes that keeps the best `limit` nodes offered since its last drain.
// The heap's top is the worst node, so a better newcomer evicts it with one comparison.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/session/dic_node_pool.h"

namespace vocabrix {

class DicNodePriorityQueue {
  public:
    // Total order on nodes; `operator()(left, right)` is true when left ranks better.
    struct DicNodeComparator {
        bool operator()(const DicNode *left, const DicNode *right) const {
            return ranksBetter(Entry(left), left, Entry(right), right);
        }
    };

    explicit DicNodePriorityQueue(const int capacity)
        : mMaxSize(capacity), mDicNodesQueue(), mDicNodePool(capacity) {
        drain();
    }

    DicNodePriorityQueue(const DicNodePriorityQueue &) = delete;
    DicNodePriorityQueue &operator=(const DicNodePriorityQueue &) = delete;

    int getSize() const { return static_cast<int>(mDicNodesQueue.size()); }
    int getMaxSize() const { return mMaxSize; }
    void setMaxSize(const int maxSize) { mMaxSize = maxSize; }
    const DicNode *top() const { return mDicNodesQueue.empty() ? nullptr : mDicNodesQueue.front().node; }
    int getPoolStorageSize() const { return mDicNodePool.getStorageSize(); }

    // Drops every node and resizes the pool to limit + 1: one spare, because an admission takes its
    // instance before it knows which node to evict.
    void drain() {
        mDicNodesQueue.clear();
        mDicNodePool.reset(mMaxSize + 1);
    }

    // Takes the top (worst) node out of the queue and returns it, or null when the queue is empty. The
    // node is free again, but it keeps its contents, and its address stays valid, until this queue
    // next admits a node or is drained; the search reads it in place instead of copying it out.
    DicNode *popTop() {
        if (mDicNodesQueue.empty()) {
            return nullptr;
        }
        DicNode *const node = mDicNodesQueue.front().node;
        std::pop_heap(mDicNodesQueue.begin(), mDicNodesQueue.end(), EntryComparator());
        mDicNodesQueue.pop_back();
        mDicNodePool.placeBackInstance(node);
        return node;
    }

    // Copies the top (worst) node into dest (unless null) and removes it; nothing when empty.
    void popTopInto(DicNode *dest) {
        const DicNode *const node = popTop();
        if (node != nullptr && dest != nullptr) {
            dest->initByCopy(node);
        }
    }

    // Stores a copy of dicNode when there is room or it ranks better than the worst node held.
    // Returns the stored node, or null when nothing was stored.
    //
    // The copy would go to the free node the pool hands out next, and its place in the pool decides
    // between otherwise equal nodes; so a full queue compares dicNode, as if it stood there, with its
    // worst node first, and copies only a node that gets in. The queue and its pool end up exactly as
    // if the copy had been made first and given back.
    DicNode *admitCopy(const DicNode *dicNode) {
        const DicNode *const next = mDicNodePool.peekInstance();
        if (next == nullptr) {
            return nullptr;
        }
        Entry entry(dicNode);
        if (static_cast<int>(mDicNodesQueue.size()) >= mMaxSize) {
            entry.node = const_cast<DicNode *>(next);
            if (mDicNodesQueue.empty() ||
                !ranksBetter(entry, dicNode, mDicNodesQueue.front(), mDicNodesQueue.front().node)) {
                return nullptr;
            }
            DicNode *const instance = mDicNodePool.getInstance();
            instance->initByCopy(dicNode);
            DicNode *const worst = mDicNodesQueue.front().node;
            std::pop_heap(mDicNodesQueue.begin(), mDicNodesQueue.end(), EntryComparator());
            mDicNodesQueue.pop_back();
            mDicNodePool.placeBackInstance(worst);
            push(entry);
            return instance;
        }
        DicNode *const instance = mDicNodePool.getInstance();
        instance->initByCopy(dicNode);
        entry.node = instance;
        push(entry);
        return instance;
    }

  private:
    // A heap element: the node with the parts of it that the order reads first, kept beside the pointer
    // so that most comparisons need not reach into the pool.
    struct Entry {
        explicit Entry(const DicNode *const dicNode)
            : cost(dicNode->getNormalizedCompoundDistance()),
              depth(dicNode->getNodeCodePointCount()),
              exact(ErrorTypeUtils::isExactMatch(dicNode->getContainedErrorTypes())),
              node(const_cast<DicNode *>(dicNode)) {}

        float cost;
        std::uint16_t depth;
        bool exact;
        // Where the node is stored; its address breaks ties.
        DicNode *node;
    };

    // Whether left ranks better than right. leftNode and rightNode hold the code points of the two
    // (left's may not be stored at left.node yet). The tests, in order: an exact match (no error but
    // case, accent or digraph) before any other; then the lower cost, when the costs differ by more than
    // 1e-6; then the shorter current word; then the current word with the smaller code point at the
    // first difference; then the node stored higher in the pool.
    static bool ranksBetter(const Entry &left, const DicNode *const leftNode, const Entry &right,
                            const DicNode *const rightNode) {
        if (left.exact != right.exact) {
            return left.exact;
        }
        const float diff = right.cost - left.cost;
        static constexpr float MIN_DIFF = 0.000001f;
        if (diff > MIN_DIFF) {
            return true;
        }
        if (diff < -MIN_DIFF) {
            return false;
        }
        const int depth = left.depth;
        if (depth != right.depth) {
            return depth < right.depth;
        }
        const int leftStart = leftNode->getPrevWordsLength();
        const int rightStart = rightNode->getPrevWordsLength();
        if (leftStart >= 0 && rightStart >= 0 && leftStart + depth <= WORD_CODE_POINT_LIMIT &&
            rightStart + depth <= WORD_CODE_POINT_LIMIT) {
            // Both words lie wholly inside their buffers (always so along the search's paths): the same
            // comparison as below without a range check per code point.
            const int *const leftWord = leftNode->getCodePointBuf() + leftStart;
            const int *const rightWord = rightNode->getCodePointBuf() + rightStart;
            for (int i = 0; i < depth; ++i) {
                if (leftWord[i] != rightWord[i]) {
                    return leftWord[i] < rightWord[i];
                }
            }
        } else {
            for (int i = 0; i < depth; ++i) {
                const int leftCodePoint = leftNode->getCurrentWordCodePointAt(i);
                const int rightCodePoint = rightNode->getCurrentWordCodePointAt(i);
                if (leftCodePoint != rightCodePoint) {
                    return leftCodePoint < rightCodePoint;
                }
            }
        }
        // Identical words: fall back on the place in the pool so that the order stays total.
        return left.node > right.node;
    }

    struct EntryComparator {
        bool operator()(const Entry &left, const Entry &right) const {
            return ranksBetter(left, left.node, right, right.node);
        }
    };

    void push(const Entry &entry) {
        mDicNodesQueue.push_back(entry);
        std::push_heap(mDicNodesQueue.begin(), mDicNodesQueue.end(), EntryComparator());
    }

    int mMaxSize;
    // A max-heap under "ranks better", so the front is the worst node.
    std::vector<Entry> mDicNodesQueue;
    DicNodePool mDicNodePool;
};

}  // namespace vocabrix
