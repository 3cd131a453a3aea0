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

# The editor's end-to-end test starts the built editor.
if(TARGET e2e_qt_edytor)
  add_dependencies(e2e_qt_edytor fabulant)
  target_compile_definitions(e2e_qt_edytor PRIVATE FABULANT_EDITOR="$<TARGET_FILE:fabulant>")
endif()

# The whole road of a game: the editor builds a distribution whose copied `reader` is started on
# an X server; the sample game is built into a distribution and played from a moved copy. It needs the player and the metafile helper built, the sample game's media, libzip
# for its skin archive and xcb to read the window's caption (without xcb that check is skipped).
if(TARGET e2e_qt_dystrybucja)
  add_dependencies(e2e_qt_dystrybucja reader fabulant-metafile przygoda)
  target_compile_definitions(e2e_qt_dystrybucja PRIVATE
    FABULANT_READER="$<TARGET_FILE:reader>"
    FABULANT_PROBKI="${PROJECT_SOURCE_DIR}/samples/Przygoda"
    FABULANT_PRZYGODA="${PRZYGODA_MUD}")
  target_link_libraries(e2e_qt_dystrybucja PRIVATE PkgConfig::LIBZIP)
  pkg_check_modules(XCB IMPORTED_TARGET xcb)
  if(XCB_FOUND)
    target_link_libraries(e2e_qt_dystrybucja PRIVATE PkgConfig::XCB)
    target_compile_definitions(e2e_qt_dystrybucja PRIVATE FABULANT_XCB=1)
  endif()
endif()

# The game-file tool refuses text it cannot write whole: a character Windows-1250 lacks, and a
# source that is not UTF-8.
set(szyfruj_refusals
  "znak_spoza_cp1250|znak_spoza_cp1250.ini:4: a character Windows-1250 cannot hold"
  "nie_utf8|nie_utf8.ini is not UTF-8 text")
foreach(refusal ${szyfruj_refusals})
  string(REPLACE "|" ";" refusal "${refusal}")
  list(GET refusal 0 source)
  list(GET refusal 1 message)
  add_test(NAME e2e_szyfruj_odmawia_${source}
           COMMAND szyfruj ${CMAKE_CURRENT_SOURCE_DIR}/e2e/data/${source}.ini
                   ${CMAKE_CURRENT_BINARY_DIR}/szyfruj_${source}.mud)
  set_tests_properties(e2e_szyfruj_odmawia_${source} PROPERTIES
                       PASS_REGULAR_EXPRESSION "szyfruj: .*${message}")
endforeach()

# The game-file tool writes a known source byte for byte as it always has.
add_test(NAME e2e_szyfruj_wzorzec
         COMMAND ${CMAKE_COMMAND} -DSZYFRUJ=$<TARGET_FILE:szyfruj>
                 -DZRODLO=${PROJECT_SOURCE_DIR}/tests/platform/data/projekt/wzorzec.ini
                 -DWZORZEC=${PROJECT_SOURCE_DIR}/tests/platform/data/projekt/wzorzec.mud
                 -DWYNIK=${CMAKE_CURRENT_BINARY_DIR}/szyfruj_wzorzec.mud
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/szyfruj_wzorzec.cmake)
