// A bounded queue of search nodes that keeps the best `limit` nodes offered since its last drain.
// The heap's top is the worst node, so a better newcomer evicts it with one comparison.
#pragma once

#include <cstdint>
#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/session/binary_heap.h"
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
        popHeap();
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
            popHeap();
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
    // A heap element: the node with the parts of it that the order reads, kept beside the pointer so
    // that most comparisons need not reach into the pool. Nodes that tie on cost and length are common
    // (the children of one node cost the same), so the first code points of the current word are kept
    // too, packed so that comparing the packs compares those code points in order.
    struct Entry {
        explicit Entry(const DicNode *const dicNode)
            : cost(dicNode->getNormalizedCompoundDistance()),
              depth(dicNode->getNodeCodePointCount()),
              exact(ErrorTypeUtils::isExactMatch(dicNode->getContainedErrorTypes())),
              firstCodePoints(packTwoCodePoints(dicNode, 0)),
              nextCodePoints(packTwoCodePoints(dicNode, 2)),
              node(const_cast<DicNode *>(dicNode)) {}

        static constexpr int PACKED_CODE_POINT_COUNT = 4;

        // Code points `index` and `index` + 1 of the current word, the first in the high half; each
        // offset so that the unsigned order of its 32 bits is the signed order of the code point, and 0
        // past the word's end.
        static std::uint64_t packTwoCodePoints(const DicNode *const dicNode, const int index) {
            const int depth = dicNode->getNodeCodePointCount();
            const auto bits = [dicNode](const int i) {
                return static_cast<std::uint64_t>(
                        static_cast<std::uint32_t>(dicNode->getCurrentWordCodePointAt(i)) ^ 0x80000000u);
            };
            const std::uint64_t high = index < depth ? bits(index) : 0;
            const std::uint64_t low = index + 1 < depth ? bits(index + 1) : 0;
            return (high << 32) | low;
        }

        float cost;
        std::uint16_t depth;
        bool exact;
        // Code points 0 and 1, and 2 and 3, of the current word, each in 32 bits, the earlier one high;
        // 0 past the word's end.
        std::uint64_t firstCodePoints;
        std::uint64_t nextCodePoints;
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
        // Each test gives 1 when it puts left first, -1 when right, 0 when it cannot tell; the first
        // test that can tell decides. Computed all at once rather than one branch after another,
        // because the answers of the tests follow no pattern a branch predictor could learn.
        static constexpr float MIN_DIFF = 0.000001f;
        const float diff = right.cost - left.cost;
        int order =
                (left.nextCodePoints < right.nextCodePoints) - (right.nextCodePoints < left.nextCodePoints);
        const int firstOrder = (left.firstCodePoints < right.firstCodePoints) -
                               (right.firstCodePoints < left.firstCodePoints);
        order = firstOrder != 0 ? firstOrder : order;
        const int depthOrder = (left.depth < right.depth) - (right.depth < left.depth);
        order = depthOrder != 0 ? depthOrder : order;
        const int costOrder = (diff > MIN_DIFF) - (diff < -MIN_DIFF);
        order = costOrder != 0 ? costOrder : order;
        const int exactOrder = static_cast<int>(left.exact) - static_cast<int>(right.exact);
        order = exactOrder != 0 ? exactOrder : order;
        if (order != 0) {
            return order > 0;
        }
        // The same length and the same first code points: the rest of the words decides.
        const int depth = left.depth;
        for (int i = Entry::PACKED_CODE_POINT_COUNT; i < depth; ++i) {
            const int leftCodePoint = leftNode->getCurrentWordCodePointAt(i);
            const int rightCodePoint = rightNode->getCurrentWordCodePointAt(i);
            if (leftCodePoint != rightCodePoint) {
                return leftCodePoint < rightCodePoint;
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
        BinaryHeap::push(mDicNodesQueue.data(), static_cast<std::ptrdiff_t>(mDicNodesQueue.size()),
                         EntryComparator());
    }

    void popHeap() {
        BinaryHeap::pop(mDicNodesQueue.data(), static_cast<std::ptrdiff_t>(mDicNodesQueue.size()),
                        EntryComparator());
        mDicNodesQueue.pop_back();
    }

    int mMaxSize;
    // A max-heap under "ranks better", so the front is the worst node.
    std::vector<Entry> mDicNodesQueue;
    DicNodePool mDicNodePool;
};

}  // namespace vocabrix
