# Headless views, layers, drawing, controls, touches and the input view controller, above the platform
# services. Depends on nothing of the interface code.

nuvaro_add_library(nuvaro_platform_ui
  SOURCES
    Platform/UI/Button.cpp
    Platform/UI/CollectionView.cpp
    Platform/UI/ColorHSB.cpp
    Platform/UI/Context.cpp
    Platform/UI/Font.cpp
    Platform/UI/FontMetricsTable.cpp
    Platform/UI/Geometry.cpp
    Platform/UI/Image.cpp
    Platform/UI/InputViewController.cpp
    Platform/UI/KeyboardHost.cpp
    Platform/UI/Label.cpp
    Platform/UI/Layer.cpp
    Platform/UI/LayoutConstraint.cpp
    Platform/UI/Control.cpp
    Platform/UI/Path.cpp
    Platform/UI/ReusableCells.cpp
    Platform/UI/ScrollView.cpp
    Platform/UI/SwipeView.cpp
    Platform/UI/TableView.cpp
    Platform/UI/TextDocumentProxy.cpp
    Platform/UI/TransitionCoordinator.cpp
    Platform/UI/View.cpp
    Platform/UI/Window.cpp
  PUBLIC_DEPS nuvaro_platform
)

nuvaro_add_test(platform_ui_tests
  SOURCES
    tests/Platform/UI/font_test.cpp
    tests/Platform/UI/geometry_path_test.cpp
    tests/Platform/UI/view_test.cpp
    tests/Platform/UI/touch_control_test.cpp
    tests/Platform/UI/constraint_test.cpp
    tests/Platform/UI/reuse_test.cpp
    tests/Platform/UI/input_controller_test.cpp
    tests/Platform/UI/passes_test.cpp
    tests/Platform/UI/keyboard_host_test.cpp
  DEPS nuvaro_platform_ui)
