# Runs inkguard on a malformed replay: exit status 2 and the line number in the error.
execute_process(COMMAND ${INKGUARD} --headless --seconds 5 --replay ${REPLAY}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit 2, got ${rc}: ${err}")
endif()
string(FIND "${err}" "bad.replay:3" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the error should name the file and line 3: ${err}")
endif()
string(FIND "${err}" "Start----------->" ran)
if(NOT ran EQUAL -1)
  message(FATAL_ERROR "the game ran before the replay was checked: ${err}")
endif()
