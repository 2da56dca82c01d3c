// Reader of one word's n-gram (bigram) list, walked entry by entry.
#pragma once

namespace vocabrix {

// A structure owns its implementation; callers never delete it. Positions are the structure's own
// (for a format-2 dictionary, offsets into its trie area).
class DictionaryBigramsStructurePolicy {
  public:
    virtual ~DictionaryBigramsStructurePolicy() {}

    // Reads the entry at *pos and moves *pos behind it. On success writes the target PtNode position,
    // the entry's probability and whether another entry follows. When nothing can be read, writes
    // NO_PROBABILITY_VALUE and has-next false and leaves *outBigramPos untouched.
    virtual void getNextBigram(int *const outBigramPos, int *const outProbability, bool *const outHasNext,
                               int *const pos) const = 0;
    // Moves *pos behind the whole list where the list lies inline; false when the list runs off the
    // buffer. Lists stored apart from the trie leave *pos alone and answer true.
    virtual bool skipAllBigrams(int *const pos) const = 0;

  protected:
    DictionaryBigramsStructurePolicy() {}
};

}  // namespace vocabrix
