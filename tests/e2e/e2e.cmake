# End-to-end tests run the built player and play the sample game: they need both built first
# and find them through these paths.
foreach(test_target e2e_qt_reader e2e_qt_przygoda)
  if(TARGET ${test_target})
    add_dependencies(${test_target} reader przygoda)
    target_compile_definitions(${test_target} PRIVATE
      FABULANT_READER="$<TARGET_FILE:reader>"
      FABULANT_PRZYGODA="${PRZYGODA_MUD}"
      FABULANT_PRZYGODA_ZRODLO="${PROJECT_SOURCE_DIR}/samples/Przygoda/Przygoda.ini")
  endif()
endforeach()
