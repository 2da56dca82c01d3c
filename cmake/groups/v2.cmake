# Read-only format-2 dictionary structure, with the node readers, the bounded cursor and the trie
# traversal helper that the updatable formats read their nodes with too.

nuvaro_add_library(vocabrix_v2
  SOURCES
    libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/bigram/bigram_list_read_write_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_reading_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/v2/ver2_patricia_trie_node_reader.cpp
    libDict/suggest/policyimpl/dictionary/structure/v2/ver2_pt_node_array_reader.cpp
    libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy.cpp
  OWNS
    libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h
    libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_array_reader.h
    libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h
    libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h
  PUBLIC_DEPS vocabrix_structure_api vocabrix_storage vocabrix_dicnode vocabrix_base
)

nuvaro_add_test(vocabrix_v2_test
  SOURCES
    tests/libDict/suggest/policyimpl/dictionary/structure/pt_common/format2_field_readers_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy_test.cpp
  DEPS vocabrix_v2
)

nuvaro_add_fuzzer(v2_dictionary_fuzzer
  SOURCES fuzz/v2_dictionary_fuzzer.cpp
  DEPS vocabrix_v2
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/v2
)
