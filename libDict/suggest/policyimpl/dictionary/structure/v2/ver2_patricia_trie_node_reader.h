// Node decoder of the format-2 trie.
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"

namespace vocabrix {

class DictionaryBigramsStructurePolicy;
class DictionaryShortcutsStructurePolicy;

// Reads inside the trie area [dictBuf, dictBuf + dictSize) only. The list policies are used to pass
// a node's shortcut and bigram lists; they and the area belong to the owning structure.
class Ver2ParticiaTrieNodeReader : public PtNodeReader {
  public:
    Ver2ParticiaTrieNodeReader(const uint8_t *const dictBuf, const int dictSize,
                               const DictionaryBigramsStructurePolicy *const bigramPolicy,
                               const DictionaryShortcutsStructurePolicy *const shortcutPolicy)
        : mDictBuffer(dictBuf),
          mDictSize(dictSize),
          mBigramsPolicy(bigramPolicy),
          mShortcutsPolicy(shortcutPolicy) {}
    ~Ver2ParticiaTrieNodeReader() override {}

    // The empty PtNodeParams for a position outside the area, a node cut short by the end of the area
    // (its lists included) or a node without code points.
    PtNodeParams fetchPtNodeParamsInBufferFromPtNodePos(const int ptNodePos) const override;

  private:
    Ver2ParticiaTrieNodeReader(const Ver2ParticiaTrieNodeReader &) = delete;
    Ver2ParticiaTrieNodeReader &operator=(const Ver2ParticiaTrieNodeReader &) = delete;

    const uint8_t *const mDictBuffer;
    const int mDictSize;
    const DictionaryBigramsStructurePolicy *const mBigramsPolicy;
    const DictionaryShortcutsStructurePolicy *const mShortcutsPolicy;
};

}  // namespace vocabrix
