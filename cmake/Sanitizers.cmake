# Address and undefined-behaviour sanitizers, or the thread sanitizer, for a whole build tree; any report
# ends the process.
#
# A fuzz build (clang only) instruments the libraries with libFuzzer's coverage (nuvaro_add_library adds it)
# and every target with the address and undefined-behaviour sanitizers. With NUVARO_SANITIZE also on, one
# tree serves both the sanitized tests and the fuzz targets, so the libraries are compiled once for both;
# the tests themselves carry no coverage, which only the fuzzer reads.
include_guard(GLOBAL)
if(NUVARO_SANITIZE OR NUVARO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(NUVARO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "NUVARO_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(NUVARO_SANITIZE_THREADS)
  if(NUVARO_SANITIZE OR NUVARO_FUZZ)
    message(FATAL_ERROR "NUVARO_SANITIZE_THREADS cannot be combined with the address sanitizer builds")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
