# Touch proximity model: the keyboard geometry model and the per-input proximity state that turns
# touch points into candidate keys with distances (typing), plus the gesture path.

nuvaro_add_library(vocabrix_layout
  SOURCES
    libDict/suggest/core/layout/additional_proximity_chars.cpp
    libDict/suggest/core/layout/proximity_info.cpp
    libDict/suggest/core/layout/proximity_info_state.cpp
    libDict/suggest/core/layout/proximity_info_state_utils.cpp
  PUBLIC_DEPS vocabrix_base
)

nuvaro_add_test(vocabrix_layout_test
  SOURCES
    tests/libDict/suggest/core/layout/additional_proximity_chars_test.cpp
    tests/libDict/suggest/core/layout/proximity_info_test.cpp
    tests/libDict/suggest/core/layout/proximity_info_utils_test.cpp
    tests/libDict/suggest/core/layout/proximity_info_state_test.cpp
    tests/libDict/suggest/core/layout/proximity_info_state_utils_test.cpp
    tests/libDict/suggest/core/layout/proximity_info_state_gesture_test.cpp
  DEPS vocabrix_layout
)

nuvaro_add_fuzzer(layout_fuzzer
  SOURCES fuzz/layout_fuzzer.cpp
  DEPS vocabrix_layout
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/layout
)
