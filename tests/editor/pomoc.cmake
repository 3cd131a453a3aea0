# The help test reads the pages the build places beside the programs.
add_dependencies(editor_qt_pomoc fabulant_pomoc)
target_compile_definitions(editor_qt_pomoc PRIVATE FABULANT_POMOC="${CMAKE_BINARY_DIR}/bin/Pomoc")
