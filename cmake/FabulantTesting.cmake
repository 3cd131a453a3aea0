# Every test runs headless: windows on the offscreen platform, sound on the dummy driver.
set(FABULANT_TEST_ENV "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")

# fabulant_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(fabulant_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${FABULANT_TEST_ENV}" TIMEOUT 300)
endfunction()

# fabulant_qtest(<name> SOURCES ... LIBS ...): a Qt Test program registered with CTest.
function(fabulant_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${FABULANT_TEST_ENV}" TIMEOUT 300)
endfunction()
