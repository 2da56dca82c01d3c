# Search nodes and their child lists, the request values (previous word, options), the bigram cache
# and the digraph table: the values that the dictionary structures create and the search moves.

nuvaro_add_library(vocabrix_dicnode
  SOURCES
    libDict/suggest/core/dicnode/dic_node.cpp
    libDict/suggest/core/dicnode/dic_node_utils.cpp
    libDict/suggest/core/session/prev_words_info.cpp
    libDict/suggest/core/dictionary/multi_bigram_map.cpp
    libDict/suggest/core/dictionary/digraph_utils.cpp
  OWNS
    libDict/suggest/core/dicnode/
    libDict/suggest/core/dictionary/bloom_filter.h
    libDict/suggest/core/suggest_options.h
  PUBLIC_DEPS vocabrix_base vocabrix_layout vocabrix_structure_api vocabrix_storage
)

nuvaro_add_test(vocabrix_dicnode_test
  SOURCES
    tests/libDict/suggest/core/dicnode/dic_node_test.cpp
    tests/libDict/suggest/core/dicnode/dic_node_utils_test.cpp
    tests/libDict/suggest/core/session/prev_words_info_test.cpp
    tests/libDict/suggest/core/session/suggest_options_test.cpp
    tests/libDict/suggest/core/dictionary/multi_bigram_map_test.cpp
    tests/libDict/suggest/core/dictionary/digraph_utils_test.cpp
  DEPS vocabrix_dicnode
)
