// Constants of the format-402 dictionary: field widths and masks, buffer limits and the file
// extensions of its directory.
//
// Directory layout (written by Ver4DictBuffers), every file a bare image of one buffer:
//   <dir>/<name>.header                    the dictionary header
//   <dir>/<name>.trie                      the trie (writable node format, nodes carry a 4-byte terminal id)
//   <dir>/<name>.tat                       terminal position table (3 bytes per terminal id)
//   <dir>/<name>.freq                      probability records (2 or 8 bytes per terminal id)
//   <dir>/<name>.bigram_lookup             bigram sparse table: lookup table
//   <dir>/<name>.bigram_index_freq         bigram sparse table: address table
//   <dir>/<name>.bigram_freq               bigram lists
//   <dir>/<name>.shortcut_lookup           shortcut sparse table: lookup table
//   <dir>/<name>.shortcut_index_shortcut   shortcut sparse table: address table
//   <dir>/<name>.shortcut_shortcut         shortcut lists
#pragma once

namespace vocabrix::backward::v402 {

class Ver4DictConstants {
  public:
    Ver4DictConstants() = delete;

    static const char *const TRIE_FILE_EXTENSION;
    static const char *const HEADER_FILE_EXTENSION;
    static const char *const FREQ_FILE_EXTENSION;
    static const char *const TERMINAL_ADDRESS_TABLE_FILE_EXTENSION;
    static const char *const BIGRAM_FILE_EXTENSION;
    static const char *const BIGRAM_LOOKUP_TABLE_FILE_EXTENSION;
    static const char *const BIGRAM_CONTENT_TABLE_FILE_EXTENSION;
    static const char *const SHORTCUT_FILE_EXTENSION;
    static const char *const SHORTCUT_LOOKUP_TABLE_FILE_EXTENSION;
    static const char *const SHORTCUT_CONTENT_TABLE_FILE_EXTENSION;
    // All ten, header first: the files a dictionary directory holds.
    static const char *const FILE_EXTENSIONS[10];

    static const int MAX_DICTIONARY_SIZE;
    static const int MAX_DICT_EXTENDED_REGION_SIZE;

    static const int NOT_A_TERMINAL_ID;
    static const int TERMINAL_ID_FIELD_SIZE;
    static const int TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE;
    static const int NOT_A_TERMINAL_ADDRESS;
    static const int FLAGS_IN_PROBABILITY_FILE_SIZE;
    static const int PROBABILITY_SIZE;
    static const int TIME_STAMP_FIELD_SIZE;
    static const int WORD_LEVEL_FIELD_SIZE;
    static const int WORD_COUNT_FIELD_SIZE;

    static const int BIGRAM_ADDRESS_TABLE_BLOCK_SIZE;
    static const int BIGRAM_ADDRESS_TABLE_DATA_SIZE;
    static const int SHORTCUT_ADDRESS_TABLE_BLOCK_SIZE;
    static const int SHORTCUT_ADDRESS_TABLE_DATA_SIZE;

    static const int BIGRAM_FLAGS_FIELD_SIZE;
    static const int BIGRAM_HAS_NEXT_MASK;
    static const int BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
    static const int INVALID_BIGRAM_TARGET_TERMINAL_ID;

    static const int SHORTCUT_FLAGS_FIELD_SIZE;
    static const int SHORTCUT_PROBABILITY_MASK;
    static const int SHORTCUT_HAS_NEXT_MASK;
};

}  // namespace vocabrix::backward::v402
