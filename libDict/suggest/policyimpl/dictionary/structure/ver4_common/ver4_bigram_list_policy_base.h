// The bigram list policy of version 4 and format 402: reads a word's list for the search and adds,
// updates, removes and ages entries for the node writer and the garbage collection. Each format
// instantiates it over its own bigram content and terminal table; the content's LINKS_ENTRIES says
// how a list grows (see bigram_dict_content_base.h):
//   linked (version 4)   a new entry goes over the terminator when the list ends the content, else at
//                        the tail behind a link from the old terminator; a removed entry's slot is
//                        reused first.
//   flagged (format 402) a list that ends at the tail grows in place; one that does not reuses a
//                        removed entry's slot, or else is copied to the tail with the new entry
//                        behind it.
// Either way a new or copied list is complete before anything points at it, so a failed write never
// leaves a word with a list that runs into whatever is appended next, and nothing is written after
// a list that cannot be read to its end, so no entry can land in another word's list.
//
// The member definitions are in ver4_bigram_list_policy_base_impl.h; each format instantiates the
// template once in its own source file.
#pragma once

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/policy/dictionary_bigrams_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_entry.h"

namespace vocabrix {

class HeaderPolicy;

// None of the three pointers is owned; the buffer set owns the contents and the header and outlives
// the policy.
template <class BigramDictContent, class TerminalPositionLookupTable>
class Ver4BigramListPolicyBase : public DictionaryBigramsStructurePolicy {
    static constexpr bool LINKS_ENTRIES = BigramDictContent::LINKS_ENTRIES;

  public:
    Ver4BigramListPolicyBase(BigramDictContent *const bigramDictContent,
                             const TerminalPositionLookupTable *const terminalPositionLookupTable,
                             const HeaderPolicy *const headerPolicy)
        : mBigramDictContent(bigramDictContent),
          mTerminalPositionLookupTable(terminalPositionLookupTable),
          mHeaderPolicy(headerPolicy) {}
    ~Ver4BigramListPolicyBase() override {}

    // A removed entry reports NO_DICT_POSITION and has-next true; the end of a list (or an entry that
    // cannot be read) reports NO_DICT_POSITION, NO_PROBABILITY_VALUE and has-next false.
    void getNextBigram(int *const outBigramPos, int *const outProbability, bool *const outHasNext,
                       int *const bigramEntryPos) const override;
    // Lists live apart from the trie: nothing to skip.
    bool skipAllBigrams(int *const /* pos */) const override { return true; }

    // Adds the pair, or updates its probability or history when the list has it. *outAddedNewEntry
    // (if given) tells whether the list gained a live entry.
    bool addNewEntry(const int terminalId, const int newTargetTerminalId,
                     const BigramProperty *const bigramProperty, bool *const outAddedNewEntry);
    // Marks the pair's entry removed; the entry keeps its place. False when the pair is not in the list.
    bool removeEntry(const int terminalId, const int targetTerminalId);
    // Ages the word's list in the garbage collection: removes the entries whose target word is gone
    // or that the forgetting curve drops, and adds the number kept to *outBigramCount. False for a
    // failed write and for a damaged list, which the collection must not write out cut short.
    bool updateAllBigramEntriesAndDeleteUselessEntries(const int terminalId, int *const outBigramCount);
    // The number of live entries of the word's list.
    int getBigramEntryConut(const int terminalId);

  private:
    // The steps of one format's way to grow a list are templates, so that only the format's own are
    // ever compiled.

    // Where a linked list has room for a target.
    struct SlotSearchResult {
        // The target's entry, else the last removed entry; NO_DICT_POSITION when neither exists.
        int mEntryPosToUpdate = NO_DICT_POSITION;
        // Position of the list's terminator.
        int mTailPos = NO_DICT_POSITION;
        // False when the list could not be read to a terminator.
        bool mIsWellFormed = false;
    };

    template <bool LinksEntries = LINKS_ENTRIES>
    bool addNewEntryByLinking(const int terminalId, const int newTargetTerminalId,
                              const BigramProperty *const bigramProperty, bool *const outAddedNewEntry);
    template <bool LinksEntries = LINKS_ENTRIES>
    SlotSearchResult getSlotToUpdate(const int targetTerminalIdToFind, const int bigramListPos) const;

    template <bool LinksEntries = LINKS_ENTRIES>
    bool addNewEntryByCopying(const int terminalId, const int newTargetTerminalId,
                              const BigramProperty *const bigramProperty, bool *const outAddedNewEntry);
    // The target's entry, else the last removed one, else NO_DICT_POSITION. When the list ends at the
    // content's tail and the target is not in it, *outTailEntryPos receives its last entry.
    // *outReadEntryCount (if given) receives how many entries could be read.
    template <bool LinksEntries = LINKS_ENTRIES>
    int getEntryPosToUpdate(const int targetTerminalIdToFind, const int bigramListPos,
                            int *const outTailEntryPos, int *const outReadEntryCount) const;
    template <bool LinksEntries = LINKS_ENTRIES>
    bool updateHasNextFlag(const bool hasNext, const int bigramEntryPos);

    // The entry as the property makes it: its probability, or its history updated by the forgetting
    // curve where the dictionary keeps history.
    const BigramEntry createUpdatedBigramEntryFrom(const BigramEntry *const originalBigramEntry,
                                                   const BigramProperty *const bigramProperty) const;

    BigramDictContent *const mBigramDictContent;
    const TerminalPositionLookupTable *const mTerminalPositionLookupTable;
    const HeaderPolicy *const mHeaderPolicy;
};

}  // namespace vocabrix
