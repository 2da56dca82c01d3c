# The structure factory, the dictionary facade, the traverse session with its node queues, the typing
# search with its traversal, weighting and scoring policies, the suggestion results and the
# auto-correction threshold.

nuvaro_add_library(vocabrix_suggest
  SOURCES
    libDict/suggest/core/result/suggestion_results.cpp
    libDict/suggest/core/result/suggestions_output_utils.cpp
    libDict/suggest/core/session/dic_nodes_cache.cpp
    libDict/suggest/core/session/dic_traverse_session.cpp
    libDict/suggest/core/session/pt_node_array_cache.cpp
    libDict/suggest/core/policy/weighting.cpp
    libDict/suggest/core/suggest/suggest.cpp
    libDict/suggest/core/suggest/gesture_suggest_policy_factory.cpp
    libDict/suggest/core/dictionary/dictionary.cpp
    libDict/suggest/core/dictionary/dictionary_utils.cpp
    libDict/suggest/policyimpl/typing/scoring_params.cpp
    libDict/suggest/policyimpl/typing/typing_traversal.cpp
    libDict/suggest/policyimpl/typing/typing_weighting.cpp
    libDict/suggest/policyimpl/typing/typing_scoring.cpp
    libDict/suggest/policyimpl/typing/typing_suggest_policy.cpp
    libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.cpp
    libDict/utils/autocorrection_threshold_utils.cpp
  OWNS
    libDict/suggest/core/session/dic_node_pool.h
    libDict/suggest/core/session/binary_heap.h
    libDict/suggest/core/session/dic_node_child_list.h
    libDict/suggest/core/session/dic_node_priority_queue.h
  PUBLIC_DEPS
    vocabrix_dicnode vocabrix_layout vocabrix_v2 vocabrix_v4 vocabrix_v402 vocabrix_structure_api
    vocabrix_storage vocabrix_base
)

nuvaro_add_test(vocabrix_suggest_test
  SOURCES
    tests/libDict/suggest/core/result/suggestion_results_test.cpp
    tests/libDict/suggest/core/session/dic_nodes_cache_test.cpp
    tests/libDict/suggest/core/session/dic_node_priority_queue_test.cpp
    tests/libDict/suggest/core/session/binary_heap_test.cpp
    tests/libDict/suggest/core/session/pt_node_array_cache_test.cpp
    tests/libDict/suggest/core/suggest/suggest_test.cpp
    tests/libDict/suggest/policyimpl/typing/typing_policies_test.cpp
    tests/libDict/suggest/policyimpl/typing/typing_weighting_test.cpp
    tests/libDict/utils/autocorrection_threshold_utils_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory_test.cpp
    tests/libDict/suggest/facade/dictionary_facade_test.cpp
  DEPS vocabrix_suggest nuvaro_dictc
)

nuvaro_add_benchmark(vocabrix_search_bench
  SOURCES bench/search_bench.cpp
  DEPS vocabrix_suggest nuvaro_dictc nuvaro_standard_output_aside
)
