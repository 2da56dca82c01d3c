// Constants of the version-4 dictionary (formats 399 and 403): the order of the sections in the body
// file, its extension and the bigram link flag. The field widths, masks and limits it shares with
// format 402 are in ver4_common/ver4_dict_constants_base.h.
//
// Directory layout (written by Ver4DictBuffers):
//   <dir>/<name>.header  the dictionary header, bare
//   <dir>/<name>.body    nine sections back to back, each a 4-byte big-endian length L and L bytes:
//     0 trie                       (writable node format, nodes carry a 4-byte terminal id)
//     1 terminal position table    (3 bytes per terminal id: node position, 0 = unused id)
//     2 language model             (trie map: terminal id -> encoded probability entry)
//     3, 4, 5 bigrams              (sparse table index, sparse table content, bigram lists)
//     6, 7, 8 shortcuts            (sparse table index, sparse table content, shortcut lists)
#pragma once

#include <cstddef>

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_constants_base.h"

namespace vocabrix {

class Ver4DictConstants : public Ver4DictConstantsBase {
  public:
    Ver4DictConstants() = delete;

    static const char *const BODY_FILE_EXTENSION;

    static const size_t NUM_OF_CONTENT_BUFFERS_IN_BODY_FILE;
    static const int TRIE_BUFFER_INDEX;
    static const int TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX;
    static const int LANGUAGE_MODEL_BUFFER_INDEX;
    static const int BIGRAM_BUFFERS_INDEX;
    static const int SHORTCUT_BUFFERS_INDEX;

    static const int BIGRAM_PROBABILITY_MASK;
    static const int BIGRAM_IS_LINK_MASK;
    static const int BIGRAM_LARGE_PROBABILITY_FIELD_SIZE;

    static const size_t NUM_OF_BUFFERS_FOR_SINGLE_DICT_CONTENT;
    static const size_t NUM_OF_BUFFERS_FOR_SPARSE_TABLE_DICT_CONTENT;
    static const size_t NUM_OF_BUFFERS_FOR_LANGUAGE_MODEL_DICT_CONTENT;
};

}  // namespace vocabrix
