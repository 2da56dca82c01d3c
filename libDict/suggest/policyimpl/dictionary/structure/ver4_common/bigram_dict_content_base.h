// The bigram lists of version 4 and format 402, one per terminal id that has bigrams.
//
// Layout: a sparse table (16 ids per block, 4-byte list heads) and the lists. Entries have a fixed
// size per content:
//   without history (5 bytes)  flags 1 | probability 1 | target terminal id 3
//   with history (10 bytes)    flags 1 | timestamp 4 | level 1 | count 1 | target terminal id 3
// A removed entry keeps its slot with target 0xFFFFFF. The formats differ only in how a list goes on
// from one entry to the next, which Traits::LINKS_ENTRIES chooses:
//   true (version 4)   flag 0x80 marks a link: its target field is the content position where the
//                      list goes on; a link whose target is 0xFFFFFF is the terminator that ends every
//                      list. Lists grow by appending at the tail and linking to it.
//   false (format 402) flag 0x80 says that another entry of the same list follows directly. A list
//                      that must grow while it does not end at the tail is copied to the tail.
// Either way an old copy or an unlinked entry stays behind as garbage until the next garbage
// collection, which rewrites every list contiguously.
//
// Traits names the format's classes:
//   SparseContent  the format's sparse-table content: where the three buffers live and how they are
//                  written; built from the format's own arguments followed by the block and data size
//   DictConstants  the format's constants
// Lists come from a file: every read is bounds-checked, and no walk reads more entries than the
// content can hold. The member definitions are in bigram_dict_content_base_impl.h; each format
// instantiates the template once in its own source file.
#pragma once

#include <unordered_map>
#include <utility>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_entry.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix {

template <class Traits>
class BigramDictContentBase : public Traits::SparseContent {
  protected:
    using DictConstants = typename Traits::DictConstants;

  public:
    using TerminalIdMap = std::unordered_map<int, int>;

    static constexpr bool LINKS_ENTRIES = Traits::LINKS_ENTRIES;

    // A link whose target reads as this ends a list.
    static constexpr int INVALID_LINKED_ENTRY_POS = DictConstants::NOT_A_TERMINAL_ID;

    // The content's own arguments (where the three buffers live), none for a new, empty content.
    template <class... ContentArgs>
    explicit BigramDictContentBase(const bool hasHistoricalInfo, ContentArgs &&...contentArgs)
        : Traits::SparseContent(std::forward<ContentArgs>(contentArgs)...,
                                DictConstants::BIGRAM_ADDRESS_TABLE_BLOCK_SIZE,
                                DictConstants::BIGRAM_ADDRESS_TABLE_DATA_SIZE),
          mHasHistoricalInfo(hasHistoricalInfo) {}

    // NO_DICT_POSITION when the id has no list.
    int getBigramListHeadPos(const int terminalId) const;
    // The id's list now starts at the content's tail; nothing is written into the lists.
    bool createNewBigramList(const int terminalId) {
        return setBigramListHeadPos(terminalId, getContentTailPos());
    }
    // Points the id's list at a position that already holds it.
    bool setBigramListHeadPos(const int terminalId, const int bigramListPos);

    // Reads the entry at *bigramEntryPos (following links where lists have them) and moves behind it.
    // A position outside the content, an entry that would run past its tail, or a chain of links
    // longer than the content can hold reads as an invalidated entry without next and leaves the
    // position alone; a terminator reads the same but moves behind it.
    const BigramEntry getBigramEntryAndAdvancePosition(int *const bigramEntryPos) const;
    const BigramEntry getBigramEntry(const int bigramEntryPos) const {
        int readingPos = bigramEntryPos;
        return getBigramEntryAndAdvancePosition(&readingPos);
    }

    // Writes a regular entry (its has-next bit too where entries carry it). A target id that does
    // not fit the 24-bit field, or would read as "none", is refused rather than wrapped onto another
    // word.
    bool writeBigramEntryAndAdvancePosition(const BigramEntry *const bigramEntryToWrite,
                                            int *const entryWritingPos);
    bool writeBigramEntry(const BigramEntry *const bigramEntryToWrite, const int entryWritingPos) {
        int writingPos = entryWritingPos;
        return writeBigramEntryAndAdvancePosition(bigramEntryToWrite, &writingPos);
    }
    bool writeBigramEntryAtTail(const BigramEntry *const bigramEntryToWrite) {
        int writingPos = getContentTailPos();
        return writeBigramEntryAndAdvancePosition(bigramEntryToWrite, &writingPos);
    }

    // Lists that go on through links (LINKS_ENTRIES). Templates, so that only the format's own are
    // ever compiled; for the other format they do not compile.
    // True when a terminator lies wholly inside the content at the position.
    template <bool LinksEntries = LINKS_ENTRIES>
    bool isTerminatorAt(const int pos) const;
    template <bool LinksEntries = LINKS_ENTRIES>
    bool writeLink(const int linkedEntryPos, const int writingPos);
    template <bool LinksEntries = LINKS_ENTRIES>
    bool writeTerminator(const int writingPos) {
        return writeLink<LinksEntries>(INVALID_LINKED_ENTRY_POS, writingPos);
    }

    // Lists whose entries carry has-next (not LINKS_ENTRIES), likewise.
    template <bool LinksEntries = LINKS_ENTRIES>
    static int createAndGetBigramFlags(const bool hasNext) {
        static_assert(!LinksEntries, "entries carry has-next only where lists are not linked");
        return hasNext ? DictConstants::BIGRAM_HAS_NEXT_MASK : 0;
    }
    // Copies the list at bigramListPos, entry for entry, to toPos (normally the tail); the position
    // of the copied last entry goes to *outTailEntryPos. False for a list that cannot be read to
    // its end (it is not copied on, so a damaged list never runs into the copy).
    template <bool LinksEntries = LINKS_ENTRIES>
    bool copyBigramList(const int bigramListPos, const int toPos, int *const outTailEntryPos);

    int getBigramEntrySize() const {
        if (mHasHistoricalInfo) {
            return DictConstants::BIGRAM_FLAGS_FIELD_SIZE + DictConstants::TIME_STAMP_FIELD_SIZE +
                   DictConstants::WORD_LEVEL_FIELD_SIZE + DictConstants::WORD_COUNT_FIELD_SIZE +
                   DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
        }
        return DictConstants::BIGRAM_FLAGS_FIELD_SIZE + DictConstants::PROBABILITY_SIZE +
               DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
    }
    int getContentTailPos() const { return this->getContentBuffer()->getTailPosition(); }
    bool isContentTailPos(const int pos) const { return pos == getContentTailPos(); }
    // More entries than this cannot be read from one list without revisiting one: a longer walk
    // means a damaged content.
    int getMaxEntryCountInList() const { return getContentTailPos() / getBigramEntrySize() + 1; }

    // Calls onEntry(entry, entryPos) for every entry of the list at bigramListPos, removed ones
    // included, up to the list's end. A head at which nothing can be read is an empty list (a list
    // whose first entry was never written). False for a damaged list, one that promises an entry
    // that cannot be read or holds more entries than the content can, and as soon as onEntry returns
    // false.
    template <class OnEntry>
    bool forEachEntryInList(const int bigramListPos, OnEntry &&onEntry) const;

    // Fills this (new, empty) content with the kept entries of the original one under the new ids,
    // contiguously; the number of entries kept is added to *outBigramEntryCount. A list that keeps
    // nothing gets no table entry. False, refusing to collect, when a list of the original content
    // is damaged (see forEachEntryInList): a copy cut short there would lose the rest of the list
    // while reporting success.
    bool runGC(const TerminalIdMap *const terminalIdMap,
               const BigramDictContentBase *const originalBigramDictContent, int *const outBigramEntryCount);

  private:
    bool writeBigramEntryAttributesAndAdvancePosition(const int flags, const int probability,
                                                      const int targetTerminalId, const int timestamp,
                                                      const int level, const int count,
                                                      int *const entryWritingPos);
    bool runGCBigramList(const int bigramListPos, const BigramDictContentBase *const sourceBigramDictContent,
                         const int toPos, const TerminalIdMap *const terminalIdMap, int *const outEntryCount);

    const bool mHasHistoricalInfo;
};

template <class Traits>
template <class OnEntry>
bool BigramDictContentBase<Traits>::forEachEntryInList(const int bigramListPos, OnEntry &&onEntry) const {
    const int entrySize = getBigramEntrySize();
    const int maxEntryCount = getMaxEntryCountInList();
    int readingPos = bigramListPos;
    for (int readCount = 0; readCount <= maxEntryCount; ++readCount) {
        const int readStartPos = readingPos;
        const BigramEntry bigramEntry = getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == readStartPos) {
            // Nothing could be read here: at the head, a list whose first entry was never written;
            // anywhere else, an entry that the list promised is missing.
            return readCount == 0;
        }
        if constexpr (Traits::LINKS_ENTRIES) {
            if (!bigramEntry.hasNext()) {
                // The terminator.
                return true;
            }
        }
        if (!onEntry(bigramEntry, readingPos - entrySize)) {
            return false;
        }
        if (!bigramEntry.hasNext()) {
            return true;
        }
    }
    // More entries than the content can hold: they lead back to one another.
    return false;
}

template <class Traits>
template <bool LinksEntries>
bool BigramDictContentBase<Traits>::isTerminatorAt(const int pos) const {
    static_assert(LinksEntries, "terminators end only linked lists");
    const BufferWithExtendableBuffer *const buffer = this->getContentBuffer();
    if (pos < 0 || pos > getContentTailPos() - getBigramEntrySize()) {
        return false;
    }
    const int flags = static_cast<int>(buffer->readUint(DictConstants::BIGRAM_FLAGS_FIELD_SIZE, pos));
    const int targetPos = pos + getBigramEntrySize() - DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
    const int target = static_cast<int>(
            buffer->readUint(DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE, targetPos));
    return (flags & DictConstants::BIGRAM_IS_LINK_MASK) != 0 &&
           target == DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID;
}

template <class Traits>
template <bool LinksEntries>
bool BigramDictContentBase<Traits>::writeLink(const int linkedEntryPos, const int writingPos) {
    static_assert(LinksEntries, "links join only linked lists");
    int pos = writingPos;
    return writeBigramEntryAttributesAndAdvancePosition(DictConstants::BIGRAM_IS_LINK_MASK,
                                                        NO_PROBABILITY_VALUE, linkedEntryPos, NO_TIMESTAMP,
                                                        0 /* level */, 0 /* count */, &pos);
}

template <class Traits>
template <bool LinksEntries>
bool BigramDictContentBase<Traits>::copyBigramList(const int bigramListPos, const int toPos,
                                                   int *const outTailEntryPos) {
    static_assert(!LinksEntries, "only lists whose entries carry has-next are copied to grow");
    // Fixed before anything is written, so that a list whose last entry claims a successor never
    // reads on into the copy being written behind it.
    const int sourceTailPos = getContentTailPos();
    const int maxEntryCount = getMaxEntryCountInList();
    bool hasNext = true;
    int readingPos = bigramListPos;
    int writingPos = toPos;
    for (int readCount = 0; hasNext; ++readCount) {
        const int entryPos = readingPos;
        if (readCount > maxEntryCount || entryPos > sourceTailPos - getBigramEntrySize()) {
            return false;
        }
        const BigramEntry bigramEntry = getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == entryPos) {
            return false;
        }
        hasNext = bigramEntry.hasNext();
        if (!hasNext && outTailEntryPos) {
            *outTailEntryPos = writingPos;
        }
        if (!writeBigramEntryAndAdvancePosition(&bigramEntry, &writingPos)) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix
