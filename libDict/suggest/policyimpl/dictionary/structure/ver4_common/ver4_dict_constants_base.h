// The constants that version 4 and format 402 share: the widths of the fields both write, the
// sparse-table shapes of their bigram and shortcut contents, the shortcut flags and the buffer limits.
// Each format's Ver4DictConstants derives from this class and adds its own layout.
#pragma once

namespace vocabrix {

class Ver4DictConstantsBase {
  public:
    Ver4DictConstantsBase() = delete;

    static constexpr const char *HEADER_FILE_EXTENSION = ".header";

    // A content's additional region may grow to this many bytes.
    static constexpr int MAX_DICTIONARY_SIZE = 8 * 1024 * 1024;
    // Bytes that updates may append to an opened trie before a garbage collection is due.
    static constexpr int MAX_DICT_EXTENDED_REGION_SIZE = 1 * 1024 * 1024;

    static constexpr int NOT_A_TERMINAL_ID = -1;
    static constexpr int TERMINAL_ID_FIELD_SIZE = 4;
    static constexpr int TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE = 3;
    static constexpr int NOT_A_TERMINAL_ADDRESS = 0;
    static constexpr int FLAGS_IN_PROBABILITY_FILE_SIZE = 1;
    static constexpr int PROBABILITY_SIZE = 1;
    static constexpr int TIME_STAMP_FIELD_SIZE = 4;
    static constexpr int WORD_LEVEL_FIELD_SIZE = 1;
    static constexpr int WORD_COUNT_FIELD_SIZE = 1;

    static constexpr int BIGRAM_ADDRESS_TABLE_BLOCK_SIZE = 16;
    static constexpr int BIGRAM_ADDRESS_TABLE_DATA_SIZE = 4;
    static constexpr int SHORTCUT_ADDRESS_TABLE_BLOCK_SIZE = 64;
    static constexpr int SHORTCUT_ADDRESS_TABLE_DATA_SIZE = 4;

    static constexpr int BIGRAM_FLAGS_FIELD_SIZE = 1;
    static constexpr int BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE = 3;
    // The all-ones value of the 3-byte target field: no target (a removed entry, or a list's end).
    static constexpr int INVALID_BIGRAM_TARGET_TERMINAL_ID = 0xFFFFFF;

    static constexpr int SHORTCUT_FLAGS_FIELD_SIZE = 1;
    static constexpr int SHORTCUT_PROBABILITY_MASK = 0x0F;
    static constexpr int SHORTCUT_HAS_NEXT_MASK = 0x80;
};

}  // namespace vocabrix
