# Read-only format-2 dictionary structure, and the dictionary structure interfaces that every format
# implements and the search calls.

# The interfaces alone (header-only), so that the search-node layer can include them without
# depending on any format.
add_library(vocabrix_structure_api INTERFACE)
target_include_directories(vocabrix_structure_api INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(vocabrix_structure_api INTERFACE $<TARGET_NAME_IF_EXISTS:vocabrix_base>)
target_compile_features(vocabrix_structure_api INTERFACE cxx_std_20)

nuvaro_add_library(vocabrix_v2
  SOURCES
    libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/bigram/bigram_list_read_write_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_reading_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/v2/ver2_patricia_trie_node_reader.cpp
    libDict/suggest/policyimpl/dictionary/structure/v2/ver2_pt_node_array_reader.cpp
    libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy.cpp
  PUBLIC_DEPS
    vocabrix_structure_api
    $<TARGET_NAME_IF_EXISTS:vocabrix_storage>
    $<TARGET_NAME_IF_EXISTS:vocabrix_dicnode>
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
