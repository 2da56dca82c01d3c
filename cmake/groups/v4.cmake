# Updatable version-4 dictionary structure (formats 399 and 403): the directory and its buffers, the
# contents keyed by terminal id, the node reader and writer, the structure, and the flush with
# garbage collection.

nuvaro_add_library(vocabrix_v4
  SOURCES
    libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.cpp
    libDict/suggest/policyimpl/dictionary/structure/v4/content/language_model_dict_content.cpp
    libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.cpp
    libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.cpp
    libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.cpp
    libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_node_writer.cpp
    libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_writing_helper.cpp
    libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.cpp
  PUBLIC_DEPS
    vocabrix_ver4_common vocabrix_writable vocabrix_v2 vocabrix_dicnode vocabrix_storage vocabrix_structure_api
    vocabrix_base
)

nuvaro_add_test(vocabrix_v4_test
  SOURCES
    tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy_test.cpp
  DEPS vocabrix_v4 vocabrix_dict_creation
)

nuvaro_add_fuzzer(v4_dictionary_fuzzer
  SOURCES fuzz/v4_dictionary_fuzzer.cpp
  DEPS vocabrix_v4 vocabrix_dict_creation
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/v4
)
