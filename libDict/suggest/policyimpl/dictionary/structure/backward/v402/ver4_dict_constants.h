// Constants of the format-402 dictionary: the file extensions of its directory and the bigram
// has-next flag. The field widths, masks and limits it shares with version 4 are in
// ver4_common/ver4_dict_constants_base.h.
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

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_constants_base.h"

namespace vocabrix::backward::v402 {

class Ver4DictConstants : public ::vocabrix::Ver4DictConstantsBase {
  public:
    Ver4DictConstants() = delete;

    static const char *const TRIE_FILE_EXTENSION;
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

    static const int BIGRAM_HAS_NEXT_MASK;
};

}  // namespace vocabrix::backward::v402
