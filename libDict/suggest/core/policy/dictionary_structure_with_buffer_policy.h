// The one interface through which the engine reaches an opened dictionary, whatever its format.
#pragma once

namespace vocabrix {

class DicNode;
class DicNodeVector;
class DictionaryHeaderStructurePolicy;
class DictionaryShortcutsStructurePolicy;
class NgramListener;
class PrevWordsInfo;
class UnigramProperty;
class BigramProperty;

// Contract shared by every format:
// - Positions are signed byte offsets into the structure's trie area; the root PtNode array is at 0.
//   NO_DICT_POSITION means "none"; NO_PROBABILITY_VALUE means "no probability".
// - A previous-words argument points to terminal PtNode positions of preceding words; only the first
//   (the word just before) is read. Null means there is no previous word.
// - Failures are sentinels, false or 0; nothing throws or prints. Malformed data met while reading sets
//   a corruption flag that isCorrupted() reports and nothing clears.
// - Not thread-safe: the caller serialises every call into one structure. Reading operations change
//   only the corruption flag and the state of the word enumeration.
// - The structure owns its mapped files, buffers, readers and list policies; the pointers it hands out
//   stay valid while it lives.
class DictionaryStructureWithBufferPolicy {
  public:
    virtual ~DictionaryStructureWithBufferPolicy() {}

    virtual int getRootPosition() const = 0;

    // Appends one child search node per exposed PtNode of the parent's children array, in stored order.
    virtual void createAndGetAllChildDicNodes(const DicNode *const dicNode,
                                              DicNodeVector *const childDicNodes) const = 0;

    // Writes the whole word that ends at the terminal PtNode `ptNodePos` (never more than
    // maxCodePointCount code points) and its unigram probability; returns the number of code points,
    // 0 when the word cannot be rebuilt.
    virtual int getCodePointsAndProbabilityAndReturnCodePointCount(
            const int ptNodePos, const int maxCodePointCount, int *const outCodePoints,
            int *const outUnigramProbability) const = 0;

    virtual int getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                                const bool forceLowerCaseSearch) const = 0;

    // Combines a unigram and an n-gram probability by the format's formula.
    virtual int getProbability(const int unigramProbability, const int bigramProbability) const = 0;

    virtual int getProbabilityOfPtNode(const int *const prevWordsPtNodePos, const int ptNodePos) const = 0;

    virtual void iterateNgramEntries(const int *const prevWordsPtNodePos,
                                     NgramListener *const listener) const = 0;

    virtual int getShortcutPositionOfPtNode(const int ptNodePos) const = 0;

    virtual const DictionaryHeaderStructurePolicy *getHeaderStructurePolicy() const = 0;

    virtual const DictionaryShortcutsStructurePolicy *getShortcutsStructurePolicy() const = 0;

    // Editing: true when the dictionary was changed. Read-only structures answer false.
    virtual bool addUnigramEntry(const int *const word, const int length,
                                 const UnigramProperty *const unigramProperty) = 0;
    virtual bool removeUnigramEntry(const int *const word, const int length) = 0;
    virtual bool addNgramEntry(const PrevWordsInfo *const prevWordsInfo,
                               const BigramProperty *const bigramProperty) = 0;
    virtual bool removeNgramEntry(const PrevWordsInfo *const prevWordsInfo, const int *const word,
                                  const int length) = 0;

    // Writes the dictionary under `filePath` (after garbage collection for flushWithGC).
    virtual bool flush(const char *const filePath) = 0;
    virtual bool flushWithGC(const char *const filePath) = 0;
    virtual bool needsToRunGC(const bool mindsBlockByGC) const = 0;

    // Writes a NUL-terminated answer to `query`, never more than maxResultLength bytes.
    virtual void getProperty(const char *const query, const int queryLength, char *const outResult,
                             const int maxResultLength) = 0;

    // Enumerates every word: token 0 starts, each call writes one word and returns the next token,
    // 0 after the last word.
    virtual int getNextWordAndNextToken(const int token, int *const outCodePoints,
                                        int *const outCodePointCount) = 0;

    virtual bool isCorrupted() const = 0;

  protected:
    DictionaryStructureWithBufferPolicy() {}
};

}  // namespace vocabrix
