# qelplayer's command line as a person types it: an unknown option or an option without its
# value is refused with status 2 before anything starts, while every option the README lists
# (here with a game file that does not exist, which ends the start with status 1) is taken.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
set(env ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${HOME}/data XDG_CONFIG_HOME=${HOME}/config XDG_RUNTIME_DIR=${HOME}
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0)
set(missing ${HOME}/missing.qed)

# Each case: the exit status, a text the error output holds (none: nothing to look for), then
# the words.
set(cases
  "2|unknown option '-zz'|-zz|${missing}"
  "2|unknown option '-W'|-W|${missing}"
  "2|option '-dec' needs a value|-dec"
  "2|option '-sp' needs a value|${missing}|-sp"
  "1|none|-w|-r|1280x720|-tc|-ns|-nv|-ll|Error|-uld|false|-sp|${HOME}/saves|-sc|Hall|-lang|English|-dev|gl|${missing}"
  "1|none|-r|Desktop|-pw|secret|-user=alice|-sg|3|${missing}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" words "${case}")
  list(POP_FRONT words status expected)
  execute_process(COMMAND ${env} ${PLAYER} ${words} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT rc EQUAL status)
    message(FATAL_ERROR "${words}: exit status ${rc}, expected ${status}: ${err}")
  endif()
  if(NOT expected STREQUAL "none" AND NOT err MATCHES "qelplayer: ${expected}.*usage: qelplayer")
    message(FATAL_ERROR "${words}: no '${expected}' in: ${err}")
  endif()
  if(status EQUAL 2 AND EXISTS ${HOME}/data)
    message(FATAL_ERROR "${words}: the refused start wrote into the user folders")
  endif()
endforeach()
