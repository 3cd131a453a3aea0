# The hostile-skin test builds its archives with zlib's deflate.
find_package(ZLIB REQUIRED)
target_link_libraries(player_qt_skora_odporna PRIVATE ZLIB::ZLIB)
