# What version 4 and format 402 share, below both formats: the value types and constants, the node
# array reader and the terminal-id decoder, and the templates over each format's traits (node reader
# and writer, structure, writing helper, buffer set, contents, bigram and shortcut list policies).
# Each format instantiates the templates in its own sources.

nuvaro_add_library(vocabrix_ver4_common
  SOURCES
    libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_reading_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_pt_node_array_reader.cpp
  OWNS
    libDict/suggest/policyimpl/dictionary/structure/ver4_common/
  PUBLIC_DEPS vocabrix_writable vocabrix_v2 vocabrix_dicnode vocabrix_storage vocabrix_structure_api vocabrix_base
)

# The shared templates tested through both formats that instantiate them.
set(VER4_COMMON_TEST_DIR tests/libDict/suggest/policyimpl/dictionary/structure/ver4_common)
nuvaro_add_test(vocabrix_ver4_common_test
  SOURCES
    ${VER4_COMMON_TEST_DIR}/bigram_dict_content_base_test.cpp
    ${VER4_COMMON_TEST_DIR}/ngram_history_test.cpp
    ${VER4_COMMON_TEST_DIR}/ver4_patricia_trie_node_reader_base_test.cpp
    ${VER4_COMMON_TEST_DIR}/ver4_patricia_trie_policy_base_test.cpp
  DEPS vocabrix_v4 vocabrix_v402 vocabrix_dict_creation
)
