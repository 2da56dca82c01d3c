# Updatable format-402 dictionary structure: the ten-file directory and its buffers, the
# probability, terminal, bigram and shortcut contents, the node writer, the structure, and the flush
# with garbage collection. Shares the node layout, value types and templates with version 4 through
# ver4_common, not through version 4 itself.

set(V402_DIR libDict/suggest/policyimpl/dictionary/structure/backward/v402)

nuvaro_add_library(vocabrix_v402
  SOURCES
    ${V402_DIR}/ver4_dict_constants.cpp
    ${V402_DIR}/content/probability_dict_content.cpp
    ${V402_DIR}/content/bigram_dict_content.cpp
    ${V402_DIR}/bigram/ver4_bigram_list_policy.cpp
    ${V402_DIR}/ver4_dict_buffers.cpp
    ${V402_DIR}/ver4_patricia_trie_node_writer.cpp
    ${V402_DIR}/ver4_patricia_trie_writing_helper.cpp
    ${V402_DIR}/ver4_patricia_trie_policy.cpp
  PUBLIC_DEPS
    vocabrix_ver4_common vocabrix_writable vocabrix_v2 vocabrix_dicnode vocabrix_storage vocabrix_structure_api
    vocabrix_base
)

# Creating an empty updatable dictionary serves every updatable format, so it sits above both.
nuvaro_add_library(vocabrix_dict_creation
  SOURCES libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils_empty_dict.cpp
  PUBLIC_DEPS vocabrix_v4 vocabrix_v402
)

set(V402_TEST_DIR tests/libDict/suggest/policyimpl/dictionary/structure/backward/v402)

nuvaro_add_test(vocabrix_v402_test
  SOURCES
    ${V402_TEST_DIR}/v402_contents_test.cpp
    ${V402_TEST_DIR}/v402_dictionary_test.cpp
  DEPS vocabrix_v402 vocabrix_dict_creation
)

# Opening, updating and writing back through the structure factory of the search layer.
nuvaro_add_test(vocabrix_v402_factory_test
  SOURCES ${V402_TEST_DIR}/v402_factory_test.cpp
  DEPS vocabrix_suggest vocabrix_v402 vocabrix_dict_creation
)

nuvaro_add_fuzzer(v402_dictionary_fuzzer
  SOURCES fuzz/v402_dictionary_fuzzer.cpp
  DEPS vocabrix_v402 vocabrix_dict_creation
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/v402
)
