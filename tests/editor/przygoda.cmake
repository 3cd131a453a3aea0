# The file tests open the shipped sample game, which the samples folder builds.
if(TARGET editor_qt_pliki)
  add_dependencies(editor_qt_pliki przygoda)
  target_compile_definitions(editor_qt_pliki PRIVATE FABULANT_PRZYGODA="${PRZYGODA_MUD}")
endif()
