# Address and undefined-behaviour sanitizers, or the thread sanitizer, for a whole build tree; any report
# ends the process.
include_guard(GLOBAL)
if(NUVARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(NUVARO_SANITIZE_THREADS)
  if(NUVARO_SANITIZE OR NUVARO_FUZZ)
    message(FATAL_ERROR "NUVARO_SANITIZE_THREADS cannot be combined with the address sanitizer builds")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(NUVARO_FUZZ)
  # Fuzz builds instrument every library with the fuzzer's coverage and the sanitizers.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
