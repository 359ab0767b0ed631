# `inkguard --panel animation` with a replay that presses Escape at 1 s: exit 0, the quit said,
# and the run ended there, not at its 60 s limit.
execute_process(COMMAND ${INKGUARD} --headless --panel animation --seconds 60 --data-dir ${DATA}
                        --replay ${REPLAY}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "expected exit 0, got ${rc}: ${err}")
endif()
string(FIND "${err}" "characterRotate: Escape, the application quits" said)
if(said EQUAL -1)
  message(FATAL_ERROR "Escape did not quit the panel: ${err}")
endif()
