// Walks one word's shortcut list through the dictionary's shortcut reader.
#pragma once

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_shortcuts_structure_policy.h"

namespace vocabrix {

// Steps through a shortcut list by letting the policy decode each entry, while the iterator holds
// the read position and the flag that says whether another follows. Callers check
// hasNextShortcutTarget before each nextShortcutTarget. The policy is not owned and must outlive
// the iterator.
class BinaryDictionaryShortcutIterator {
  public:
    // The flag depends on shortcutPos itself, not on what getStartPos returns, so NO_DICT_POSITION
    // or a null policy yields an iterator that is finished from the start.
    BinaryDictionaryShortcutIterator(const DictionaryShortcutsStructurePolicy *const shortcutStructurePolicy,
                                     const int shortcutPos)
        : mShortcutStructurePolicy(shortcutStructurePolicy),
          mPos(shortcutStructurePolicy != nullptr ? shortcutStructurePolicy->getStartPos(shortcutPos)
                                                  : NO_DICT_POSITION),
          mHasNextShortcutTarget(shortcutStructurePolicy != nullptr && shortcutPos != NO_DICT_POSITION) {}

    bool hasNextShortcutTarget() const { return mHasNextShortcutTarget; }

    // Reads the next target (at most maxDepth code points) and advances past it.
    void nextShortcutTarget(const int maxDepth, int *const outTarget, int *const outTargetLength,
                            bool *const outIsWhitelist) {
        mShortcutStructurePolicy->getNextShortcut(maxDepth, outTarget, outTargetLength, outIsWhitelist,
                                                  &mHasNextShortcutTarget, &mPos);
    }

  private:
    const DictionaryShortcutsStructurePolicy *const mShortcutStructurePolicy;
    int mPos;
    bool mHasNextShortcutTarget;
};

}  // namespace vocabrix
