// The format-402 bigram list policy: reads a word's list for the search and adds, updates,
// invalidates and ages entries for the node writer and the garbage collection.
#pragma once

#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/policy/dictionary_bigrams_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"

namespace vocabrix {
class HeaderPolicy;
}  // namespace vocabrix

namespace vocabrix::backward::v402 {

// None of the three pointers is owned; the buffer set owns the contents and the header and
// outlives the policy. A new or copied list is written first and only then named by the word's
// table entry, and "has next" is set only on an entry that was really read from the list: a list
// with no readable entry never makes a new entry run on into whatever is appended after it.
class Ver4BigramListPolicy : public DictionaryBigramsStructurePolicy {
  public:
    Ver4BigramListPolicy(BigramDictContent *const bigramDictContent,
                         const TerminalPositionLookupTable *const terminalPositionLookupTable,
                         const HeaderPolicy *const headerPolicy)
        : mBigramDictContent(bigramDictContent),
          mTerminalPositionLookupTable(terminalPositionLookupTable),
          mHeaderPolicy(headerPolicy) {}
    ~Ver4BigramListPolicy() override {}

    void getNextBigram(int *const outBigramPos, int *const outProbability, bool *const outHasNext,
                       int *const bigramEntryPos) const override;
    // A format-402 node holds no list to skip.
    bool skipAllBigrams(int *const /* pos */) const override { return true; }

    bool addNewEntry(const int terminalId, const int newTargetTerminalId, const BigramProperty *const bigramProperty,
                     bool *const outAddedNewEntry);
    bool removeEntry(const int terminalId, const int targetTerminalId);
    bool updateAllBigramEntriesAndDeleteUselessEntries(const int terminalId, int *const outBigramCount);
    // The number of valid entries of the word's list.
    int getBigramEntryConut(const int terminalId);

  private:
    // The target's entry, else the last invalidated one, else NO_DICT_POSITION. When the list ends
    // at the content's tail and the target is not in it, *outTailEntryPos receives its last entry.
    // *outReadEntryCount (if given) receives how many entries could be read.
    int getEntryPosToUpdate(const int targetTerminalIdToFind, const int bigramListPos, int *const outTailEntryPos,
                            int *const outReadEntryCount) const;
    const BigramEntry createUpdatedBigramEntryFrom(const BigramEntry *const originalBigramEntry,
                                                   const BigramProperty *const bigramProperty) const;
    bool updateHasNextFlag(const bool hasNext, const int bigramEntryPos);

    BigramDictContent *const mBigramDictContent;
    const TerminalPositionLookupTable *const mTerminalPositionLookupTable;
    const HeaderPolicy *const mHeaderPolicy;
};

}  // namespace vocabrix::backward::v402
