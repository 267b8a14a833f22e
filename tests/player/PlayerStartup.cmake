# Start-up with private user folders: a game's first pass names its user folder, where the
# message log moves (this game has no screen size, so no window opens); a game file that cannot
# be loaded stops the player with a clear line.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
# The GL driver unloads with the window, so its allocations cannot be told from ours by name.
set(env ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${HOME}/data XDG_CONFIG_HOME=${HOME}/config XDG_RUNTIME_DIR=${HOME}
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0)
file(WRITE ${HOME}/game.qed "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<QuelvarineAdventure projectType=\"0\" revision=\"0\" version=\"209\">\n<Game name=\"\" id=\"1\" order=\"1\" GameCompanyName=\"Acme\" GameGameName=\"Demo\"></Game>\n</QuelvarineAdventure>\n")

execute_process(COMMAND ${env} ${PLAYER} -w ${HOME}/game.qed RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(GLOB_RECURSE moved ${HOME}/data/*/Acme/Demo/messages.log ${HOME}/data/Acme/Demo/messages.log)
if(NOT rc EQUAL 1 OR NOT moved)
  message(FATAL_ERROR "exit code ${rc}; no log in the game's user folder")
endif()
file(READ ${moved} text)
if(NOT text MATCHES "qelplayer: game 'Demo' of 'Acme'.*qelplayer: the game has no screen size \\(-1x-1\\)")
  message(FATAL_ERROR "unexpected moved log: ${text}")
endif()

execute_process(COMMAND ${env} ${PLAYER} -lf ${HOME}/missing.log ${HOME}/missing.qed RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(READ ${HOME}/missing.log text)
# The log shows the native path a person typed, not the engine's inner form.
string(FIND "${text}" "qelplayer: game file '${HOME}/missing.qed'" named)
string(FIND "${text}" "qelplayer: cannot load the game file '${HOME}/missing.qed': there is no such file" refused)
if(NOT rc EQUAL 1 OR named EQUAL -1 OR refused EQUAL -1)
  message(FATAL_ERROR "exit code ${rc}; log: ${text}")
endif()

# A folder named as the game file, and a file named as a binary project that is none, say why.
file(MAKE_DIRECTORY ${HOME}/folder.qed)
file(WRITE ${HOME}/picture.qeb "GIF89a, no project")
foreach(case "folder.qed|it is a folder, not a game file" "picture.qeb|Binary project file is corrupt: unknown magic")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 reason)
  file(REMOVE ${HOME}/bad.log)
  execute_process(COMMAND ${env} ${PLAYER} -lf ${HOME}/bad.log ${HOME}/${name} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  file(READ ${HOME}/bad.log text)
  string(FIND "${text}" "${reason}" said)
  if(NOT rc EQUAL 1 OR said EQUAL -1)
    message(FATAL_ERROR "${name}: exit code ${rc}; no '${reason}' in: ${text}")
  endif()
endforeach()
