# Tests that open help read the pages the build places beside the programs.
foreach(test_target editor_qt_pomoc editor_qt_droga)
  if(TARGET ${test_target})
    add_dependencies(${test_target} fabulant_pomoc)
    target_compile_definitions(${test_target} PRIVATE FABULANT_POMOC="${CMAKE_BINARY_DIR}/bin/Pomoc")
  endif()
endforeach()
