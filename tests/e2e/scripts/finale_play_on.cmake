# -DINKGUARD=... -DPICTURE_CHECK=... -DREPLAY=file -DREFERENCE=png -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/data/prefs.txt "SV_Level=40\nSV_Gold=100\nSV_Stars_3=2\n")
execute_process(COMMAND ${INKGUARD} --headless --replay ${REPLAY} --data-dir ${WORK}/data --seconds 23.5
                        --screenshot ${WORK}/last.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}${err}")
endif()
foreach(expected
    "GameModeBase: level 40 won with 1 strokes \\(par 1\\): 3 stars"
    "FinaleView: play from level 1"
    "GameModeBase: level 1 set up with its drawing hint and teaching figure 4001")
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "expected a log line matching \"${expected}\":\n${err}")
  endif()
endforeach()
string(REGEX REPLACE ".*FinaleView: play from level 1" "" after "${err}")
if(after MATCHES "DrawLine: a stroke begins")
  message(FATAL_ERROR "the tap on the finale reached the play field:\n${after}")
endif()
file(READ ${WORK}/data/prefs.txt prefs)
foreach(kept "SV_Level=1\n" "SV_LevelReached=40\n" "SV_Stars_40=3\n" "SV_Stars_3=2\n")
  string(FIND "${prefs}" "${kept}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the save should hold ${kept}:\n${prefs}")
  endif()
endforeach()
execute_process(COMMAND ${PICTURE_CHECK} ${WORK}/last.png ${REFERENCE} RESULT_VARIABLE same ERROR_VARIABLE why)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "level 1 after the finale does not look as it should (${WORK}/last.png): ${why}")
endif()
