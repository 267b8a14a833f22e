# qelplayer -dec FILE prints the savegame's state as XML and exits 0; a file that is not a
# savegame gives 1 and no state.
execute_process(COMMAND ${PLAYER} -lf ${LOG} -dec ${SAVEGAME} RESULT_VARIABLE rc OUTPUT_VARIABLE xml)
if(NOT rc EQUAL 0 OR NOT xml MATCHES "<SaveGame version=\"209\">.*<ActiveActions ")
  message(FATAL_ERROR "decoding failed (${rc}): ${xml}")
endif()
execute_process(COMMAND ${PLAYER} -lf ${LOG} -dec ${CMAKE_CURRENT_LIST_FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE xml)
if(NOT rc EQUAL 1 OR xml MATCHES "<SaveGame")
  message(FATAL_ERROR "a text file decoded (${rc}): ${xml}")
endif()
