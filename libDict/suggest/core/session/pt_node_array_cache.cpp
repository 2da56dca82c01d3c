/*
 * Spares the search from decoding the same children array again. getChildren looks up the array
 * position in an open-addressing hash table and, on a miss, has the structure fill mRecorder and
 * appends the result to two flat vectors; buildChild later turns one stored record into a DicNode.
 * Results are handed out as index ranges, so they stay valid when the vectors grow, but not after
 * clear().
 */
#include "libDict/suggest/core/session/pt_node_array_cache.h"

#include <algorithm>
#include <cstdint>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"

namespace vocabrix {

namespace {

// Positions of neighbouring arrays differ in their low bits; a multiplicative hash spreads them.
size_t slotIndexOf(const int arrayPos, const size_t slotCount) {
    // The unsigned cast makes the product wrap modulo 2^32, and the final mask needs a
    // power-of-two slot count. With 16 slots, positions 1 and 2 start at slots 9 and 3.
    return static_cast<size_t>((static_cast<std::uint32_t>(arrayPos) * 2654435761u) >> 8) & (slotCount - 1);
}

}  // namespace

PtNodeArrayCache::ArrayRange PtNodeArrayCache::getChildren(
        const DicNode *const parent, const DictionaryStructureWithBufferPolicy *const structure) {
    const int arrayPos = parent->getChildrenPtNodeArrayPos();
    // A damaged node may point nowhere; the structure is then asked every time, as it notes the damage.
    const bool isCacheable = arrayPos != EMPTY_SLOT;
    if (const Slot *const slot = isCacheable ? find(arrayPos) : nullptr) {
        return slot->range;
    }
    // The recorder is reused, so leftovers of the previous array would otherwise be stored as
    // children of this one.
    mRecorder.clear();
    structure->createAndGetAllChildDicNodes(parent, &mRecorder);
    const std::vector<PtNodeRecord> &records = mRecorder.getRecords();
    // Recorded indexes count from the recorder's own start. With 40 code points already stored, a
    // record's index 3 must become 43, so the base is read before the insertion.
    const int codePointBase = static_cast<int>(mCodePoints.size());
    mCodePoints.insert(mCodePoints.end(), mRecorder.getRecordedCodePoints().begin(),
                       mRecorder.getRecordedCodePoints().end());
    // Taken before the loop appends, so it names the first new record. An array without children
    // yields a count of 0 and is cached like the others.
    const ArrayRange range{static_cast<int>(mRecords.size()), static_cast<int>(records.size())};
    for (PtNodeRecord record : records) {
        record.firstCodePointIndex += codePointBase;
        mRecords.push_back(record);
    }
    if (isCacheable) {
        insert(arrayPos, range);
    }
    return range;
}

void PtNodeArrayCache::buildChild(const DicNode *const parent, const int index,
                                  const bool holdsParentCodePoints, DicNode *const child) const {
    const PtNodeRecord &record = getRecord(index);
    if (holdsParentCodePoints) {
        child->reinitAsChild(parent, record.ptNodePos, record.childrenPtNodeArrayPos, record.probability,
                             record.isTerminal, record.hasChildren, record.isBlacklistedOrNotAWord,
                             record.mergedNodeCodePointCount, getCodePoints(record));
    } else {
        child->initAsChild(parent, record.ptNodePos, record.childrenPtNodeArrayPos, record.probability,
                           record.isTerminal, record.hasChildren, record.isBlacklistedOrNotAWord,
                           record.mergedNodeCodePointCount, getCodePoints(record));
    }
}

void PtNodeArrayCache::clear() {
    // Each filled slot is counted by insert, so at 0 the table is already empty. The vectors are
    // cleared regardless, since an uncacheable array adds records without taking a slot.
    if (mArrayCount > 0) {
        std::fill(mSlots.begin(), mSlots.end(), Slot{EMPTY_SLOT, ArrayRange()});
    }
    mArrayCount = 0;
    mRecords.clear();
    mCodePoints.clear();
}

void PtNodeArrayCache::prefetchChildren(const DicNode *const parent) const {
    // Only a hint for the slot where find would begin; it changes no state.
    __builtin_prefetch(&mSlots[slotIndexOf(parent->getChildrenPtNodeArrayPos(), mSlots.size())]);
}

const PtNodeArrayCache::Slot *PtNodeArrayCache::find(const int arrayPos) const {
    const size_t mask = mSlots.size() - 1;
    // Probes onward with wrap-around. The loop ends because insert keeps at least half of the
    // slots empty.
    for (size_t i = slotIndexOf(arrayPos, mSlots.size());; i = (i + 1) & mask) {
        const Slot &slot = mSlots[i];
        if (slot.arrayPos == arrayPos) {
            return &slot;
        }
        if (slot.arrayPos == EMPTY_SLOT) {
            return nullptr;
        }
    }
}

// Does not look for duplicates: the position must be absent, which getChildren establishes with
// find.
void PtNodeArrayCache::insert(const int arrayPos, const ArrayRange range) {
    // Grows before the table is more than half full: 16 slots take 8 arrays, and the ninth doubles
    // them to 32.
    if (2 * (mArrayCount + 1) > static_cast<int>(mSlots.size())) {
        std::vector<Slot> old(mSlots.size() * 2, Slot{EMPTY_SLOT, ArrayRange()});
        old.swap(mSlots);
        // Start slots depend on the table size, so each entry is inserted anew and counted again;
        // the doubled table takes them without growing further.
        mArrayCount = 0;
        for (const Slot &slot : old) {
            if (slot.arrayPos != EMPTY_SLOT) {
                insert(slot.arrayPos, slot.range);
            }
        }
    }
    const size_t mask = mSlots.size() - 1;
    size_t i = slotIndexOf(arrayPos, mSlots.size());
    while (mSlots[i].arrayPos != EMPTY_SLOT) {
        i = (i + 1) & mask;
    }
    mSlots[i] = Slot{arrayPos, range};
    ++mArrayCount;
}

}  // namespace vocabrix
