// Reader of format-2 shortcut lists, which lie inline in the trie behind their node.
#pragma once

#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_shortcuts_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_reading_utils.h"

namespace vocabrix {

// Reads inside [area, area + areaSize) only; the area is the trie area of a mapped file that the
// owning structure keeps alive.
class ShortcutListPolicy : public DictionaryShortcutsStructurePolicy {
  public:
    ShortcutListPolicy(const uint8_t *const shortcutBuf, const int bufSize)
        : mShortcutsBuf(shortcutBuf), mBufSize(bufSize) {}
    ~ShortcutListPolicy() override {}

    int getStartPos(const int pos) const override {
        if (pos == NO_DICT_POSITION) {
            return NO_DICT_POSITION;
        }
        return pos + ShortcutListReadingUtils::SHORTCUT_LIST_SIZE_FIELD_SIZE;
    }

    // An entry that cannot be read reports no next entry, no whitelist and an empty target, so
    // that callers looping on has-next stop.
    void getNextShortcut(const int maxCodePointCount, int *const outCodePoint, int *const outCodePointCount,
                         bool *const outIsWhitelist, bool *const outHasNext, int *const pos) const override {
        BoundedByteCursor cursor(mShortcutsBuf, mBufSize, *pos);
        const ShortcutListReadingUtils::ShortcutFlags flags =
                ShortcutListReadingUtils::getFlagsAndForwardPointer(&cursor);
        int codePointCount = 0;
        if (outCodePoint) {
            codePointCount =
                    ShortcutListReadingUtils::readShortcutTarget(maxCodePointCount, outCodePoint, &cursor);
        } else {
            // The position must end behind the target even when nobody wants it, or the next
            // call would read the target as flags.
            PatriciaTrieReadingUtils::advancePositionToBehindString(maxCodePointCount, &cursor);
        }
        const bool failed = cursor.hasFailed();
        if (outHasNext) {
            *outHasNext = !failed && ShortcutListReadingUtils::hasNext(flags);
        }
        if (outIsWhitelist) {
            *outIsWhitelist = !failed && ShortcutListReadingUtils::isWhitelist(flags);
        }
        if (outCodePoint && outCodePointCount) {
            *outCodePointCount = failed ? 0 : codePointCount;
        }
        if (!failed) {
            *pos = cursor.getPosition();
        }
    }

    // A list that runs off the area, or whose size field does not even cover itself, moves the
    // position to NO_DICT_POSITION, outside any area.
    void skipAllShortcuts(int *const pos) const override {
        BoundedByteCursor cursor(mShortcutsBuf, mBufSize, *pos);
        const int entriesSize = ShortcutListReadingUtils::getShortcutListSizeAndForwardPointer(&cursor);
        if (entriesSize < 0) {
            *pos = NO_DICT_POSITION;
            return;
        }
        cursor.skip(entriesSize);
        *pos = cursor.hasFailed() ? NO_DICT_POSITION : cursor.getPosition();
    }

  private:
    ShortcutListPolicy(const ShortcutListPolicy &) = delete;
    ShortcutListPolicy &operator=(const ShortcutListPolicy &) = delete;

    const uint8_t *const mShortcutsBuf;
    const int mBufSize;
};

}  // namespace vocabrix
