# Dictionary compiler: word lists in, single-file (format 2) dictionaries or updatable dictionary
# directories (format 403, written through the engine's version-4 structure) out.

nuvaro_add_library(nuvaro_dictc
  SOURCES
    tools/dictc/code_point_text.cpp
    tools/dictc/dictionary_source.cpp
    tools/dictc/format2_writer.cpp
    tools/dictc/file_io.cpp
    tools/dictc/dictc_command.cpp
    tools/dictc/version4_writer.cpp
  PRIVATE_DEPS vocabrix_dict_creation
)

nuvaro_add_executable(dictc
  SOURCES tools/dictc/dictc_main.cpp
  DEPS nuvaro_dictc
)

nuvaro_add_test(dictc_test
  SOURCES
    tests/tools/dictc/dictionary_source_test.cpp
    tests/tools/dictc/format2_writer_test.cpp
    tests/tools/dictc/dictc_command_test.cpp
  DEPS nuvaro_dictc
)

# Compiled dictionaries read back through the engine's format-2 structure.
nuvaro_add_test(dictc_roundtrip_test
  SOURCES tests/tools/dictc/dictc_roundtrip_test.cpp
  DEPS nuvaro_dictc vocabrix_v2
)

# Format 403 opened through the structure factory, and the same word list compiled as format 2 and as
# format 403 searched through the dictionary facade.
nuvaro_add_test(dictc_version4_test
  SOURCES tests/tools/dictc/dictc_version4_test.cpp
  DEPS nuvaro_dictc vocabrix_suggest
)
