// The children of one search node, as the search walks them: the one passing child of a passing node,
// or the PtNodes of a leaving node's children array, read through the session's PtNodeArrayCache.
// A child is built only when the search asks for it, into the list's own node, which the next build
// replaces; what the search decides from a child's code point alone it decides without building it.
// The parent must stay unchanged while its children are walked, and the caller may change a built
// child's costs and input, but not its output code points.
#pragma once

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/session/pt_node_array_cache.h"

namespace vocabrix {

class DictionaryStructureWithBufferPolicy;

class DicNodeChildList {
  public:
    DicNodeChildList() = default;
    DicNodeChildList(const DicNodeChildList &) = delete;
    DicNodeChildList &operator=(const DicNodeChildList &) = delete;

    // The same children as DicNodeUtils::getAllChildDicNodes gives: none past the consumed-code-point
    // limit or for a leaving node without children, one for a passing node, else the array's PtNodes.
    void fill(const DicNode *const parent, PtNodeArrayCache *const cache,
              const DictionaryStructureWithBufferPolicy *const structure) {
        mParent = parent;
        mCache = cache;
        mIsPassing = false;
        mHoldsParentCodePoints = false;
        mRange = PtNodeArrayCache::ArrayRange();
        if (parent->isTotalInputSizeExceedingLimit()) {
            mSize = 0;
        } else if (!parent->isLeavingNode()) {
            mIsPassing = true;
            mSize = 1;
        } else if (!parent->hasChildren()) {
            // Every structure reports nothing for such a node.
            mSize = 0;
        } else {
            mRange = cache->getChildren(parent, structure);
            mSize = mRange.count;
        }
    }

    int size() const { return mSize; }

    // What build(index)->getNodeCodePoint() would give.
    int getNodeCodePoint(const int index) {
        if (mParent->isInDigraph()) {
            // A child starts inside its parent's digraph; only the node itself knows that letter.
            return build(index)->getNodeCodePoint();
        }
        if (mIsPassing) {
            return mParent->getCurrentWordCodePointAt(mParent->getNodeCodePointCount());
        }
        const PtNodeArrayCache::PtNodeRecord &record = mCache->getRecord(mRange.first + index);
        const int *const codePoints = mCache->getCodePoints(record);
        return codePoints != nullptr && record.mergedNodeCodePointCount > 0 ? codePoints[0] : NO_CODE_POINT;
    }

    // Builds child `index` into the list's node and returns it.
    DicNode *build(const int index) {
        if (mIsPassing) {
            mChild.initAsPassingChild(mParent);
        } else {
            mCache->buildChild(mParent, mRange.first + index, mHoldsParentCodePoints, &mChild);
            mHoldsParentCodePoints = true;
        }
        return &mChild;
    }

  private:
    const DicNode *mParent = nullptr;
    PtNodeArrayCache *mCache = nullptr;
    PtNodeArrayCache::ArrayRange mRange;
    bool mIsPassing = false;
    // The node already starts with the parent's code points (a child of it was built there).
    bool mHoldsParentCodePoints = false;
    int mSize = 0;
    DicNode mChild;
};

}  // namespace vocabrix
