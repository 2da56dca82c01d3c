/*
 * Defines the suffixes that are appended to the dictionary's path prefix to name its files, and
 * the flag bit used in bigram entries. Apart from the header's, each suffix is written twice, as a
 * named member and in the full list, and both must be changed together.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"

namespace vocabrix::backward::v402 {

const char *const Ver4DictConstants::TRIE_FILE_EXTENSION = ".trie";
const char *const Ver4DictConstants::FREQ_FILE_EXTENSION = ".freq";
const char *const Ver4DictConstants::TERMINAL_ADDRESS_TABLE_FILE_EXTENSION = ".tat";
// The bigram content is spread over three files: the lists themselves, then the lookup and address
// tables of the sparse table that leads to them.
const char *const Ver4DictConstants::BIGRAM_FILE_EXTENSION = ".bigram_freq";
const char *const Ver4DictConstants::BIGRAM_LOOKUP_TABLE_FILE_EXTENSION = ".bigram_lookup";
const char *const Ver4DictConstants::BIGRAM_CONTENT_TABLE_FILE_EXTENSION = ".bigram_index_freq";
// The same three-way split as for bigrams, in the same order.
const char *const Ver4DictConstants::SHORTCUT_FILE_EXTENSION = ".shortcut_shortcut";
const char *const Ver4DictConstants::SHORTCUT_LOOKUP_TABLE_FILE_EXTENSION = ".shortcut_lookup";
const char *const Ver4DictConstants::SHORTCUT_CONTENT_TABLE_FILE_EXTENSION = ".shortcut_index_shortcut";
// Spelled out rather than copied from the members above: their initialisation order relative to
// this array is not something to rely on.
const char *const Ver4DictConstants::FILE_EXTENSIONS[10] = {".header",
                                                            ".trie",
                                                            ".tat",
                                                            ".freq",
                                                            ".bigram_lookup",
                                                            ".bigram_index_freq",
                                                            ".bigram_freq",
                                                            ".shortcut_lookup",
                                                            ".shortcut_index_shortcut",
                                                            ".shortcut_shortcut"};

// The top bit of a byte, leaving the low seven bits for other data: 0x85 has the flag set and 0x05
// without it.
const int Ver4DictConstants::BIGRAM_HAS_NEXT_MASK = 0x80;

}  // namespace vocabrix::backward::v402
