# Writable trie machinery shared by the updatable dictionary formats: the sparse table and trie map
# stored in buffers, the writable node format's field codecs, the trie updating helper with the node
# writer interface, and the garbage-collection passes.

nuvaro_add_library(vocabrix_writable
  SOURCES
    libDict/suggest/policyimpl/dictionary/utils/sparse_table.cpp
    libDict/suggest/policyimpl/dictionary/utils/trie_map.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_updating_helper.cpp
    libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_gc_event_listeners.cpp
  OWNS
    libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_writer.h
    libDict/suggest/policyimpl/dictionary/structure/pt_common/dict_directory_writing_utils.h
  PUBLIC_DEPS vocabrix_storage vocabrix_v2 vocabrix_dicnode vocabrix_base
)

nuvaro_add_test(vocabrix_writable_test
  SOURCES
    tests/libDict/suggest/policyimpl/dictionary/utils/sparse_table_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/utils/trie_map_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_field_utils_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_updating_helper_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_gc_event_listeners_test.cpp
  DEPS vocabrix_writable
)
