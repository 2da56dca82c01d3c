#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"

namespace vocabrix {

const char *const Ver4DictConstants::BODY_FILE_EXTENSION = ".body";

const size_t Ver4DictConstants::NUM_OF_BUFFERS_FOR_SINGLE_DICT_CONTENT = 1;
const size_t Ver4DictConstants::NUM_OF_BUFFERS_FOR_SPARSE_TABLE_DICT_CONTENT = 3;
const size_t Ver4DictConstants::NUM_OF_BUFFERS_FOR_LANGUAGE_MODEL_DICT_CONTENT = 1;
const size_t Ver4DictConstants::NUM_OF_CONTENT_BUFFERS_IN_BODY_FILE = 9;

// Each section index follows from the one before and the number of buffers of that content; the
// definitions below are in one translation unit, so they are initialised in this order.
const int Ver4DictConstants::TRIE_BUFFER_INDEX = 0;
const int Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX = TRIE_BUFFER_INDEX + 1;
const int Ver4DictConstants::LANGUAGE_MODEL_BUFFER_INDEX =
        TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX + static_cast<int>(NUM_OF_BUFFERS_FOR_SINGLE_DICT_CONTENT);
const int Ver4DictConstants::BIGRAM_BUFFERS_INDEX =
        LANGUAGE_MODEL_BUFFER_INDEX + static_cast<int>(NUM_OF_BUFFERS_FOR_LANGUAGE_MODEL_DICT_CONTENT);
const int Ver4DictConstants::SHORTCUT_BUFFERS_INDEX =
        BIGRAM_BUFFERS_INDEX + static_cast<int>(NUM_OF_BUFFERS_FOR_SPARSE_TABLE_DICT_CONTENT);

const int Ver4DictConstants::BIGRAM_PROBABILITY_MASK = 0x0F;
const int Ver4DictConstants::BIGRAM_IS_LINK_MASK = 0x80;
const int Ver4DictConstants::BIGRAM_LARGE_PROBABILITY_FIELD_SIZE = 1;

}  // namespace vocabrix
