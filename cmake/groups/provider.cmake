# Suggestion provider and word-suggestion bridge: loads a language's dictionary and key descriptions from
# the framework's bundle and answers the keyboard's requests. The command-line host over the bridge reads the
# keyboard's pages and limits too, so it stands with the typist (typist.cmake).

if(NOT TARGET JsonCpp::JsonCpp)
  find_package(jsoncpp CONFIG REQUIRED)
endif()

nuvaro_add_library(nuvaro_provider
  SOURCES
    SuggestionProvider/file_utils.cpp
    SuggestionProvider/language_resources.cpp
    SuggestionProvider/proximity_provider.cpp
    SuggestionProvider/suggestion_provider.cpp
    SuggestionProvider/NVWordSuggestions.cpp
  PUBLIC_DEPS vocabrix_suggest nuvaro_platform JsonCpp::JsonCpp
)

# Correction quality on held-out text (tools/eval/run_eval.sh runs it), through the keyboard's own rule.
nuvaro_add_executable(nuvaro_eval
  SOURCES tools/eval/correction_eval.cpp
  DEPS nuvaro_provider nuvaro_correction
)

# Everything the engine answers over a word list typed key by key, for comparing two builds
# (tools/eval/compare_dumps.sh).
nuvaro_add_executable(nuvaro_dump
  SOURCES tools/eval/dump_results.cpp
  DEPS nuvaro_provider
)

nuvaro_add_test(nuvaro_provider_test
  SOURCES
    tests/SuggestionProvider/file_utils_test.cpp
    tests/SuggestionProvider/language_resources_test.cpp
    tests/SuggestionProvider/proximity_provider_test.cpp
    tests/SuggestionProvider/suggestion_provider_test.cpp
    tests/SuggestionProvider/nv_word_suggestions_test.cpp
    tests/SuggestionProvider/resources_test.cpp
  DEPS nuvaro_provider nuvaro_dictc
)

# The scripts that build the language resources' word pairs (tools/resources/).
if(NUVARO_BUILD_TESTS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME resources_word_pairs_test
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/tools/resources/word_pairs_test.py)
endif()

nuvaro_add_fuzzer(proximity_description_fuzzer
  SOURCES fuzz/proximity_description_fuzzer.cpp
  DEPS nuvaro_provider
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/proximity_description
)

nuvaro_add_benchmark(bridge_bench
  SOURCES bench/bridge_bench.cpp
  DEPS nuvaro_provider nuvaro_standard_output_aside
)
