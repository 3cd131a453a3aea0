# Runs szyfruj on ZRODLO into WYNIK and fails unless WYNIK equals WZORZEC byte for byte.
execute_process(COMMAND ${SZYFRUJ} ${ZRODLO} ${WYNIK} RESULT_VARIABLE wynik)
if(NOT wynik EQUAL 0)
  message(FATAL_ERROR "szyfruj failed: ${wynik}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WYNIK} ${WZORZEC} RESULT_VARIABLE rozne)
if(NOT rozne EQUAL 0)
  message(FATAL_ERROR "${WYNIK} differs from ${WZORZEC}")
endif()
