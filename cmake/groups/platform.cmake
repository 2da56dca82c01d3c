# Platform services: settings, notifications, run loop and timers, queues, resources, text and colour.
# Stands below the interface code and depends on none of it.

if(NOT TARGET JsonCpp::JsonCpp)
  find_package(jsoncpp CONFIG REQUIRED)
endif()
if(NOT TARGET ICU::uc)
  find_package(ICU REQUIRED COMPONENTS uc i18n)
endif()

nuvaro_add_library(nuvaro_platform
  SOURCES
    Platform/AudioToolbox/SystemSound.cpp
    Platform/Dispatch/Dispatch.cpp
    Platform/Foundation/Bundle.cpp
    Platform/Foundation/Date.cpp
    Platform/Foundation/Log.cpp
    Platform/Foundation/NotificationCenter.cpp
    Platform/Foundation/Object.cpp
    Platform/Foundation/OperationQueue.cpp
    Platform/Foundation/RunLoop.cpp
    Platform/Foundation/UserDefaults.cpp
    Platform/Graphics/Color.cpp
    Platform/QuartzCore/DisplayLink.cpp
    Platform/Text/CharacterSet.cpp
    Platform/Text/Text.cpp
    Platform/UIKit/Device.cpp
    Platform/UIKit/TextChecker.cpp
  PUBLIC_DEPS JsonCpp::JsonCpp Threads::Threads
  PRIVATE_DEPS ICU::i18n ICU::uc
)
# The framework's bundle defaults to the project's resource directory.
set_source_files_properties(${PROJECT_SOURCE_DIR}/Platform/Foundation/Bundle.cpp PROPERTIES
  COMPILE_DEFINITIONS "NUVARO_DEFAULT_RESOURCES_DIR=\"${PROJECT_SOURCE_DIR}/resources\"")

if(NUVARO_BUILD_TESTS)
  # A second process for the test that settings outlive the process that wrote them.
  nuvaro_add_executable(platform_defaults_helper
    SOURCES tests/Platform/Foundation/defaults_helper.cpp
    DEPS nuvaro_platform)
endif()

nuvaro_add_test(platform_tests
  SOURCES
    tests/Platform/Foundation/user_defaults_test.cpp
    tests/Platform/Foundation/notification_center_test.cpp
    tests/Platform/Foundation/run_loop_test.cpp
    tests/Platform/Foundation/operation_queue_test.cpp
    tests/Platform/Foundation/misc_test.cpp
    tests/Platform/Dispatch/dispatch_test.cpp
    tests/Platform/Text/text_test.cpp
    tests/Platform/Graphics/color_test.cpp
  DEPS nuvaro_platform
  LABELS THREADS)
if(TARGET platform_tests)
  target_compile_definitions(platform_tests PRIVATE
    NUVARO_DEFAULTS_HELPER="$<TARGET_FILE:platform_defaults_helper>")
  add_dependencies(platform_tests platform_defaults_helper)
endif()

# The settings file as the store reads it when it is made.
nuvaro_add_fuzzer(settings_file_fuzzer
  SOURCES fuzz/settings_file_fuzzer.cpp
  DEPS nuvaro_platform
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/settings_file
)
