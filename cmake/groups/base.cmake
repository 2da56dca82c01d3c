# Character utilities, the engine clock, the sink of the fixed diagnostic lines and the word and n-gram
# property types: the lowest layer of the dictionary engine, with no dependencies of its own.

nuvaro_add_library(vocabrix_base
  SOURCES
    libDict/utils/char_utils.cpp
    libDict/utils/char_tables_generated.cpp
    libDict/utils/time_keeper.cpp
    libDict/utils/output_line_sink.cpp
  OWNS
    libDict/defines.h
    libDict/suggest/core/dictionary/property/
)

nuvaro_add_test(vocabrix_base_test
  SOURCES
    tests/libDict/utils/char_utils_test.cpp
    tests/libDict/utils/time_keeper_test.cpp
    tests/libDict/utils/output_line_sink_test.cpp
    tests/libDict/suggest/core/dictionary/property/historical_info_test.cpp
    tests/libDict/suggest/core/dictionary/property/int_array_view_test.cpp
    tests/libDict/suggest/core/dictionary/property/unigram_property_test.cpp
    tests/libDict/suggest/core/dictionary/property/bigram_property_test.cpp
    tests/libDict/suggest/core/dictionary/property/word_property_test.cpp
  DEPS vocabrix_base
)
