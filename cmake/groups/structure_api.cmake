# The dictionary structure interfaces that every format implements and the search calls, with the
# iterators over their bigram and shortcut lists: headers only, above the base types alone, so that the
# storage layer (the header) and the search nodes can use them without depending on any format.

nuvaro_add_header_library(vocabrix_structure_api
  OWNS
    libDict/suggest/core/policy/dictionary_bigrams_structure_policy.h
    libDict/suggest/core/policy/dictionary_header_structure_policy.h
    libDict/suggest/core/policy/dictionary_shortcuts_structure_policy.h
    libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h
    libDict/suggest/core/dictionary/binary_dictionary_bigrams_iterator.h
    libDict/suggest/core/dictionary/binary_dictionary_shortcut_iterator.h
    libDict/suggest/core/dictionary/ngram_listener.h
  DEPS vocabrix_base
)
