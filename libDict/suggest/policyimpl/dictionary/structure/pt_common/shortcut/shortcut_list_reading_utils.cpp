/*
 * Decodes the target word of a shortcut with the trie's general string reader; a target running
 * off the area is seen afterwards in the cursor's failed state.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_reading_utils.h"

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"

namespace vocabrix {

/* static */ int ShortcutListReadingUtils::readShortcutTarget(const int maxLength, int *const outWord,
                                                              BoundedByteCursor *const cursor) {
    return PatriciaTrieReadingUtils::readStringAndAdvancePosition(maxLength, outWord, cursor);
}

}  // namespace vocabrix
