# What a player keeps between runs on one data folder, through the real executable:
# - a won level's gold (and the level reached) is there at the next start;
# - a start with long frames (the loading screen outlasted in one frame) keeps the saved level;
# - a headless run without --data-dir touches neither the XDG data home nor ~/.local/share.
#   -DINKGUARD=... -DREPLAY=level 1 solution -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/xdg)

function(run_game out_var)
  execute_process(COMMAND ${INKGUARD} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "inkguard ${ARGN}: exit ${rc}\n${out}${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_game(first --headless --level 1 --replay ${REPLAY} --data-dir ${WORK}/data)
if(NOT first MATCHES "result: won level=1")
  message(FATAL_ERROR "level 1's solution should win:\n${first}")
endif()
if(NOT first MATCHES "GameModeBase: level 1, gold 0\n")
  message(FATAL_ERROR "a fresh data folder starts with no gold:\n${first}")
endif()
run_game(second --headless --seconds 3 --data-dir ${WORK}/data)
# Level 1 pays 10: the next start is at level 2 with that gold.
if(NOT second MATCHES "GameModeBase: level 2, gold 10\n")
  message(FATAL_ERROR "the next start should show level 2 and the 10 gold won before:\n${second}")
endif()

file(WRITE ${WORK}/long/prefs.txt "SV_Level=3\n")
run_game(long --headless --frame-dt 2.5 --seconds 10 --data-dir ${WORK}/long)
if(NOT long MATCHES "GameModeBase: level 3, gold 0\n")
  message(FATAL_ERROR "long frames should still set up the saved level 3:\n${long}")
endif()
file(READ ${WORK}/long/prefs.txt long_prefs)
if(NOT long_prefs MATCHES "SV_Level=3\n")
  message(FATAL_ERROR "the saved level changed:\n${long_prefs}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_DATA_HOME=${WORK}/xdg
                        ${INKGUARD} --headless --seconds 3
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run without --data-dir failed (${rc}):\n${out}${err}")
endif()
string(FIND "${err}" "using the fresh data folder" said)
if(said EQUAL -1)
  message(FATAL_ERROR "the run should say which folder it used:\n${err}")
endif()
file(GLOB_RECURSE touched ${WORK}/home/* ${WORK}/xdg/*)
if(touched)
  message(FATAL_ERROR "a headless run without --data-dir wrote the player's folders: ${touched}")
endif()
