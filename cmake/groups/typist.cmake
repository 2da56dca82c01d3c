# The typist: types a text through the keys of an input controller on the keyboard host, as a user would;
# the type command that shows what the whole keyboard makes of a text; the command-line host over the word
# engine, which asks it only what the keyboard's keys can type; the whole keyboard's benchmark; and the
# measures that type text through the whole keyboard.

nuvaro_add_library(nuvaro_typist
  SOURCES tools/typist/Typist.cpp
  PUBLIC_DEPS nuvaro_input_controller
)

# Standard output for an answer alone: the keyboard's and the engine's fixed lines go nowhere meanwhile. The
# commands and the benchmarks that print on standard output share it (the benchmarks of the groups before
# this one link it by name too).
nuvaro_add_library(nuvaro_standard_output_aside
  SOURCES tools/typist/StandardOutputAside.cpp
  PUBLIC_DEPS vocabrix_base
)

# The whole keyboard on the keyboard host, set up as a host application sets its field up: one set-up for the
# type command and the snapshot of a typed text, so that the picture shows what the command prints; and the
# lines the command prints what the keyboard shows with, which the picture's test compares with.
nuvaro_add_library(nuvaro_host_setup
  SOURCES
    tools/typist/HostSetUp.cpp
    tools/typist/AnswerLines.cpp
  PUBLIC_DEPS nuvaro_suggestion_controller
)

nuvaro_add_executable(nuvaro_type
  SOURCES tools/typist/type_main.cpp
  DEPS nuvaro_typist nuvaro_host_setup nuvaro_standard_output_aside
)

# `suggest` and `predict`: the bridge alone, with the keyboard's longest word and the language's pages.
nuvaro_add_executable(nuvaro_host
  SOURCES tools/host/nuvaro_host.cpp
  DEPS nuvaro_provider nuvaro_typist nuvaro_suggestion_controller nuvaro_standard_output_aside
)

nuvaro_add_test(nuvaro_host_test
  SOURCES tests/SuggestionProvider/host_test.cpp
  DEPS nuvaro_platform nuvaro_dictc
)
if(NUVARO_BUILD_TESTS)
  target_compile_definitions(nuvaro_host_test PRIVATE NUVARO_HOST="$<TARGET_FILE:nuvaro_host>")
  add_dependencies(nuvaro_host_test nuvaro_host)
  # The next-word measure (tools/eval/predict_eval.py) reads the host's answers and refusals.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME predict_eval_test
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/tools/eval/predict_eval_test.py
      $<TARGET_FILE:nuvaro_host>)
  # The builds that measure the benchmarks against another revision (tools/eval/compare_*bench.sh).
  add_test(NAME revision_builds_test
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/tools/eval/revision_builds_test.py)
endif()

nuvaro_add_test(typist_tests
  SOURCES
    tests/tools/typist/typist_test.cpp
    tests/tools/typist/type_command_test.cpp
    tests/tools/typist/clean_text_test.cpp
    tests/tools/typist/clean_eval_command_test.cpp
  DEPS nuvaro_typist nuvaro_host_setup
)
if(NUVARO_BUILD_TESTS)
  target_compile_definitions(typist_tests PRIVATE NUVARO_TYPE_BIN="$<TARGET_FILE:nuvaro_type>"
    NUVARO_CLEAN_EVAL_BIN="$<TARGET_FILE:nuvaro_clean_eval>")
  add_dependencies(typist_tests nuvaro_type nuvaro_clean_eval)
endif()

# Standard output set aside, in a program of its own: every dup2 in it passes through the test's wrapper, so
# that a test can fail the one that puts standard output back.
nuvaro_add_test(standard_output_aside_tests
  SOURCES tests/tools/typist/standard_output_aside_test.cpp
  DEPS nuvaro_standard_output_aside nuvaro_platform
)
if(NUVARO_BUILD_TESTS)
  target_link_options(standard_output_aside_tests PRIVATE -Wl,--wrap=dup2)
endif()

# The helper that runs the commands for their tests.
nuvaro_add_test(program_run_tests
  SOURCES tests/support/program_run_test.cpp
)

nuvaro_add_benchmark(keyboard_bench
  SOURCES bench/keyboard_bench.cpp
  DEPS nuvaro_typist nuvaro_suggestion_controller nuvaro_standard_output_aside
)

# What the whole keyboard made of a typed text, word by word: the measures below compare this one way.
nuvaro_add_library(nuvaro_word_alignment
  SOURCES tools/eval/word_alignment.cpp
)

# False corrections on held-out text typed without mistakes through the whole keyboard
# (tools/eval/run_clean_eval.sh runs it).
nuvaro_add_executable(nuvaro_clean_eval
  SOURCES tools/eval/clean_text_eval.cpp
  DEPS nuvaro_typist nuvaro_host_setup nuvaro_standard_output_aside nuvaro_word_alignment
)

# Everyday texts of the project's own making, right ones and common typos, typed in their fields through the
# whole keyboard (tools/eval/run_everyday_eval.sh runs it).
nuvaro_add_executable(nuvaro_everyday_eval
  SOURCES tools/eval/everyday_eval.cpp
  DEPS nuvaro_typist nuvaro_host_setup nuvaro_standard_output_aside nuvaro_word_alignment
)

nuvaro_add_test(eval_tests
  SOURCES
    tests/tools/eval/word_alignment_test.cpp
    tests/tools/eval/everyday_eval_command_test.cpp
  DEPS nuvaro_word_alignment
)
if(NUVARO_BUILD_TESTS)
  target_compile_definitions(eval_tests PRIVATE
    NUVARO_EVERYDAY_EVAL_BIN="$<TARGET_FILE:nuvaro_everyday_eval>")
  add_dependencies(eval_tests nuvaro_everyday_eval)
endif()
