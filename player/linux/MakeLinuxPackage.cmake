# Writes the Linux player package qelplayer_linux.zip: the player program (debug sections
# stripped), the start script, the skins of the player's developer tools and
# debian-packages.txt, the Debian packages that hold the libraries the program is linked
# against, one a line; the start script checks them before it starts the player.
#
# cmake -DPLAYER=<qelplayer> -DSCRIPT=<start.sh> -DSKINS=<skins folder> -DOUTPUT=<zip>
#       -DOBJCOPY=<objcopy> -DOBJDUMP=<objdump> -P MakeLinuxPackage.cmake
#
# The export patches every package entry whose name contains "start": no other file may.
foreach(variable PLAYER SCRIPT SKINS OUTPUT OBJCOPY OBJDUMP)
  if(NOT ${variable})
    message(FATAL_ERROR "MakeLinuxPackage: ${variable} is not set")
  endif()
endforeach()

get_filename_component(output_folder ${OUTPUT} DIRECTORY)
set(stage ${output_folder}/qelplayer_linux)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})

execute_process(COMMAND ${OBJCOPY} --strip-debug ${PLAYER} ${stage}/qelplayer RESULT_VARIABLE stripped)
if(NOT stripped EQUAL 0)
  message(FATAL_ERROR "MakeLinuxPackage: ${OBJCOPY} could not copy ${PLAYER}")
endif()
file(CHMOD ${stage}/qelplayer PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
file(COPY ${SCRIPT} DESTINATION ${stage} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY ${SKINS} DESTINATION ${stage})

# The libraries the program names, as the dynamic loader finds them here, and the packages that
# own them (each package brings what its library needs). With merged /usr a file is registered
# under /lib or /usr/lib: both names are asked for.
execute_process(COMMAND ${OBJDUMP} -p ${PLAYER} OUTPUT_VARIABLE headers RESULT_VARIABLE objdump_result)
execute_process(COMMAND ldd ${PLAYER} OUTPUT_VARIABLE linked RESULT_VARIABLE ldd_result)
if(NOT objdump_result EQUAL 0 OR NOT ldd_result EQUAL 0)
  message(FATAL_ERROR "MakeLinuxPackage: the libraries of ${PLAYER} cannot be read")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
set(libraries)
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "^NEEDED +" "" name "${entry}")
  # Found as plain text: library names hold characters that regular expressions read.
  string(FIND "${linked}" "\t${name} => /" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "MakeLinuxPackage: ${name}, needed by ${PLAYER}, is not found")
  endif()
  string(SUBSTRING "${linked}" ${at} -1 rest)
  string(REGEX MATCH "=> (/[^ \n]+)" found "${rest}")
  list(APPEND libraries ${CMAKE_MATCH_1})
endforeach()
set(paths)
foreach(library IN LISTS libraries)
  file(REAL_PATH ${library} real)
  foreach(path ${library} ${real})
    list(APPEND paths ${path})
    if(path MATCHES "^/usr/")
      string(REGEX REPLACE "^/usr" "" other ${path})
    else()
      set(other /usr${path})
    endif()
    list(APPEND paths ${other})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES paths)
execute_process(COMMAND dpkg -S ${paths} OUTPUT_VARIABLE owners ERROR_QUIET)
string(REGEX MATCHALL "[^\n]+" owner_lines "${owners}")
foreach(library IN LISTS libraries)
  get_filename_component(name ${library} NAME)
  string(FIND "${owners}" "/${name}\n" owned)
  if(owned EQUAL -1)
    message(WARNING "MakeLinuxPackage: no Debian package owns ${library}; a player's system may lack it")
  endif()
endforeach()
set(packages)
foreach(line IN LISTS owner_lines)
  string(REGEX MATCH "^([^:, ]+)(:[^:]+)?: " owner "${line}")
  if(owner)
    list(APPEND packages ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)
if(NOT packages)
  message(FATAL_ERROR "MakeLinuxPackage: no Debian package owns the libraries of ${PLAYER}")
endif()
list(JOIN packages "\n" package_lines)
file(WRITE ${stage}/debian-packages.txt "${package_lines}\n")

file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT} --format=zip qelplayer start.sh debian-packages.txt skins
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "MakeLinuxPackage: ${OUTPUT} could not be written")
endif()
file(REMOVE_RECURSE ${stage})
