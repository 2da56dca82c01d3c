// The search's reader of the shortcut lists of the updatable formats, and the one writing operation
// the node writer uses to add a shortcut target. Each format instantiates it over its own contents.
#pragma once

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_shortcuts_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_reading_utils.h"

namespace vocabrix {

// Neither pointer is owned; both belong to the buffer set, which outlives the policy.
template <class ShortcutDictContent, class TerminalPositionLookupTable>
class Ver4ShortcutListPolicyBase : public DictionaryShortcutsStructurePolicy {
  public:
    Ver4ShortcutListPolicyBase(ShortcutDictContent *const shortcutDictContent,
                               const TerminalPositionLookupTable *const /* terminalPositionLookupTable */)
        : mShortcutDictContent(shortcutDictContent) {}
    ~Ver4ShortcutListPolicyBase() override {}

    // The structure hands out list heads, so the position is already the first entry.
    int getStartPos(const int pos) const override { return pos; }

    void getNextShortcut(const int maxCodePointCount, int *const outCodePoint, int *const outCodePointCount,
                         bool *const outIsWhitelist, bool *const outHasNext, int *const pos) const override {
        int probability = 0;
        mShortcutDictContent->getShortcutEntryAndAdvancePosition(
                maxCodePointCount, outCodePoint, outCodePointCount, &probability, outHasNext, pos);
        if (outIsWhitelist) {
            *outIsWhitelist = probability == ShortcutListReadingUtils::WHITELIST_SHORTCUT_PROBABILITY;
        }
    }

    // Lists live apart from the trie: nothing to skip.
    void skipAllShortcuts(int *const /* pos */) const override {}

    // Adds the target to the word's list, or updates its probability when the list has it. A new
    // target goes first: a new list at the tail holds it followed by a copy of the old list. The
    // word's table entry is pointed at the new list only once it is complete, so a failed write
    // never leaves the word with a list that runs into whatever is appended next.
    bool addNewShortcut(const int terminalId, const int *const codePoints, const int codePointCount,
                        const int probability) {
        const int shortcutListPos = mShortcutDictContent->getShortcutListHeadPos(terminalId);
        const int newListPos = mShortcutDictContent->getContentBuffer()->getTailPosition();
        if (shortcutListPos == NO_DICT_POSITION) {
            return mShortcutDictContent->writeShortcutEntry(codePoints, codePointCount, probability,
                                                            false /* hasNext */, newListPos) &&
                   mShortcutDictContent->setShortcutListHeadPos(terminalId, newListPos);
        }
        const int entryPos =
                mShortcutDictContent->findShortcutEntryAndGetPos(shortcutListPos, codePoints, codePointCount);
        if (entryPos != NO_DICT_POSITION) {
            // Same target, same length: the flags byte alone changes.
            return mShortcutDictContent->setProbability(probability, entryPos);
        }
        int writingPos = newListPos;
        if (!mShortcutDictContent->writeShortcutEntryAndAdvancePosition(
                    codePoints, codePointCount, probability, true /* hasNext */, &writingPos)) {
            return false;
        }
        return mShortcutDictContent->copyShortcutList(shortcutListPos, writingPos) &&
               mShortcutDictContent->setShortcutListHeadPos(terminalId, newListPos);
    }

  private:
    ShortcutDictContent *const mShortcutDictContent;
};

}  // namespace vocabrix
