// Reader of one word's shortcut list, walked entry by entry.
#pragma once

namespace vocabrix {

// A structure owns its implementation; callers never delete it.
class DictionaryShortcutsStructurePolicy {
  public:
    virtual ~DictionaryShortcutsStructurePolicy() {}

    // Position of the first entry of the list found at `pos` (as returned by
    // DictionaryStructureWithBufferPolicy::getShortcutPositionOfPtNode); NO_DICT_POSITION passes through.
    virtual int getStartPos(const int pos) const = 0;
    // Reads the entry at *pos and moves *pos behind it. Writes the target (at most maxCodePointCount
    // code points) and its length, whether it is a whitelist entry and whether another entry follows.
    // Any output pointer may be null.
    virtual void getNextShortcut(const int maxCodePointCount, int *const outCodePoint,
                                 int *const outCodePointCount, bool *const outIsWhitelist,
                                 bool *const outHasNext, int *const pos) const = 0;
    // Moves *pos behind the whole list.
    virtual void skipAllShortcuts(int *const pos) const = 0;

  protected:
    DictionaryShortcutsStructurePolicy() {}
};

}  // namespace vocabrix
