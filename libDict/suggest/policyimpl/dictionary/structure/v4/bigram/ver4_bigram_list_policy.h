// The version-4 bigram list policy: reads a word's list for the search and adds, updates, removes
// and ages entries for the updating side and the garbage collection.
#pragma once

#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/policy/dictionary_bigrams_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"

namespace vocabrix {

class HeaderPolicy;

// None of the three pointers is owned; the buffer set owns the contents and the header and
// outlives the policy. A list whose head or links cannot be read is treated as damaged: nothing is
// written after it, so no entry can land in another word's list.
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
    bool skipAllBigrams(int *const /* pos */) const override { return true; }

    bool addNewEntry(const int terminalId, const int newTargetTerminalId, const BigramProperty *const bigramProperty,
                     bool *const outAddedNewEntry);
    bool removeEntry(const int terminalId, const int targetTerminalId);
    bool updateAllBigramEntriesAndDeleteUselessEntries(const int terminalId, int *const outBigramCount);
    int getBigramEntryConut(const int terminalId);

  private:
    // Result of looking for the slot of a target in a list.
    struct SlotSearchResult {
        // The target's entry, else the last removed entry; NO_DICT_POSITION when neither exists.
        int mEntryPosToUpdate = NO_DICT_POSITION;
        // Position of the list's terminator.
        int mTailPos = NO_DICT_POSITION;
        // False when the list could not be read to a terminator.
        bool mIsWellFormed = false;
    };

    SlotSearchResult getEntryPosToUpdate(const int targetTerminalIdToFind, const int bigramListPos) const;
    const BigramEntry createUpdatedBigramEntryFrom(const BigramEntry *const originalBigramEntry,
                                                   const BigramProperty *const bigramProperty) const;

    BigramDictContent *const mBigramDictContent;
    const TerminalPositionLookupTable *const mTerminalPositionLookupTable;
    const HeaderPolicy *const mHeaderPolicy;
};

}  // namespace vocabrix
