# Dictionary storage foundations: mapped files and file helpers, the two-region byte buffer, the
# dictionary header and format detection, the forgetting curve and the writing of buffer files.

nuvaro_add_library(vocabrix_storage
  SOURCES
    libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.cpp
    libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.cpp
    libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.cpp
    libDict/suggest/policyimpl/dictionary/utils/file_utils.cpp
    libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.cpp
    libDict/suggest/policyimpl/dictionary/utils/format_utils.cpp
    libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.cpp
    libDict/suggest/policyimpl/dictionary/header/header_policy.cpp
    libDict/suggest/policyimpl/dictionary/header/header_read_write_utils.cpp
  OWNS
    libDict/suggest/policyimpl/dictionary/header/
    libDict/suggest/policyimpl/dictionary/utils/byte_array_view.h
  PUBLIC_DEPS vocabrix_base vocabrix_structure_api
)

# The file-writing test interposes fdopen and finds the real one with dlsym.
if(NOT TARGET nuvaro_dl)
  add_library(nuvaro_dl INTERFACE IMPORTED)
  set_property(TARGET nuvaro_dl PROPERTY INTERFACE_LINK_LIBRARIES ${CMAKE_DL_LIBS})
endif()

nuvaro_add_test(vocabrix_storage_test
  SOURCES
    tests/libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/utils/byte_array_utils_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/utils/file_utils_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/utils/format_utils_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/header/header_policy_test.cpp
    tests/libDict/suggest/policyimpl/dictionary/header/header_read_write_utils_test.cpp
  DEPS vocabrix_storage nuvaro_dl
)

nuvaro_add_fuzzer(header_fuzzer
  SOURCES fuzz/header_fuzzer.cpp
  DEPS vocabrix_storage
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/header
)
