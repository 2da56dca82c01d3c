# The suggestion controller: the input controller with the word engine, the suggestion bar's behaviour,
# auto-correction, committed words for the host and the emoji keyboard; and the host-facing controller with
# the SDK's version exports.

nuvaro_add_library(nuvaro_suggestion_controller
  SOURCES
    Keyboard/View/NVKeyboardViewController.cpp
    Keyboard/View/NVKeyboardViewControllerTyping.cpp
    Keyboard/View/NVKeyboardViewControllerSuggestions.cpp
    Keyboard/View/CentreLook.cpp
    NuvaroKeyboardViewController.cpp
    NuvaroKeyboardSDK.cpp
  OWNS
    Keyboard/View/AnswerGate.h
    Keyboard/View/NuvaroWordCommitDelegate.h
    Keyboard/View/SuggestionControllerTable.h
  PUBLIC_DEPS nuvaro_input_controller nuvaro_keyboard_bars nuvaro_emoji nuvaro_provider nuvaro_correction
)

nuvaro_add_test(suggestion_controller_tests
  SOURCES
    tests/Keyboard/View/nv_keyboard_view_controller_test.cpp
    tests/Keyboard/View/suggestion_bar_test.cpp
    tests/Keyboard/View/key_press_road_test.cpp
    tests/Keyboard/View/emoji_hosting_test.cpp
    tests/Keyboard/View/host_callbacks_test.cpp
    tests/Keyboard/View/word_replacement_test.cpp
    tests/Keyboard/View/answer_gate_test.cpp
    tests/Keyboard/View/centre_look_test.cpp
    tests/nuvaro_keyboard_view_controller_test.cpp
  DEPS nuvaro_suggestion_controller nuvaro_dictc
  LABELS THREADS
)

# A host program that reads the SDK's version exports, linking the library as a host does.
nuvaro_add_test(nuvaro_keyboard_sdk_test
  SOURCES tests/nuvaro_keyboard_sdk_test.cpp
  DEPS nuvaro_suggestion_controller
)

# Thousands of random presses through the keyboard host; its queues cross threads.
nuvaro_add_test(keyboard_stress_test
  SOURCES
    tests/Keyboard/View/keyboard_stress_test.cpp
    tests/support/keyboard_stress.cpp
  DEPS nuvaro_suggestion_controller
  LABELS THREADS
)

# The same run, far longer, for ./nuvaro bench.
nuvaro_add_benchmark(keyboard_stress_bench
  SOURCES
    bench/keyboard_stress_bench.cpp
    tests/support/keyboard_stress.cpp
  DEPS nuvaro_suggestion_controller nuvaro_standard_output_aside
)

# The whole keyboard on the keyboard host under arbitrary host edits, key presses, bar taps and emoji taps.
nuvaro_add_fuzzer(keyboard_host_fuzzer
  SOURCES fuzz/keyboard_host_fuzzer.cpp
  DEPS nuvaro_suggestion_controller
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/keyboard_host
)
