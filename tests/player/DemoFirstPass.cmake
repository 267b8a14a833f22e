# The demo game's generator writes a project that the player loads and starts: the game's
# names make its user folder, where the log moves and names the game and its screen. The demo
# plays until a TERM signal, which SDL turns into a quit: the player ends cleanly with 0.
file(REMOVE_RECURSE ${HOME})
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${HOME}/demo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${HOME}/demo/Demo.qed OR NOT EXISTS ${HOME}/demo/pictures/loading.png)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()
# The GL driver unloads with the window, so its allocations cannot be told from ours by name.
# TERM is sent once the log says the game started (a loaded machine can take seconds to get
# there), or after a minute.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${HOME}/data XDG_CONFIG_HOME=${HOME}/config
                        XDG_RUNTIME_DIR=${HOME} SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        ASAN_OPTIONS=detect_leaks=0 sh -c [=[
                          "$0" -w "$1" & pid=$!
                          i=0
                          while [ $i -lt 600 ] && ! grep -qs "the game starts" "$2"/data/Quelvarine/Demo/messages.log "$2"/data/*/Quelvarine/Demo/messages.log; do
                            sleep 0.1; i=$((i + 1))
                          done
                          kill -TERM $pid
                          wait $pid]=] ${PLAYER} ${HOME}/demo/Demo.qed ${HOME}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(GLOB_RECURSE log ${HOME}/data/*/Quelvarine/Demo/messages.log ${HOME}/data/Quelvarine/Demo/messages.log)
if(NOT rc EQUAL 0 OR NOT log)
  message(FATAL_ERROR "exit code ${rc}; no log in the demo's user folder")
endif()
file(READ ${log} text)
if(NOT text MATCHES "qelplayer: game 'Demo' of 'Quelvarine', screen 640x360.*qelplayer: the game starts.*qelplayer: the game ended")
  message(FATAL_ERROR "unexpected log: ${text}")
endif()
