# The placement test moves the windows through the window manager, as a drag does, with an EWMH
# request sent over xcb; without xcb it moves them from the program instead.
if(TARGET editor_qt_miejsce_okien)
  pkg_check_modules(XCB IMPORTED_TARGET xcb)
  if(XCB_FOUND)
    target_link_libraries(editor_qt_miejsce_okien PRIVATE PkgConfig::XCB)
    target_compile_definitions(editor_qt_miejsce_okien PRIVATE FABULANT_XCB=1)
  endif()
endif()
