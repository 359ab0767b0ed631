# Traces one level's drawing hint through the real executable and expects a win.
#   -DINKGUARD=... -DHINT_REPLAY=... -DTABLE=Level.json -DLEVEL=N -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${HINT_REPLAY} ${TABLE} ${LEVEL} ${WORK}/hint.replay
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: no hint to trace: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DINKGUARD=${INKGUARD} -DLEVEL=${LEVEL} -DREPLAY=${WORK}/hint.replay
                        -DWORK=${WORK}/run -DEXPECT=won -P ${CMAKE_CURRENT_LIST_DIR}/level_run.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(READ ${WORK}/hint.replay replay)
  message(FATAL_ERROR "level ${LEVEL}: tracing the hint does not win\n${out}${err}\nThe traced stroke:\n${replay}")
endif()
message(STATUS "${out}")
