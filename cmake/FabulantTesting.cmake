# Every test runs headless: windows on the offscreen platform, sound on the dummy driver.
set(FABULANT_TEST_ENV "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")

# Each test gets a configuration folder of its own under the build tree, so no test reads or
# writes the user's real settings file, and tests running side by side never share one.
function(fabulant_test_environment name)
  set(config ${CMAKE_BINARY_DIR}/test-config/${name})
  file(MAKE_DIRECTORY ${config})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${FABULANT_TEST_ENV};XDG_CONFIG_HOME=${config}" TIMEOUT 300)
endfunction()

# fabulant_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(fabulant_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  fabulant_test_environment(${name})
endfunction()

# fabulant_qtest(<name> SOURCES ... LIBS ...): a Qt Test program registered with CTest.
function(fabulant_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  fabulant_test_environment(${name})
endfunction()
