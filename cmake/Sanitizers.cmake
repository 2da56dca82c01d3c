# Address and undefined-behaviour sanitizers for a whole build tree; any report ends the process.
include_guard(GLOBAL)
if(NUVARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(NUVARO_FUZZ)
  # Fuzz builds instrument every library with the fuzzer's coverage and the sanitizers.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
