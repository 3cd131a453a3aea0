# The help pages: every file of editor/Pomoc copied into Pomoc/ beside the programs, where the
# editor's help window reads them.
file(GLOB FABULANT_POMOC_PAGES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Pomoc/*)
set(FABULANT_POMOC_DIR ${CMAKE_BINARY_DIR}/bin/Pomoc)
set(FABULANT_POMOC_COPIES)
foreach(page ${FABULANT_POMOC_PAGES})
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${FABULANT_POMOC_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${FABULANT_POMOC_DIR}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${FABULANT_POMOC_DIR}/${name}
                     DEPENDS ${page}
                     COMMENT "Help page ${name}")
  list(APPEND FABULANT_POMOC_COPIES ${FABULANT_POMOC_DIR}/${name})
endforeach()
add_custom_target(fabulant_pomoc ALL DEPENDS ${FABULANT_POMOC_COPIES})
# The program is defined after this file is read.
cmake_language(DEFER CALL add_dependencies fabulant fabulant_pomoc)
