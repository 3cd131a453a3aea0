# The built-in skin: tools/skingen draws its pictures and the fallback button pictures and writes
# them, with the skin archive, as a C++ source compiled into the player.
set(FABULANT_SKIN_DIR ${CMAKE_CURRENT_BINARY_DIR}/skora)
add_custom_command(
  OUTPUT ${FABULANT_SKIN_DIR}/WbudowanaSkoraDane.cpp
  BYPRODUCTS ${FABULANT_SKIN_DIR}/Skora.ski ${FABULANT_SKIN_DIR}/skin.ski
             ${FABULANT_SKIN_DIR}/fallback_button.bmp ${FABULANT_SKIN_DIR}/fallback_notice.bmp
             ${FABULANT_SKIN_DIR}/preview.png ${FABULANT_SKIN_DIR}/buttons.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:skingen> ${FABULANT_SKIN_DIR}
  DEPENDS skingen
  COMMENT "Drawing the built-in skin"
  VERBATIM)
target_sources(fabulant_player PRIVATE ${FABULANT_SKIN_DIR}/WbudowanaSkoraDane.cpp)
