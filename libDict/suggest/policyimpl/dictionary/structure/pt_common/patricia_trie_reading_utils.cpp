/*
 * Decodes the fields of one trie node, and the node count in front of an array, from a byte area
 * through a cursor. Fields have no index: each starts where the one before it ended, so the
 * readers must run in the order that readPtNodeInfo uses: flags, characters, probability, children
 * offset, shortcuts, bigrams. The flags byte decides which of these exist and how wide they are.
 * Read failures collect in the cursor, while the two list policies work on a plain position that
 * is checked after each of them.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"

#include <climits>
#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_bigrams_structure_policy.h"
#include "libDict/suggest/core/policy/dictionary_shortcuts_structure_policy.h"

namespace vocabrix {

typedef PatriciaTrieReadingUtils PtReadingUtils;

namespace {
// A count byte with this bit set is the first of a two-byte count.
constexpr uint32_t LARGE_PT_NODE_ARRAY_SIZE_FLAG = 0x80;
constexpr uint32_t LARGE_PT_NODE_ARRAY_SIZE_MASK = 0x7F;

// The decoders that readPtNodeInfo runs for every node the search visits, defined once here so that
// it gets them inlined; the public functions are these same decoders.
inline int readChars(const PtReadingUtils::NodeFlags flags, const int maxLength, int *const outBuffer,
                     BoundedByteCursor *const cursor) {
    if (PtReadingUtils::hasMultipleChars(flags)) {
        return PtReadingUtils::readStringAndAdvancePosition(maxLength, outBuffer, cursor);
    }
    // A single character has no terminator behind it, so exactly one code point is consumed here.
    // The count is 0 if that code point is itself the terminator, and a PtNodeParams built with
    // count 0 is not valid.
    const int codePoint = cursor->readCodePoint();
    if (codePoint == BoundedByteCursor::TERMINATOR_CODE_POINT || maxLength <= 0) {
        return 0;
    }
    outBuffer[0] = codePoint;
    return 1;
}

inline int readChildrenPosition(const PtReadingUtils::NodeFlags flags, BoundedByteCursor *const cursor) {
    // The offset counts from the first byte of the field, so the position has to be taken before
    // readUint moves the cursor. A one-byte field at 100 holding 0x14 gives 120.
    const int fieldPos = cursor->getPosition();
    int width = 0;
    switch (flags & PtReadingUtils::MASK_CHILDREN_POSITION_TYPE) {
        case PtReadingUtils::FLAG_CHILDREN_POSITION_TYPE_ONEBYTE:
            width = 1;
            break;
        case PtReadingUtils::FLAG_CHILDREN_POSITION_TYPE_TWOBYTES:
            width = 2;
            break;
        case PtReadingUtils::FLAG_CHILDREN_POSITION_TYPE_THREEBYTES:
            width = 3;
            break;
        // The mask leaves four possible values, so this is the no-children case; no byte is
        // consumed.
        default:
            return NO_DICT_POSITION;
    }
    // The sum is made in 64 bits because a large offset added to a large field position could
    // overflow an int.
    const int64_t childrenPos = static_cast<int64_t>(fieldPos) + cursor->readUint(width);
    // Past INT_MAX is past any trie area; callers reject it as outside the area.
    return childrenPos > INT_MAX ? INT_MAX : static_cast<int>(childrenPos);
}
}  // namespace

/* static */ int PtReadingUtils::getPtNodeArraySizeAndAdvancePosition(BoundedByteCursor *const cursor) {
    const uint32_t firstByte = cursor->readUint(1);
    if ((firstByte & LARGE_PT_NODE_ARRAY_SIZE_FLAG) == 0) {
        return static_cast<int>(firstByte);
    }
    const uint32_t secondByte = cursor->readUint(1);
    // The first byte supplies the high seven bits: 0x81 0x05 gives (0x01 << 8) | 0x05 = 261. The
    // largest count is 32767.
    return static_cast<int>(((firstByte & LARGE_PT_NODE_ARRAY_SIZE_MASK) << 8) | secondByte);
}

/* static */ PtReadingUtils::NodeFlags PtReadingUtils::getFlagsAndAdvancePosition(
        BoundedByteCursor *const cursor) {
    return cursor->readUint8();
}

/* static */ int PtReadingUtils::getCodePointAndAdvancePosition(BoundedByteCursor *const cursor) {
    return cursor->readCodePoint();
}

/* static */ int PtReadingUtils::getCharsAndAdvancePosition(const NodeFlags flags, const int maxLength,
                                                            int *const outBuffer,
                                                            BoundedByteCursor *const cursor) {
    return readChars(flags, maxLength, outBuffer, cursor);
}

/* static */ int PtReadingUtils::skipCharacters(const NodeFlags flags, const int maxLength,
                                                BoundedByteCursor *const cursor) {
    if (hasMultipleChars(flags)) {
        return advancePositionToBehindString(maxLength, cursor);
    }
    if (maxLength <= 0) {
        return 0;
    }
    const int codePoint = getCodePointAndAdvancePosition(cursor);
    return codePoint == BoundedByteCursor::TERMINATOR_CODE_POINT ? 0 : 1;
}

/* static */ int PtReadingUtils::readProbabilityAndAdvancePosition(BoundedByteCursor *const cursor) {
    return static_cast<int>(cursor->readUint(1));
}

/* static */ int PtReadingUtils::readChildrenPositionAndAdvancePosition(const NodeFlags flags,
                                                                        BoundedByteCursor *const cursor) {
    return readChildrenPosition(flags, cursor);
}

/* static */ bool PtReadingUtils::readPtNodeInfo(
        const uint8_t *const area, const int areaSize, const int ptNodePos,
        const DictionaryShortcutsStructurePolicy *const shortcutPolicy,
        const DictionaryBigramsStructurePolicy *const bigramPolicy, NodeFlags *const outFlags,
        int *const outCodePointCount, int *const outCodePoint, int *const outProbability,
        int *const outChildrenPos, int *const outShortcutPos, int *const outBigramPos,
        int *const outSiblingPos) {
    if (ptNodePos < 0 || ptNodePos >= areaSize) {
        return false;
    }
    BoundedByteCursor cursor(area, areaSize, ptNodePos);
    const NodeFlags flags = getFlagsAndAdvancePosition(&cursor);
    *outFlags = flags;
    *outCodePointCount = readChars(flags, WORD_CODE_POINT_LIMIT, outCodePoint, &cursor);
    *outProbability = isTerminal(flags) ? static_cast<int>(cursor.readUint(1)) : NO_PROBABILITY_VALUE;
    *outChildrenPos = hasChildrenInFlags(flags) ? readChildrenPosition(flags, &cursor) : NO_DICT_POSITION;
    // One check covers all the reads above. It has to come before the lists, whose start is the
    // cursor position and means nothing after a failed read.
    if (cursor.hasFailed()) {
        return false;
    }
    int pos = cursor.getPosition();
    *outShortcutPos = NO_DICT_POSITION;
    if (hasShortcutTargets(flags)) {
        *outShortcutPos = pos;
        // Without a policy the length of the list is unknown, so neither the bigrams nor the
        // sibling could be located.
        if (shortcutPolicy == nullptr) {
            return false;
        }
        // The policy reports a list that runs off the area with a position outside it.
        shortcutPolicy->skipAllShortcuts(&pos);
        // A position equal to areaSize is accepted: the list may end exactly at the end of the
        // area.
        if (pos < 0 || pos > areaSize) {
            return false;
        }
    }
    *outBigramPos = NO_DICT_POSITION;
    // The bigram list starts where the shortcut list ended, or directly behind the children field
    // if there are no shortcuts.
    if (hasBigrams(flags)) {
        *outBigramPos = pos;
        if (bigramPolicy == nullptr || !bigramPolicy->skipAllBigrams(&pos) || pos < 0 || pos > areaSize) {
            return false;
        }
    }
    *outSiblingPos = pos;
    // The sibling position is just the first byte behind this node. It is set for the last node of
    // an array too, so a walker has to stop by the node count.
    return true;
}

/* static */ int PtReadingUtils::readStringAndAdvancePosition(const int maxLength, int *const outBuffer,
                                                              BoundedByteCursor *const cursor) {
    int length = 0;
    int codePoint = cursor->readCodePoint();
    // The next code point is read before the length is tested, so a string of exactly maxLength
    // code points still has its terminator consumed. With maxLength 3 and three code points, the
    // fourth read takes the terminator and the cursor ends behind the string.
    while (codePoint != BoundedByteCursor::TERMINATOR_CODE_POINT && length < maxLength) {
        outBuffer[length++] = codePoint;
        codePoint = cursor->readCodePoint();
    }
    return length;
}

/* static */ int PtReadingUtils::advancePositionToBehindString(const int maxLength,
                                                               BoundedByteCursor *const cursor) {
    int length = 0;
    int codePoint = cursor->readCodePoint();
    // These conditions must stay the same as in readStringAndAdvancePosition; otherwise skipping
    // and reading the same string would leave the cursor at different places.
    while (codePoint != BoundedByteCursor::TERMINATOR_CODE_POINT && length < maxLength) {
        ++length;
        codePoint = cursor->readCodePoint();
    }
    return length;
}

}  // namespace vocabrix
