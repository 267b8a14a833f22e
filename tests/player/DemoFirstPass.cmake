# The demo game's generator writes a project whose first pass the player loads: the game's
# names make its user folder, where the log moves and names the game and its screen.
file(REMOVE_RECURSE ${HOME})
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${HOME}/demo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${HOME}/demo/Demo.qed OR NOT EXISTS ${HOME}/demo/pictures/loading.png)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${HOME}/data XDG_CONFIG_HOME=${HOME}/config
                        XDG_RUNTIME_DIR=${HOME} ${PLAYER} ${HOME}/demo/Demo.qed
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(GLOB_RECURSE log ${HOME}/data/*/Quelvarine/Demo/messages.log ${HOME}/data/Quelvarine/Demo/messages.log)
if(NOT rc EQUAL 1 OR NOT log)
  message(FATAL_ERROR "exit code ${rc}; no log in the demo's user folder")
endif()
file(READ ${log} text)
if(NOT text MATCHES "qelplayer: game 'Demo' of 'Quelvarine', screen 640x360")
  message(FATAL_ERROR "unexpected log: ${text}")
endif()
