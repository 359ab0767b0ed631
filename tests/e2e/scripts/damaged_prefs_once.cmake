# A partly damaged preferences file: the first start keeps a copy at once (even a run that saves
# nothing), keeps the lines that read, and tells the player; the next start is clean and silent.
#   -DINKGUARD=... -DWORK=dir
file(REMOVE_RECURSE ${WORK})
set(damaged "SV_Level=3\nSV_Gold=oops\nSV_heroId=1001\n")
file(WRITE ${WORK}/data/prefs.txt "${damaged}")
set(notice "LoadingView: notice \"Part of your progress could not be read\"")

# Half a second: the loading screen only, before the game scene could save anything.
execute_process(COMMAND ${INKGUARD} --headless --seconds 0.5 --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "first start: exit ${rc}\n${err}")
endif()
string(FIND "${err}" "${notice}" told)
if(told EQUAL -1)
  message(FATAL_ERROR "the first start should tell the player:\n${err}")
endif()
if(NOT EXISTS ${WORK}/data/prefs.txt.damaged-1)
  message(FATAL_ERROR "the damaged copy should exist after the first start")
endif()
file(READ ${WORK}/data/prefs.txt.damaged-1 kept)
if(NOT kept STREQUAL damaged)
  message(FATAL_ERROR "the copy should hold the damaged file byte for byte:\n${kept}")
endif()

execute_process(COMMAND ${INKGUARD} --headless --seconds 3 --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "second start: exit ${rc}\n${err}")
endif()
foreach(unwanted "${notice}" "is damaged")
  string(FIND "${err}" "${unwanted}" again)
  if(NOT again EQUAL -1)
    message(FATAL_ERROR "the second start should be silent about the old damage ('${unwanted}'):\n${err}")
  endif()
endforeach()
if(NOT err MATCHES "GameModeBase: level 3, gold 0\n")
  message(FATAL_ERROR "the lines that read are kept (level 3):\n${err}")
endif()
if(EXISTS ${WORK}/data/prefs.txt.damaged-2)
  message(FATAL_ERROR "one copy, not one a start")
endif()
