// Constants of the version-4 dictionary (formats 399 and 403): field widths and masks, buffer
// limits, the order of the sections in the body file and the file extensions.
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

namespace vocabrix {

class Ver4DictConstants {
  public:
    Ver4DictConstants() = delete;

    static const char *const BODY_FILE_EXTENSION;
    static const char *const HEADER_FILE_EXTENSION;

    static const int MAX_DICTIONARY_SIZE;
    static const int MAX_DICT_EXTENDED_REGION_SIZE;

    static const size_t NUM_OF_CONTENT_BUFFERS_IN_BODY_FILE;
    static const int TRIE_BUFFER_INDEX;
    static const int TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX;
    static const int LANGUAGE_MODEL_BUFFER_INDEX;
    static const int BIGRAM_BUFFERS_INDEX;
    static const int SHORTCUT_BUFFERS_INDEX;

    static const int NOT_A_TERMINAL_ID;
    static const int PROBABILITY_SIZE;
    static const int FLAGS_IN_PROBABILITY_FILE_SIZE;
    static const int TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE;
    static const int NOT_A_TERMINAL_ADDRESS;
    static const int TERMINAL_ID_FIELD_SIZE;
    static const int TIME_STAMP_FIELD_SIZE;
    static const int WORD_LEVEL_FIELD_SIZE;
    static const int WORD_COUNT_FIELD_SIZE;

    static const int BIGRAM_ADDRESS_TABLE_BLOCK_SIZE;
    static const int BIGRAM_ADDRESS_TABLE_DATA_SIZE;
    static const int SHORTCUT_ADDRESS_TABLE_BLOCK_SIZE;
    static const int SHORTCUT_ADDRESS_TABLE_DATA_SIZE;

    static const int BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
    static const int INVALID_BIGRAM_TARGET_TERMINAL_ID;
    static const int BIGRAM_FLAGS_FIELD_SIZE;
    static const int BIGRAM_PROBABILITY_MASK;
    static const int BIGRAM_IS_LINK_MASK;
    static const int BIGRAM_LARGE_PROBABILITY_FIELD_SIZE;

    static const int SHORTCUT_FLAGS_FIELD_SIZE;
    static const int SHORTCUT_PROBABILITY_MASK;
    static const int SHORTCUT_HAS_NEXT_MASK;

    static const size_t NUM_OF_BUFFERS_FOR_SINGLE_DICT_CONTENT;
    static const size_t NUM_OF_BUFFERS_FOR_SPARSE_TABLE_DICT_CONTENT;
    static const size_t NUM_OF_BUFFERS_FOR_LANGUAGE_MODEL_DICT_CONTENT;
};

}  // namespace vocabrix
